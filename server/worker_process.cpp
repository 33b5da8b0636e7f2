/*
 * Re-runs replays in a child process that is this server's own program started with WORKER_FLAG,
 * talking to it over two pipes in length-prefixed frames. The constructor forks and execs the
 * child, which loads the verifier and answers with a ready frame. Check sends one replay frame and
 * polls for the answer while watching the child's CPU clock and a wall-clock deadline; when either
 * runs out or a pipe breaks, End kills and reaps the child. WorkerMain is the child's side: it
 * tightens its own limits, reports ready, then answers one frame per replay until the job pipe
 * ends.
 */
#include "server/worker_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

#include "records/startup_error.h"

namespace {

// Replays and answers go over the pipes as frames: a u32 length, lowest byte first, then
// that many bytes.
constexpr uint32_t MAX_FRAME = 1u << 24;
// The child finds its job and answer pipes at these fixed descriptors, set up by dup2 before exec.
constexpr int JOB_FD = 3;
constexpr int ANSWER_FD = 4;

void PutNumber(std::string& out, uint64_t value, int bytes) {
  // Lowest byte first, and bytes past the count are dropped: 0x01020304 in 4 bytes gives 04 03 02
  // 01.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
}

void PutText(std::string& out, const std::string& text) {
  // The length is kept to 4 bytes, matching Fields::Text.
  PutNumber(out, text.size(), 4);
  out += text;
}

std::string Frame(const std::string& payload) {
  std::string frame;
  PutNumber(frame, payload.size(), 4);
  return frame + payload;
}

// Reads an answer's fields in the order they were put; false once the bytes ran out.
class Fields {
 public:
  explicit Fields(const std::string& bytes) : bytes_(bytes) {}
  uint64_t Number(int bytes) {
    uint64_t value = 0;
    // A missing byte reads as 0 and clears ok_, so a short answer decodes to zeros but ok()
    // reports it.
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(Byte()) << (8 * i);
    return value;
  }
  std::string Text() {
    const uint64_t size = Number(4);
    // Compared with the bytes left rather than at_ + size, so a huge length cannot overflow the
    // sum.
    if (!ok_ || size > bytes_.size() - at_) return ok_ = false, "";
    at_ += size;
    return bytes_.substr(at_ - size, size);
  }
  // Every byte must also be used: an answer with trailing bytes is refused.
  bool ok() const { return ok_ && at_ == bytes_.size(); }

 private:
  uint8_t Byte() {
    if (at_ >= bytes_.size()) return ok_ = false, 0;
    return static_cast<uint8_t>(bytes_[at_++]);
  }
  // A reference: the string must outlive this Fields.
  const std::string& bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

std::string EncodeCheck(const RunCheck& check) {
  std::string out;
  // The field order and widths here must match DecodeCheck exactly.
  PutNumber(out, static_cast<uint64_t>(check.verdict), 1);
  PutNumber(out, static_cast<uint64_t>(check.time_ms), 8);
  PutNumber(out, static_cast<uint64_t>(check.frames), 8);
  PutNumber(out, static_cast<uint64_t>(check.max_presses_per_second), 4);
  PutText(out, check.name);
  PutText(out, check.reason);
  PutText(out, check.race);
  PutNumber(out, static_cast<uint64_t>(check.rules_version), 8);
  return out;
}

std::optional<RunCheck> DecodeCheck(const std::string& bytes) {
  Fields in(bytes);
  RunCheck check;
  const uint64_t verdict = in.Number(1);
  check.verdict = static_cast<ReplayVerdict::Kind>(verdict);
  check.time_ms = static_cast<int64_t>(in.Number(8));
  check.frames = static_cast<int64_t>(in.Number(8));
  // Going through int32_t brings back a negative value: 0xFFFFFFFF becomes -1.
  check.max_presses_per_second = static_cast<int>(static_cast<int32_t>(in.Number(4)));
  check.name = in.Text();
  check.reason = in.Text();
  check.race = in.Text();
  check.rules_version = static_cast<int64_t>(in.Number(8));
  // A verdict byte above REFUSED's value is refused, so the cast enum holds only listed kinds when
  // it is returned.
  if (!in.ok() || verdict > static_cast<uint64_t>(ReplayVerdict::Kind::REFUSED)) return std::nullopt;
  return check;
}

// Blocking reads and writes, for the worker's side.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure, so the loop cannot spin forever.
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

bool ReadAll(int fd, char* into, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t got = read(fd, into + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    // Zero means the pipe ended before size bytes came.
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

// The next frame's payload; nothing at the end of the pipe or on a frame too large.
std::optional<std::string> ReadFrame(int fd) {
  unsigned char head[4];
  if (!ReadAll(fd, reinterpret_cast<char*>(head), 4)) return std::nullopt;
  // head[3] is widened before shifting by 24 so the top byte cannot reach int's sign bit.
  const uint32_t size = head[0] | head[1] << 8 | head[2] << 16 | static_cast<uint32_t>(head[3]) << 24;
  // The size is checked before the payload is allocated, so a bad length cannot ask for more than
  // 16 MiB.
  if (size > MAX_FRAME) return std::nullopt;
  std::string payload(size, '\0');
  if (!ReadAll(fd, payload.data(), size)) return std::nullopt;
  return payload;
}

int64_t CpuMicroseconds(clockid_t clock) {
  timespec now{};
  if (clock_gettime(clock, &now) != 0) return -1;
  // For example 2 s and 500000 ns give 2000500 microseconds; -1 when the clock cannot be read.
  return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void Limit(int resource, rlim_t value) {
  // Soft and hard limits both, so the worker cannot raise them again.
  const rlimit limit{value, value};
  setrlimit(resource, &limit);
}

}  // namespace

WorkerProcess::WorkerProcess(const WorkerLimits& limits) : limits_(limits) {
  int jobs[2];
  int answers[2];
  // Close-on-exec, so these ends do not leak into other children started from other threads.
  if (pipe2(jobs, O_CLOEXEC) != 0) throw StartupError(std::string("cannot make a pipe: ") + std::strerror(errno));
  if (pipe2(answers, O_CLOEXEC) != 0) {
    close(jobs[0]);
    close(jobs[1]);
    throw StartupError(std::string("cannot make a pipe: ") + std::strerror(errno));
  }
  const std::string memory = std::to_string(limits_.memory_mb);
  // Built before fork, since allocating between fork and exec is not safe in a threaded program;
  // WorkerMain receives the game folder and the memory limit.
  const char* argv[] = {"murkhollow-server", WORKER_FLAG, limits_.game_dir.c_str(), memory.c_str(), nullptr};
  // Taken before fork for the check in the child that the parent is still this process.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // Only calls safe between fork and exec in a threaded program from here.
    const int job = fcntl(jobs[0], F_DUPFD, 10);
    const int answer = fcntl(answers[1], F_DUPFD, 10);
    // Standard output goes to stderr too, so nothing the worker prints reaches the server's
    // stdout.
    if (job < 0 || answer < 0 || dup2(job, JOB_FD) < 0 || dup2(answer, ANSWER_FD) < 0 || dup2(2, 1) < 0) _exit(127);
    // Every inherited descriptor above the answer pipe is closed, including any without
    // close-on-exec.
    close_range(ANSWER_FD + 1, ~0u, 0);
    // The worker dies with the server.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl, its death signal will never come.
    if (getppid() != parent) _exit(0);
    // /proc/self/exe starts the same program file the server is running, whatever argv[0] says.
    execv("/proc/self/exe", const_cast<char* const*>(argv));
    _exit(127);
  }
  // The child's ends are closed here so the parent sees end of pipe when the child dies.
  close(jobs[0]);
  close(answers[1]);
  to_worker_ = jobs[1];
  from_worker_ = answers[0];
  if (pid < 0) {
    close(to_worker_);
    close(from_worker_);
    throw StartupError(std::string("cannot start a worker: ") + std::strerror(errno));
  }
  pid_ = pid;
  // The first answer says whether the art loaded.
  const std::optional<std::string> ready = ReadFrame(from_worker_);
  if (!ready || ready->empty() || (*ready)[0] != 0) {
    const std::string ended = End(true);
    throw StartupError(ready && ready->size() > 1 ? ready->substr(1) : "the worker did not start (" + ended + ")");
  }
  // Non-blocking for Check's poll loop.
  fcntl(to_worker_, F_SETFL, O_NONBLOCK);
  fcntl(from_worker_, F_SETFL, O_NONBLOCK);
}

WorkerProcess::~WorkerProcess() {
  if (alive()) End(true);
}

std::string WorkerProcess::End(bool kill) {
  if (kill) ::kill(pid_, SIGKILL);
  int status = 0;
  // Retried on EINTR so the child is always reaped and leaves no zombie.
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  close(to_worker_);
  close(from_worker_);
  to_worker_ = from_worker_ = pid_ = -1;
  if (WIFSIGNALED(status)) {
    const int signal_number = WTERMSIG(status);
    // Signal 9, for example, reads "killed by signal 9, KILL".
    return std::string("killed by signal ") + std::to_string(signal_number) + ", " + sigabbrev_np(signal_number);
  }
  return "exited with status " + std::to_string(WEXITSTATUS(status));
}

RunCheck WorkerProcess::Check(const std::string& replay) {
  using Clock = std::chrono::steady_clock;
  if (!alive()) return FailedCheck("no worker to re-run it");
  clockid_t cpu_clock;
  // The child's own CPU clock, so the budget counts the worker's CPU time, not this thread's.
  if (clock_getcpuclockid(pid_, &cpu_clock) != 0) return FailedCheck("the worker re-running it " + End(true));
  const int64_t start = CpuMicroseconds(cpu_clock);
  const int64_t budget_us = limits_.cpu_limit_ms * 1000;
  // A stopped or starved worker uses no CPU time: the wall clock bounds it too.
  const Clock::time_point deadline =
      Clock::now() + std::max(std::chrono::milliseconds(20 * limits_.cpu_limit_ms), std::chrono::milliseconds(30000));
  const std::string out = Frame(replay);
  size_t sent = 0;
  std::string in;
  for (;;) {
    // Sending and reading in one loop on non-blocking pipes keeps a slow or stuck worker from
    // holding this thread past the limits.
    pollfd fds[2] = {{from_worker_, POLLIN, 0}, {to_worker_, POLLOUT, 0}};
    const int64_t used = CpuMicroseconds(cpu_clock) - start;
    if (used > budget_us || Clock::now() > deadline) {
      End(true);
      return FailedCheck("it took too long to re-run: more than " + std::to_string(limits_.cpu_limit_ms) +
                         " ms of CPU time");
    }
    // Look again at the CPU clock at least every 20 ms, sooner when the budget is nearly spent.
    const int wait_ms = static_cast<int>(std::clamp<int64_t>((budget_us - used) / 1000, 1, 20));
    // The write end is polled only while part of the replay is still unsent.
    if (poll(fds, sent < out.size() ? 2 : 1, wait_ms) < 0 && errno != EINTR) {
      return FailedCheck("the worker re-running it could not be reached (" + End(true) + ")");
    }
    // Error and hang-up are taken too, so the write reports a pipe the worker has closed instead
    // of waiting on it.
    if (sent < out.size() && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t wrote = write(to_worker_, out.data() + sent, out.size() - sent);
      if (wrote < 0 && errno != EAGAIN && errno != EINTR) {
        return FailedCheck("the worker re-running it ended: " + End(true));
      }
      if (wrote > 0) sent += static_cast<size_t>(wrote);
    }
    if (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) {
      char buffer[4096];
      const ssize_t got = read(from_worker_, buffer, sizeof buffer);
      // Zero means the worker closed its end.
      if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
        return FailedCheck("the worker re-running it ended: " + End(true));
      }
      if (got > 0) in.append(buffer, static_cast<size_t>(got));
      if (in.size() >= 4) {
        const auto* head = reinterpret_cast<const unsigned char*>(in.data());
        const uint32_t size = head[0] | head[1] << 8 | head[2] << 16 | static_cast<uint32_t>(head[3]) << 24;
        // Waits for the whole frame; any bytes after it mean a second answer to one replay, which
        // is refused.
        if (in.size() >= 4 + static_cast<size_t>(size)) {
          std::optional<RunCheck> check = DecodeCheck(in.substr(4, size));
          if (!check || in.size() > 4 + static_cast<size_t>(size)) {
            return FailedCheck("the worker re-running it answered nonsense (" + End(true) + ")");
          }
          return std::move(*check);
        }
      }
    }
  }
}

int WorkerMain(int argc, char** argv) {
  // The program name and the flag are already removed: the game folder and the memory limit
  // remain.
  if (argc != 2) return 2;
  const std::string game_dir = argv[0];
  const long long memory_mb = std::atoll(argv[1]);
  // Megabytes shifted by 20 give bytes: 1024 gives 1 GiB; 0 leaves the address space unlimited.
  if (memory_mb > 0) Limit(RLIMIT_AS, static_cast<rlim_t>(memory_mb) << 20);
  Limit(RLIMIT_CORE, 0);
  std::unique_ptr<ReplayVerifier> verifier;
  try {
    verifier = std::make_unique<ReplayVerifier>(game_dir);
  } catch (const std::exception& failure) {
    // Byte 1 then the reason, which the constructor passes on in its StartupError.
    WriteAll(ANSWER_FD, Frame(std::string(1, '\1') + failure.what()));
    return 1;
  }
  // With the art loaded the worker needs no file any more: it may not write one
  // (RLIMIT_FSIZE 0: a write past the end kills it), nor open one or a socket (no file
  // descriptors beyond its two pipes and stderr), and it holds no folder.
  if (chdir("/") != 0) return 1;
  Limit(RLIMIT_FSIZE, 0);
  // Descriptors 0 to 4 only: stdin, stdout, stderr and the two pipes.
  Limit(RLIMIT_NOFILE, ANSWER_FD + 1);
  prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
  if (!WriteAll(ANSWER_FD, Frame(std::string(1, '\0')))) return 1;
  // Ends when the server closes the job pipe, when it dies, or on a frame over MAX_FRAME.
  while (const std::optional<std::string> replay = ReadFrame(JOB_FD)) {
    RunCheck check;
    try {
      // A throw becomes a failed check, so one bad replay does not end the worker.
      check = RunCheckFrom(verifier->Verify({reinterpret_cast<const uint8_t*>(replay->data()), replay->size()}));
    } catch (const std::exception& failure) {
      check = FailedCheck(std::string("the replay could not be re-run: ") + failure.what());
    }
    // A failed write means the server is gone.
    if (!WriteAll(ANSWER_FD, Frame(EncodeCheck(check)))) return 1;
  }
  return 0;
}
