// Where the catalogue server is: the host and the shop account's password come from the settings
// file beside the program; the user, the database and the port are fixed.
#pragma once

#include <optional>
#include <string_view>

#include "runtime/text.h"

namespace shell {

inline constexpr std::string_view settingsFileName = "peizhi.conf";

struct DatabaseSettings {
    runtime::Text host;
    runtime::Text password;
    runtime::Text user = "root2";
    runtime::Text database = "partdb";
    int port = 3306;
};

// Reads "key=value" lines (blank lines and lines starting with '#' are skipped, blanks around
// keys and values are dropped): host and password. None when the file cannot be read or lacks
// either key.
std::optional<DatabaseSettings> readDatabaseSettings(const runtime::Text& path);

}  // namespace shell
