// The options every connection of ours to the catalogue server is prepared with, set on the client
// library's connection object before it connects: shared by the program's session and the
// commands that keep the catalogue.
#pragma once

#include <mysql.h>

namespace catalogue {

enum class Reconnection { automatic, never };

// gbk as the client character set (so escaping and every reconnection use it), reconnection as
// given, and time-outs, so that a dead server cannot hold the counter for long.
void setConnectionOptions(MYSQL* mysql, Reconnection reconnection);

// The server's certificate chain and its name checked at the connect. Set before the client
// library reads the settings file, which can only switch it off again: checkedServerCertificate
// tells afterwards whether it did.
void requireServerCertificateCheck(MYSQL* mysql);

// Whether the connection was made with the server's certificate checked.
bool checkedServerCertificate(MYSQL* mysql);

}  // namespace catalogue
