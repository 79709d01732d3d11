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

    std::size_t connectionsAccepted() const { return m_accepted; }

  private:
    void acceptLoop();

    int m_listener;
    std::atomic<bool> m_stopping = false;
    std::atomic<std::size_t> m_accepted = 0;
    std::mutex m_heldMutex;
    std::vector<int> m_held;
    std::thread m_acceptor;
};

}  // namespace testsupport
