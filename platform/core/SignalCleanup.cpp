#include "platform/core/SignalCleanup.h"

#include "platform/core/PathNames.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// The signals whose default action ends the program, less those that report a
// fault in the program itself (SIGSEGV and the like: debuggers and sanitizers
// handle those) and SIGKILL, which no program can catch.
constexpr int kSignals[] = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,
                            SIGALRM,   SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ,
                            SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGABRT};

// A file to remove: the signal handler reads a slot only while it is in use,
// and the slot is filled before it is marked so.
struct Slot {
    std::atomic<bool> used{false};
    int folder = -1;
    char name[NAME_MAX + 1] = {};
};

constexpr int kSlots = 16;
Slot slots[kSlots];
std::mutex slotsTaken;

static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler reads the slots");

extern "C" void removeTemporaries(int signal) {
    for (Slot &slot : slots)
        if (slot.used.load(std::memory_order_acquire))
            ::unlinkat(slot.folder, slot.name, 0);
    // The handler was reset to the default on entry, and the signal is blocked
    // until the handler returns: then it ends the program as it would have.
    ::raise(signal);
}

// Handles each signal that the program leaves at its default action; one that
// it ignores or handles itself is left alone.
void installHandlers() {
    for (const int signal : kSignals) {
        struct sigaction current;
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
            (current.sa_flags & SA_SIGINFO) != 0)
            continue;
        struct sigaction action = {};
        action.sa_handler = removeTemporaries;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace

SignalCleanup::HeldSignals::HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kSignals)
        sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

SignalCleanup::HeldSignals::~HeldSignals() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

SignalCleanup::SignalCleanup(const std::string &path) {
    static std::once_flag installed;
    std::call_once(installed, installHandlers);
    const std::string name = fileNameOf(path);
    if (name.size() > NAME_MAX)
        return;
    const int folder = ::open(folderOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    const std::lock_guard<std::mutex> lock(slotsTaken);
    for (int i = 0; i < kSlots; ++i) {
        Slot &slot = slots[i];
        if (slot.used.load(std::memory_order_relaxed))
            continue;
        slot.folder = folder;
        std::memcpy(slot.name, name.c_str(), name.size() + 1);
        slot.used.store(true, std::memory_order_release);
        slot_ = i;
        return;
    }
    ::close(folder);
}

SignalCleanup::~SignalCleanup() {
    if (slot_ < 0)
        return;
    const std::lock_guard<std::mutex> lock(slotsTaken);
    Slot &slot = slots[slot_];
    slot.used.store(false, std::memory_order_release);
    ::close(slot.folder);
    slot.folder = -1;
}
