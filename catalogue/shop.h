// The shop's way into its catalogue: the settings file (a MariaDB option file) with the server's
// host, the password and TLS, and what no setting changes: the account, its database and the port.
// The program and peizhi-check connect through connectToShop() alike.
#pragma once

#include <string_view>

#include "catalogue/session.h"

namespace catalogue {

inline constexpr std::string_view kSettingsFileName = "peizhi.cnf";
inline constexpr std::string_view kSettingsGroup = "peizhi";
inline constexpr std::string_view kShopUser = "root2";
inline constexpr std::string_view kShopDatabase = "partdb";
inline constexpr int kShopPort = 3306;

inline OptionFile shopSettings(const Text& settingsFile) {
    return {settingsFile, Text(kSettingsGroup)};
}

// The program's settings file beside the running command, links followed (/usr/bin/peizhi-check
// leads to the program's folder), as the program finds its own.
Text settingsBesideCommand();

// The shop's session with the settings of the file.
inline ConnectReport connectToShop(const Text& settingsFile) {
    return connectReporting(shopSettings(settingsFile), Text(kShopUser), Text(kShopDatabase),
                            kShopPort);
}

}  // namespace catalogue
