#include "engine/core/quit_signals.h"

#include <csignal>
#include <iterator>

namespace engine {

namespace {

constexpr int Handled[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t firstSignal = 0;
struct sigaction previous[std::size(Handled)];

extern "C" void OnQuitSignal(int signal) {
  if (firstSignal == 0) {
    firstSignal = signal;
    return;
  }
  // Asked twice: no more waiting for the save.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(signal, &fallback, nullptr);
  ::raise(signal);
}

}  // namespace

QuitSignals::QuitSignals() {
  firstSignal = 0;
  struct sigaction action {};
  action.sa_handler = &OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls come back with EINTR rather than restart, so nothing waits on a slow call
  // past the request.
  action.sa_flags = 0;
  for (std::size_t i = 0; i < std::size(Handled); ++i) ::sigaction(Handled[i], &action, &previous[i]);
}

QuitSignals::~QuitSignals() {
  for (std::size_t i = 0; i < std::size(Handled); ++i) ::sigaction(Handled[i], &previous[i], nullptr);
}

bool QuitSignals::Requested() { return firstSignal != 0; }

int QuitSignals::First() { return firstSignal; }

}  // namespace engine
