#include "shell/database_settings.h"

#include <fstream>
#include <string>

namespace shell {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto blank = " \t\r";
    const auto begin = text.find_first_not_of(blank);
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(blank) - begin + 1);
}

}  // namespace

std::optional<DatabaseSettings> readDatabaseSettings(const runtime::Text& path) {
    std::ifstream file(path);
    if (!file) return std::nullopt;
    std::optional<runtime::Text> host;
    std::optional<runtime::Text> password;
    for (std::string line; std::getline(file, line);) {
        const std::string_view entry = trimmed(line);
        const auto equals = entry.find('=');
        if (entry.empty() || entry.front() == '#' || equals == std::string_view::npos) continue;
        const std::string_view key = trimmed(entry.substr(0, equals));
        const std::string_view value = trimmed(entry.substr(equals + 1));
        if (key == "host") host = runtime::Text(value);
        if (key == "password") password = runtime::Text(value);
    }
    if (file.bad() || !host || !password) return std::nullopt;
    return DatabaseSettings{.host = *host, .password = *password};
}

}  // namespace shell
