#include "platform/sdl/error_box.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

// SDL shows its box from a child process of its own and waits for it; a signal that ends
// only this process would leave the box on the screen. So the box runs in a child of
// ours that leads a process group, and a signal ends that whole group first.
volatile sig_atomic_t box_group = 0;
volatile sig_atomic_t box_exit_status = 1;

constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM};

extern "C" void EndWithBox(int) {
  if (box_group > 0) kill(-static_cast<pid_t>(box_group), SIGKILL);
  _exit(box_exit_status);
}

}  // namespace

void ShowErrorBox(const char* title, const std::string& message, SDL_Window* parent, int exit_status) {
  box_exit_status = exit_status;
  // The signals wait until the box's group exists and is known, so none can orphan it.
  sigset_t ending, before;
  sigemptyset(&ending);
  for (int sig : ENDING_SIGNALS) sigaddset(&ending, sig);
  sigprocmask(SIG_BLOCK, &ending, &before);

  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, message.c_str(), parent);
    _exit(0);
  }
  if (child < 0) {
    // No child to spare: the box as it comes, which signals cannot end.
    sigprocmask(SIG_SETMASK, &before, nullptr);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, message.c_str(), parent);
    return;
  }
  setpgid(child, child);
  box_group = child;

  // A signal ignored when the program started (a background job's SIGINT) stays ignored.
  struct sigaction end_action = {}, previous[2] = {};
  end_action.sa_handler = EndWithBox;
  sigemptyset(&end_action.sa_mask);
  for (size_t i = 0; i < 2; ++i) {
    sigaction(ENDING_SIGNALS[i], nullptr, &previous[i]);
    if (previous[i].sa_handler != SIG_IGN) sigaction(ENDING_SIGNALS[i], &end_action, nullptr);
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);

  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }

  sigprocmask(SIG_BLOCK, &ending, nullptr);
  for (size_t i = 0; i < 2; ++i) sigaction(ENDING_SIGNALS[i], &previous[i], nullptr);
  box_group = 0;
  sigprocmask(SIG_SETMASK, &before, nullptr);
}
