#pragma once
// A full disk while it lives: no regular file can grow, so every write fails as it does when the
// disk is full (a file size limit of 0, whose signal is ignored), also for root, whom permissions
// do not stop. Programs started meanwhile inherit it.

#include <sys/resource.h>

#include <csignal>

namespace TestSupport {

class FullDisk {
public:
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &before);
        previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = before;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousSignal);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit before{};
    void (*previousSignal)(int) = SIG_DFL;
};

}  // namespace TestSupport
