/*
 * Accepts connections on a thread of its own and keeps every accepted socket without reading or
 * writing. The destructor sets the stop flag, shuts the listener down to wake accept, joins the
 * thread, and only then closes the sockets.
 */
#include "tests/support/silent_listener.h"

#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

SilentListener::SilentListener(const Endpoint& listen)
    : m_listener(listenOn(listen)), m_acceptor([this] { acceptLoop(); }) {}

SilentListener::~SilentListener() {
    m_stopping = true;
    wakeUp(m_listener);
    m_acceptor.join();
    close(m_listener);
    // After the join no thread adds to m_held, so the list is read here without the mutex.
    for (int connection : m_held) close(connection);
}

void SilentListener::acceptLoop() {
    while (!m_stopping) {
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;  // woken up to stop, or an aborted handshake
        ++m_accepted;
        const std::lock_guard lock(m_heldMutex);
        m_held.push_back(connection);
    }
}

}  // namespace testsupport
