#pragma once

#include <string>

#include <signal.h>

// Removes a named temporary file if a signal ends the program while this
// object lives: on the signals that end a program by default and can be
// caught (SIGINT, SIGTERM, SIGHUP, SIGXFSZ, ...), unless the program ignores
// them or handles them itself. The signal then ends the program as it would
// have. SIGKILL cannot be caught: only a file without a name survives it.
class SignalCleanup {
  public:
    // path names a file in an existing folder; a relative path is taken from
    // the current folder now, so that a later change of folder does not matter.
    explicit SignalCleanup(const std::string &path);
    // The file is no longer removed on a signal.
    ~SignalCleanup();
    SignalCleanup(const SignalCleanup &) = delete;
    SignalCleanup &operator=(const SignalCleanup &) = delete;

    // Holds those signals back on this thread while it lives, so that a file
    // made and then given to a SignalCleanup is never left between the two.
    class HeldSignals {
      public:
        HeldSignals();
        ~HeldSignals();
        HeldSignals(const HeldSignals &) = delete;
        HeldSignals &operator=(const HeldSignals &) = delete;

      private:
        sigset_t previous_;
    };

  private:
    int slot_ = -1; // -1 when every slot was taken: the file is then not removed
};
