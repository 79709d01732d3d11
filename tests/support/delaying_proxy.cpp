#include "tests/support/delaying_proxy.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <vector>

namespace testsupport {
namespace {

bool writeAll(int socket, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = send(socket, bytes, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

DelayingProxy::DelayingProxy(const Endpoint& listen, Endpoint target,
                             std::chrono::milliseconds delay)
    : m_target(std::move(target)),
      m_listener(listenOn(listen)),
      m_delay(delay),
      m_acceptor([this] { acceptLoop(); }) {}

DelayingProxy::~DelayingProxy() {
    {
        const std::lock_guard lock(m_delayMutex);
        m_stopping = true;
    }
    m_delayChanged.notify_all();
    wakeUp(m_listener);
    m_acceptor.join();
    close(m_listener);
    for (Link& link : m_links) {
        wakeUp(link.client);
        wakeUp(link.server);
        link.towardsServer.join();
        link.towardsClient.join();
        close(link.client);
        close(link.server);
    }
}

void DelayingProxy::acceptLoop() {
    while (!m_stopping) {
        const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;  // woken up to stop, or an aborted handshake
        ++m_accepted;
        const int server = connectTo(m_target);
        if (server < 0) {
            close(client);  // the client sees the server refuse
            continue;
        }
        // Each chunk goes on at once, as the client library and the server send theirs; held
        // back for the acknowledgement of the one before, a burst would wait a round trip more.
        const int on = 1;
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        const std::lock_guard lock(m_linksMutex);
        Link& link = m_links.emplace_back(Link{client, server, {}, {}});
        std::atomic<bool>& serverSent = m_serverSent.emplace_back(true);
        link.towardsServer = std::thread(
            [this, client, server, &serverSent] { forward(client, server, false, serverSent); });
        link.towardsClient = std::thread(
            [this, client, server, &serverSent] { forward(server, client, true, serverSent); });
    }
}

// One direction of a link until either side closes; then the other side is told that no more
// will come. Chunks are read as they arrive and passed on by a thread of their own when their
// delay has passed, so that chunks that arrive close together leave close together, as on a
// long line, instead of each waiting for the one before it to have been passed on.
void DelayingProxy::forward(int from, int to, bool towardsClient, std::atomic<bool>& serverSent) {
    struct Chunk {
        std::chrono::steady_clock::time_point arrival;
        std::vector<char> bytes;
    };
    std::mutex queueMutex;
    std::condition_variable queued;
    std::deque<Chunk> chunks;
    bool ended = false;
    std::thread passer([&] {
        for (;;) {
            std::unique_lock lock(queueMutex);
            queued.wait(lock, [&] { return ended || !chunks.empty(); });
            if (chunks.empty()) break;
            Chunk chunk = std::move(chunks.front());
            chunks.pop_front();
            lock.unlock();
            holdBack(chunk.arrival);
            if (m_stopping || !writeAll(to, chunk.bytes.data(), chunk.bytes.size())) break;
            if (towardsClient) m_fromServer += chunk.bytes.size();
        }
        shutdown(to, SHUT_WR);
    });
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t got = recv(from, buffer.data(), buffer.size(), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || m_stopping) break;
        if (towardsClient)
            serverSent = true;
        else if (serverSent.exchange(false))
            ++m_roundTrips;
        if (!towardsClient) m_fromClients += static_cast<std::size_t>(got);
        const std::lock_guard lock(queueMutex);
        chunks.push_back({std::chrono::steady_clock::now(),
                          std::vector<char>(buffer.begin(), buffer.begin() + got)});
        queued.notify_one();
    }
    {
        const std::lock_guard lock(queueMutex);
        ended = true;
    }
    queued.notify_one();
    passer.join();
    shutdown(from, SHUT_RD);
}

void DelayingProxy::setDelay(std::chrono::milliseconds delay) {
    {
        const std::lock_guard lock(m_delayMutex);
        m_delay = delay;
    }
    m_delayChanged.notify_all();
}

// Until the delay after the arrival has passed, or the proxy stops.
void DelayingProxy::holdBack(std::chrono::steady_clock::time_point arrival) {
    std::unique_lock lock(m_delayMutex);
    while (!m_stopping) {
        const auto due = arrival + m_delay;
        if (std::chrono::steady_clock::now() >= due) return;
        m_delayChanged.wait_until(lock, due);
    }
}

}  // namespace testsupport
