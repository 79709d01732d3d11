/*
 * Turns an Endpoint into an IPv4 address and opens close-on-exec sockets that listen on it or
 * connect to it. listenOn throws on any failure, while connectTo returns -1. wakeUp leaves the
 * descriptor open, so its owner closes it after joining the thread that used it.
 */
#include "tests/support/tcp_endpoint.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace testsupport {
namespace {

sockaddr_in socketAddress(const Endpoint& endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(endpoint.port));
    // inet_pton returns 1 only for a valid dotted IPv4 address, so host names are refused here.
    if (inet_pton(AF_INET, endpoint.address.c_str(), &address.sin_addr) != 1)
        throw std::runtime_error("not an IPv4 address: " + endpoint.address);
    return address;
}

std::string describe(const Endpoint& endpoint) {
    return endpoint.address + ":" + std::to_string(endpoint.port);
}

}  // namespace

int listenOn(const Endpoint& endpoint) {
    const sockaddr_in address = socketAddress(endpoint);
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) throw std::runtime_error("no socket: " + std::string(strerror(errno)));
    const int on = 1;
    // The option is set before bind, the only point where it affects whether the address can be
    // taken again.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0) {
        // The reason is copied before close, because close may change errno.
        const std::string reason = strerror(errno);
        close(listener);
        throw std::runtime_error("cannot listen on " + describe(endpoint) + ": " + reason);
    }
    return listener;
}

int connectTo(const Endpoint& endpoint) {
    const sockaddr_in address = socketAddress(endpoint);
    const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0) return -1;
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(connection);
        return -1;
    }
    return connection;
}

void wakeUp(int socket) {
    // shutdown ends a blocked accept or recv without freeing the descriptor number, so the number
    // cannot be reused while a thread still holds it.
    shutdown(socket, SHUT_RDWR);
}

}  // namespace testsupport
