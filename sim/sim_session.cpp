/*
 * Interprets one simulator command per line: the line is split into blank-separated words, the
 * first word picks the command, and its arguments are checked before anything changes. Input
 * commands feed the game's current input state, `step`, `clock` and `trace` go to the headless
 * backend, `seed` and `race` to the platform, `frame` runs App::Frame, and `state` prints
 * SimStateJson. A bad command prints one `error ...` line and the session goes on. Only `quit` and
 * a frame that ends the game make Execute return false, and frames_run_ counts the frames that
 * completed.
 */
#include "sim/sim_session.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "app/shell.h"
#include "platform/headless/headless_backend.h"
#include "platform/input.h"
#include "platform/race.h"
#include "platform/random.h"

namespace {

// A whole decimal integer within [lo, hi], nothing else on it. 64 bits on every build (a
// long has 32 in the browser's).
bool ParseInt(const std::string& word, int64_t lo, int64_t hi, int64_t& out) {
  const char* first = word.data();
  const char* last = first + word.size();
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // from_chars refuses a leading '+' or blank and reports errc::result_out_of_range past 64 bits;
  // ptr != last rejects trailing text, so "12x" stops at 'x' and fails.
  if (ec != std::errc() || ptr != last || word.empty() || value < lo || value > hi) return false;
  out = value;
  return true;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Upper bound for the repeat counts of `click N` and `frame N`.
constexpr int64_t MAX_COUNT = 100000000;

}  // namespace

void SimSession::Error(const std::string& what) { out_ << "error " << what << "\n" << std::flush; }

// Stops at the first frame App::Frame reports false, printing `exit` with the backend's clock;
// that frame is not counted. A count of 0 runs nothing and returns true.
bool SimSession::RunFrames(int64_t count) {
  for (int64_t i = 0; i < count; ++i) {
    if (!App::Frame()) {
      out_ << "exit " << backend_.Millisecs() << "\n" << std::flush;
      return false;
    }
    ++frames_run_;
  }
  return true;
}

bool SimSession::Execute(const std::string& raw_line) {
  std::string line = raw_line;
  // A trailing carriage return is dropped so CRLF input parses like LF input.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const auto words = Words(line);
  // operator>> never yields an empty word, so words[0][0] exists; "#x" and "# x" are both
  // comments.
  if (words.empty() || words[0][0] == '#') return true;
  const std::string& command = words[0];
  const size_t args = words.size() - 1;
  InputState& input = CurrentInput();
  int64_t a = 0, b = 0;

  if (command == "mouse") {
    // Both coordinates are bounded to int's range, so the casts below keep the values exactly.
    if (args != 2 || !ParseInt(words[1], INT32_MIN, INT32_MAX, a) || !ParseInt(words[2], INT32_MIN, INT32_MAX, b)) {
      Error("usage: mouse X Y");
    } else {
      input.MouseMoved(static_cast<int>(a), static_cast<int>(b));
    }
  } else if (command == "click") {
    if (args > 1 || (args == 1 && !ParseInt(words[1], 0, MAX_COUNT, a))) {
      Error("usage: click [N]");
    } else {
      // No argument presses once; "click 0" presses none; "click 3" calls LeftPressed three times.
      for (int64_t i = 0, n = args ? a : 1; i < n; ++i) input.LeftPressed();
    }
  } else if (command == "key") {
    if (args != 1 || (words[1] != "escape" && words[1] != "enter" && words[1] != "backspace")) {
      Error("usage: key escape|enter|backspace");
    } else {
      // Each key is sent both as a key press and as a queued character with the same code.
      const int code = words[1] == "escape" ? KEY_ESCAPE : words[1] == "enter" ? KEY_ENTER : KEY_BACKSPACE;
      input.KeyPressed(code, false);
      input.QueueChar(static_cast<uint16_t>(code));
    }
  } else if (command == "char") {
    std::vector<uint16_t> codes;
    bool ok = args >= 1;
    // The loop stops at the first bad word; its value is pushed but the whole list is then
    // discarded, so nothing is queued.
    for (size_t i = 1; ok && i < words.size(); ++i) {
      ok = ParseInt(words[i], 0, 65535, a);
      codes.push_back(static_cast<uint16_t>(a));
    }
    if (!ok) {
      Error("usage: char CODE... (each 0 to 65535)");
    } else {
      for (uint16_t code : codes) input.QueueChar(code);
    }
  } else if (command == "type") {
    // The text is the rest of the line after the one blank that follows the command.
    const size_t after = line.find_first_not_of(" \t") + command.size();
    // `after` is the index just past the command and +1 skips one blank or tab: "  type hi there"
    // gives after = 6 and text "hi there". Further blanks stay in the text, and a bare "type"
    // gives after = size, so the text is empty.
    const std::string text = after < line.size() ? line.substr(after + 1) : "";
    input.QueueText(text);
  } else if (command == "focus") {
    if (args) Error("usage: focus");
    else input.FocusChanged();
  } else if (command == "close") {
    if (args) Error("usage: close");
    else input.RequestClose();
  } else if (command == "step") {
    if (args != 1 || !ParseInt(words[1], 0, INT32_MAX, a)) Error("usage: step MS");
    else backend_.SetStep(static_cast<int>(a));
  } else if (command == "clock") {
    // Unlike `step`, the clock may be set negative.
    if (args != 1 || !ParseInt(words[1], INT32_MIN, INT32_MAX, a)) Error("usage: clock MS");
    else backend_.SetClock(a);
  } else if (command == "seed") {
    // Accepts signed and unsigned 32-bit forms; the cast wraps, so "seed -1" and "seed 4294967295"
    // give the same seed.
    if (args != 1 || !ParseInt(words[1], INT32_MIN, UINT32_MAX, a)) Error("usage: seed N");
    else SeedRnd(static_cast<uint32_t>(a));
  } else if (command == "race") {
    std::string why;
    if (args > 1) {
      Error("usage: race [CODE]");
    } else if (args == 0) {
      SetRace("");
    } else if (auto race = ParseRaceCode(words[1], &why)) {
      SetRace(*race);
    } else {
      Error("usage: race [CODE]: " + why);
    }
  } else if (command == "frame") {
    if (args > 1 || (args == 1 && !ParseInt(words[1], 0, MAX_COUNT, a))) {
      Error("usage: frame [N]");
    } else {
      // Returned directly, so a game that ends inside the run ends the session too.
      return RunFrames(args ? a : 1);
    }
  } else if (command == "trace") {
    if (args != 1 || (words[1] != "on" && words[1] != "off")) {
      Error("usage: trace on|off");
    } else if (words[1] == "on") {
      // The callback captures this and writes each traced line to out_; `trace off` clears it with
      // nullptr.
      backend_.SetTrace([this](const std::string& text) { out_ << text << "\n"; });
    } else {
      backend_.SetTrace(nullptr);
    }
  } else if (command == "state") {
    if (args) Error("usage: state");
    else out_ << SimStateJson(frames_run_) << "\n";
  } else if (command == "quit") {
    if (args) {
      Error("usage: quit");
    } else {
      // Flushed here because the return skips the flush at the end.
      out_ << std::flush;
      return false;
    }
  } else {
    Error("unknown command: " + command);
  }
  // Every answer, including errors, is flushed after each command so a driver waiting on the
  // output sees it at once.
  out_ << std::flush;
  return true;
}
