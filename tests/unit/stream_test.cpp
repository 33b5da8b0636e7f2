/*
 * Tests the platform file streams against real files in a scratch folder. It covers how ReadLine
 * splits lines and maps bytes to text, ReadByte and Eof at the end, and WriteLine's byte and
 * line-end format. It also covers replacing writes, which put the new file in place only on a
 * successful Close and report each completed replacement to a hook.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/stream.h"
#include "support/scratch_dir.h"

namespace {

class StreamTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return scratch_.Path(name); }
  void Write(const std::string& name, const std::string& bytes) const { scratch_.Write(name, bytes); }
  std::string Read(const std::string& name) const { return scratch_.Read(name); }

  ScratchDir scratch_;
};

std::vector<Text> ReadAllLines(TStream& stream) {
  std::vector<Text> lines;
  while (!stream.Eof()) lines.push_back(stream.ReadLine());
  return lines;
}

}  // namespace

TEST_F(StreamTest, LinesEndAtLineFeedZeroOrEndAndDropCarriageReturns) {
  // The explicit length keeps the zero byte inside the text. The carriage return between tw and o
  // is dropped, giving two, and byte 0xE9 reads as U+00E9.
  Write("lines", std::string("one\r\ntw\ro\n\nthree\0four\n\xE9", 24));
  auto stream = ReadFile(Path("lines"));
  ASSERT_TRUE(stream);
  const std::vector<Text> expected{u"one", u"two", u"", u"three", u"four", u"\u00E9"};
  EXPECT_EQ(ReadAllLines(*stream), expected);
  EXPECT_TRUE(stream->Eof());
  EXPECT_EQ(stream->ReadByte(), 0) << "reading past the end gives 0";
}

TEST_F(StreamTest, ReadByteGivesEveryValue) {
  // 0xFF comes back as 255, not -1, and Eof turns true right after the last byte is read.
  Write("bytes", std::string("\x00\xff\x41", 3));
  auto stream = ReadFile(Path("bytes"));
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->ReadByte(), 0);
  EXPECT_EQ(stream->ReadByte(), 255);
  EXPECT_FALSE(stream->Eof());
  EXPECT_EQ(stream->ReadByte(), 0x41);
  EXPECT_TRUE(stream->Eof());
}

TEST_F(StreamTest, MissingFileGivesNoStream) { EXPECT_FALSE(ReadFile(Path("absent"))); }

TEST_F(StreamTest, WriteLineWritesLowBytesAndCrLf) {
  auto stream = WriteFile(Path("out"));
  ASSERT_TRUE(stream);
  // Each character is written as its low byte: U+00E9 as 0xE9 and U+20AC as 0xAC.
  stream->WriteLine(u"caf\u00E9");
  stream->WriteLine(Text{u'\u20AC'});
  EXPECT_TRUE(stream->Close());
  EXPECT_EQ(Read("out"), "caf\xE9\r\n\xAC\r\n");
}

TEST_F(StreamTest, ReplacingWriteSwapsTheWholeFileOnClose) {
  Write("table", "old\r\n");
  auto stream = WriteFileReplacing(Path("table"));
  ASSERT_TRUE(stream);
  stream->WriteLine(u"new");
  EXPECT_EQ(Read("table"), "old\r\n") << "the old file stays until the new one is complete";
  EXPECT_TRUE(stream->Close());
  EXPECT_EQ(Read("table"), "new\r\n");
  struct stat info {};
  ASSERT_EQ(stat(Path("table").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(StreamTest, AbandonedReplacingWriteLeavesTheOldFileAndNoLeftovers) {
  Write("table", "old\r\n");
  {
    // The stream is destroyed without Close, which abandons the replacement.
    auto stream = WriteFileReplacing(Path("table"));
    ASSERT_TRUE(stream);
    stream->WriteLine(u"half");
  }
  EXPECT_EQ(Read("table"), "old\r\n");
  // Counts every entry in the scratch folder, so a temporary file left by the abandoned write
  // would make it 2.
  const auto files = std::distance(std::filesystem::directory_iterator(scratch_.Dir()), {});
  EXPECT_EQ(files, 1) << "expected only the table, got " << files << " files: a temporary file left behind";
}

TEST_F(StreamTest, ReplacingWriteFailsCleanlyInAReadOnlyDirectory) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores directory permissions";
  // In a read-only folder WriteFileReplacing still returns a stream, but Close fails with EACCES
  // and no table appears.
  chmod(scratch_.Dir().c_str(), 0555);
  auto stream = WriteFileReplacing(Path("table"));
  stream->WriteLine(u"new");
  EXPECT_FALSE(stream->Close());
  EXPECT_EQ(stream->Error(), std::strerror(EACCES));
  // Write permission is given back so the scratch folder can be emptied later.
  chmod(scratch_.Dir().c_str(), 0755);
  EXPECT_FALSE(std::filesystem::exists(Path("table")));
}

namespace {

// The hook lambda captures nothing, so it records into these namespace-scope variables.
std::vector<std::string> replaced;
std::string content_when_told;

}  // namespace

// The browser build stores a file when told it was replaced: it must be told once per
// completed replacement, when the new content is in place, and never for a write that
// did not take the old file's place.
TEST_F(StreamTest, ReplacedFileHookHearsOfCompletedReplacementsOnly) {
  replaced.clear();
  SetReplacedFileHook([](const std::string& path) {
    replaced.push_back(path);
    std::stringstream all;
    // Reading the file inside the hook shows what is on disk at the moment the hook is told.
    all << std::ifstream(path, std::ios::binary).rdbuf();
    content_when_told = all.str();
  });
  Write("table", "old\r\n");
  {
    auto abandoned = WriteFileReplacing(Path("table"));
    abandoned->WriteLine(u"half");
  }
  auto plain = WriteFile(Path("plain"));
  plain->WriteLine(u"x");
  plain->Close();
  mkdir(Path("folder").c_str(), 0755);  // a file cannot be renamed over a folder
  auto blocked = WriteFileReplacing(Path("folder"));
  blocked->WriteLine(u"x");
  EXPECT_FALSE(blocked->Close());
  // The abandoned, plain and blocked writes must all pass without a call to the hook.
  EXPECT_TRUE(replaced.empty());

  auto stream = WriteFileReplacing(Path("table"));
  stream->WriteLine(u"new");
  EXPECT_TRUE(stream->Close());
  // The hook is cleared so that no later test calls into this test's variables.
  SetReplacedFileHook(nullptr);
  EXPECT_EQ(replaced, std::vector<std::string>{Path("table")});
  EXPECT_EQ(content_when_told, "new\r\n");
}
