// Loopback TCP addresses for the test helpers that stand between the program and its server.
#pragma once

#include <string>

namespace testsupport {

struct Endpoint {
    std::string address;  // IPv4, e.g. "127.0.7.3"
    int port = 0;
};

// A socket listening on the endpoint (SO_REUSEADDR, so that a test can take the address again
// right after the one before it). Throws std::runtime_error when the address cannot be taken.
int listenOn(const Endpoint& endpoint);

// A socket connected to the endpoint, or -1.
int connectTo(const Endpoint& endpoint);

// Wakes a thread blocked in accept() or read() on the socket.
void wakeUp(int socket);

}  // namespace testsupport
