// A server that has stopped answering: a listening socket that accepts connections and never
// sends a byte. The connections it accepted stay open until it is destroyed.
//
//   testsupport::SilentListener silent({"127.0.7.4", 3306});
//   catalogue::connect("127.0.7.4", ...);   // gives up after the connect time-out
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/support/tcp_endpoint.h"

namespace testsupport {

class SilentListener {
  public:
    explicit SilentListener(const Endpoint& listen);  // throws like listenOn()
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    std::size_t connectionsAccepted() const { return accepted_; }

  private:
    void acceptLoop();

    int listener_;
    std::atomic<bool> stopping_ = false;
    std::atomic<std::size_t> accepted_ = 0;
    std::mutex heldMutex_;
    std::vector<int> held_;
    std::thread acceptor_;
};

}  // namespace testsupport
