#include "tests/support/silent_listener.h"

#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

SilentListener::SilentListener(const Endpoint& listen)
    : listener_(listenOn(listen)), acceptor_([this] { acceptLoop(); }) {}

SilentListener::~SilentListener() {
    stopping_ = true;
    wakeUp(listener_);
    acceptor_.join();
    close(listener_);
    for (int connection : held_) close(connection);
}

void SilentListener::acceptLoop() {
    while (!stopping_) {
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;  // woken up to stop, or an aborted handshake
        ++accepted_;
        const std::lock_guard lock(heldMutex_);
        held_.push_back(connection);
    }
}

}  // namespace testsupport
