// Where the catalogue server is and how to reach it: a MariaDB option file beside the program
// (host, password, TLS), read by the client library from its groups [client] and [peizhi]. The
// shop's account, its database and the port are the program's own and no setting changes them
// (catalogue/shop.h, which peizhi-check shares).
#pragma once

#include <string_view>

#include "catalogue/shop.h"
#include "runtime/text.h"

namespace shell {

inline constexpr std::string_view settingsFileName = catalogue::kSettingsFileName;
inline constexpr std::string_view settingsGroup = catalogue::kSettingsGroup;
inline constexpr std::string_view shopUser = catalogue::kShopUser;
inline constexpr std::string_view shopDatabase = catalogue::kShopDatabase;
inline constexpr int shopPort = catalogue::kShopPort;

// The shop's session with the settings of the file; 0 when the file cannot be read or the
// connection failed.
catalogue::SessionHandle connectToCatalogue(const runtime::Text& settingsFile);

}  // namespace shell
