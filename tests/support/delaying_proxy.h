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

    std::size_t connectionsAccepted() const { return accepted_; }
    // Round trips so far, over all connections: the times a client sent after the server had
    // sent to it since the client's last send (on each connection the first send counts too).
    std::size_t roundTrips() const { return roundTrips_; }
    // Bytes passed on from the server to its clients so far.
    std::size_t bytesFromServer() const { return fromServer_; }
    // Bytes that have arrived from the clients so far (passed on or not).
    std::size_t bytesFromClients() const { return fromClients_; }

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

    Endpoint target_;
    int listener_;
    std::atomic<bool> stopping_ = false;
    std::mutex delayMutex_;
    std::condition_variable delayChanged_;
    std::chrono::milliseconds delay_;
    std::atomic<std::size_t> accepted_ = 0;
    std::atomic<std::size_t> fromServer_ = 0;
    std::atomic<std::size_t> fromClients_ = 0;
    std::atomic<std::size_t> roundTrips_ = 0;
    std::list<std::atomic<bool>> serverSent_;  // one for each link
    std::mutex linksMutex_;
    std::list<Link> links_;
    std::thread acceptor_;
};

}  // namespace testsupport
