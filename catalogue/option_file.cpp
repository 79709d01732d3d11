/*
 * Reads an option file into OptionValues, keeping the last value of each option set in the client
 * groups or the program's own group. Reader walks the file line by line. It switches reading on at
 * a header naming a group it reads and off at any other header. It follows `!include` and
 * `!includedir` directives to a fixed depth. readOptionFile checks that the top file can be read
 * and starts at depth 0. The two certificate queries only look up the finished map.
 */
#include "catalogue/option_file.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace catalogue {
namespace {

namespace fs = std::filesystem;

// Includes are followed this deep at most, so that a file that includes itself comes to an end.
constexpr int kMaximumIncludeDepth = 10;

// Only space, tab, carriage return and line feed are taken off, so the '\r' that getline leaves
// from a CRLF line ending goes too.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// " ssl_ca " and "ssl-ca" both become "ssl-ca", so either spelling overwrites the same entry.
std::string optionName(std::string_view key) {
    std::string name(trimmed(key));
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

// A value with its quotes taken off.
Text optionValue(std::string_view value) {
    // Quotes come off only when both ends carry the same one: `"abc'` keeps both, and a lone `"`
    // stays because it is shorter than two. The inside is not trimmed again, so `" a "` gives " a
    // ".
    value = trimmed(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return Text(value);
}

bool readableFile(const fs::path& path) {
    // The error_code form keeps a missing path from throwing; opening the stream checks that this
    // process may read it.
    std::error_code failed;
    return fs::is_regular_file(path, failed) && std::ifstream(path).is_open();
}

class Reader {
  public:
    Reader(std::string_view group, OptionValues& values) : m_group(group), m_values(values) {}

    void readFile(const fs::path& path, int depth) {
        // The top file is depth 0, so a file that includes itself is read eleven times (depths 0
        // to 10); each pass only rewrites the same values.
        if (depth > kMaximumIncludeDepth) return;
        std::ifstream in(path, std::ios::binary);
        // Local to each call: an included file starts outside every group, and the includer's
        // group state holds again once the include returns.
        bool reading = false;
        for (std::string line; std::getline(in, line);) {
            const std::string_view text = trimmed(line);
            // A '#' or ';' marks a comment only as the first non-blank character; elsewhere it
            // stays part of the value.
            if (text.empty() || text.front() == '#' || text.front() == ';') continue;
            // Directives are followed whether or not the current group is read.
            if (text.front() == '!') {
                readInclude(text.substr(1), depth);
                continue;
            }
            if (text.front() == '[') {
                const auto end = text.find(']');
                // Only this file stops; a file that included it carries on after the directive.
                if (end == std::string_view::npos) return;  // the library stops here too
                reading = readsGroup(trimmed(text.substr(1, end - 1)));
                continue;
            }
            if (!reading) continue;
            const auto equals = text.find('=');
            if (equals == std::string_view::npos) {
                // A later bare option wipes an earlier value: has() is then true and value() is
                // empty.
                m_values.options[optionName(text)] = std::nullopt;
            } else {
                // Split at the first '=', so "a=b=c" sets a to "b=c".
                m_values.options[optionName(text.substr(0, equals))] =
                    optionValue(text.substr(equals + 1));
            }
        }
    }

  private:
    bool readsGroup(std::string_view name) const {
        return name == "client" || name == "client-server" || name == "client-mariadb" ||
               name == m_group;
    }

    void readInclude(std::string_view directive, int depth) {
        // Without a space or tab after the kind there is no path and nothing is read; kinds other
        // than the two below are ignored.
        const auto blank = directive.find_first_of(" \t");
        if (blank == std::string_view::npos) return;
        const std::string_view kind = directive.substr(0, blank);
        // A relative path is taken from the process's working directory.
        const fs::path target(std::string(trimmed(directive.substr(blank))));
        if (kind == "include") {
            if (readableFile(target)) readFile(target, depth + 1);
        } else if (kind == "includedir") {
            std::error_code failed;
            std::vector<fs::path> files;
            // An unreadable or missing folder gives no entries rather than an exception; the
            // ".cnf" match is case-sensitive.
            for (const auto& entry : fs::directory_iterator(target, failed))
                if (entry.path().extension() == ".cnf") files.push_back(entry.path());
            // Sorted so the files are read in path order, and the last file wins on a conflicting
            // option.
            std::sort(files.begin(), files.end());
            for (const auto& file : files)
                if (readableFile(file)) readFile(file, depth + 1);
        }
    }

    std::string_view m_group;
    OptionValues& m_values;
};

}  // namespace

bool OptionValues::has(std::string_view name) const {
    return options.find(std::string(name)) != options.end();
}

Text OptionValues::value(std::string_view name) const {
    const auto found = options.find(std::string(name));
    return found == options.end() ? Text() : found->second.value_or(Text());
}

std::optional<OptionValues> readOptionFile(const OptionFile& settings) {
    // Only the top file decides between none and a result; an unreadable include is skipped.
    if (!readableFile(settings.path)) return std::nullopt;
    OptionValues values;
    Reader(settings.group, values).readFile(settings.path, 0);
    return values;
}

bool namesCertificateAuthority(const OptionValues& values) {
    // "ssl-ca" given without '=' has an empty value and names no authority.
    return !values.value("ssl-ca").empty() || !values.value("ssl-capath").empty();
}

// The library takes a flag's value as a number (atoi): "0", "off" and "true" alike are off; a
// flag without a value leaves the setting as it was.
bool turnsCertificateCheckOff(const OptionValues& values) {
    // "ssl-verify-server-cert=" turns the check off, since atoi("") is 0, while a bare
    // "ssl-verify-server-cert" leaves it on.
    const auto found = values.options.find("ssl-verify-server-cert");
    return found != values.options.end() && found->second.has_value() &&
           std::atoi(found->second->c_str()) == 0;
}

}  // namespace catalogue
