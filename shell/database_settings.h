// Where the catalogue server is and how to reach it: a MariaDB option file beside the program
// (host, password, TLS), read by the client library from its groups [client] and [peizhi]. The
// shop's account, its database and the port are the program's own and no setting changes them.
#pragma once

#include <string_view>

#include "catalogue/session.h"
#include "runtime/text.h"

namespace shell {

inline constexpr std::string_view settingsFileName = "peizhi.cnf";
inline constexpr std::string_view settingsGroup = "peizhi";
inline constexpr std::string_view shopUser = "root2";
inline constexpr std::string_view shopDatabase = "partdb";
inline constexpr int shopPort = 3306;

// The shop's session with the settings of the file; 0 when the file cannot be read or the
// connection failed.
catalogue::SessionHandle connectToCatalogue(const runtime::Text& settingsFile);

}  // namespace shell
