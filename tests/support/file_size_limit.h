#pragma once

#include <signal.h>
#include <sys/resource.h>

// Runs `action` with files limited to `bytes`, the way a full disk stops a write, even for a
// user who may write anywhere. The limit's signal is ignored, so a write past it just fails.
template <typename Action>
bool WithFileSizeLimit(rlim_t bytes, Action action) {
    rlimit old{};
    if (getrlimit(RLIMIT_FSIZE, &old) != 0) return false;
    rlimit small = old;
    small.rlim_cur = bytes;
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) {
        signal(SIGXFSZ, oldHandler);
        return false;
    }
    action();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    return true;
}
