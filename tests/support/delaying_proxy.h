// A slow network between a client and the real server: a TCP proxy on a loopback address that
// forwards every connection it accepts to the target and holds back every chunk it reads, in
// either direction, for the delay after its arrival before passing it on. The bytes go through as
// they are; nothing is answered in the server's place.
//
//   testsupport::DelayingProxy proxy({"127.0.7.3", 3306}, {"127.0.0.2", 3306}, 50ms);
//   catalogue::connect("127.0.7.3", ...);   // every round trip now takes 100 ms longer
//
// The proxy works in threads of its own from construction until destruction, which closes every
// forwarded connection.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <list>
#include <mutex>
#include <thread>

#include "tests/support/tcp_endpoint.h"

namespace testsupport {

class DelayingProxy {
  public:
    // Throws std::runtime_error when the listening address cannot be taken.
    DelayingProxy(const Endpoint& listen, Endpoint target, std::chrono::milliseconds delay);
    ~DelayingProxy();
    DelayingProxy(const DelayingProxy&) = delete;
    DelayingProxy& operator=(const DelayingProxy&) = delete;

    // For every chunk not yet passed on, counted from when it arrived. A delay longer than the
    // client waits makes a server that has stopped answering in the middle of a session.
    void setDelay(std::chrono::milliseconds delay);

    std::size_t connectionsAccepted() const { return m_accepted; }
    // Round trips so far, over all connections: the times a client sent after the server had
    // sent to it since the client's last send (on each connection the first send counts too).
    std::size_t roundTrips() const { return m_roundTrips; }
    // Bytes passed on from the server to its clients so far.
    std::size_t bytesFromServer() const { return m_fromServer; }
    // Bytes that have arrived from the clients so far (passed on or not).
    std::size_t bytesFromClients() const { return m_fromClients; }

  private:
    struct Link {
        int client;
        int server;
        std::thread towardsServer;
        std::thread towardsClient;
    };

    void acceptLoop();
    // The flag says whether the server has sent since the client's last send.
    void forward(int from, int to, bool towardsClient, std::atomic<bool>& serverSent);
    void holdBack(std::chrono::steady_clock::time_point arrival);

    Endpoint m_target;
    int m_listener;
    std::atomic<bool> m_stopping = false;
    std::mutex m_delayMutex;
    std::condition_variable m_delayChanged;
    std::chrono::milliseconds m_delay;
    std::atomic<std::size_t> m_accepted = 0;
    std::atomic<std::size_t> m_fromServer = 0;
    std::atomic<std::size_t> m_fromClients = 0;
    std::atomic<std::size_t> m_roundTrips = 0;
    std::list<std::atomic<bool>> m_serverSent;  // one for each link
    std::mutex m_linksMutex;
    std::list<Link> m_links;
    std::thread m_acceptor;
};

}  // namespace testsupport
