// What a MariaDB option file says to this program, read line by line as the client library reads
// it when it connects: the groups [client], [client-server], [client-mariadb] and the program's
// own group, in the order they stand in the file (a later value wins), `!include FILE` and
// `!includedir FOLDER` (its *.cnf files) followed. Option names are compared with '_' taken as
// '-'. The library reads the file itself during the connect; this reading is for the decisions
// that have to be made before it (whether the server's certificate is checked) and for telling
// the shop what the file says.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "runtime/text.h"

namespace catalogue {

using runtime::Text;

struct OptionFile {
    Text path;
    Text group;
};

struct OptionValues {
    // Each option the groups set, by name ('-' for '_'), with its last value; an option given
    // without '=' has no value.
    std::map<std::string, std::optional<Text>> options;

    bool has(std::string_view name) const;
    // The option's last value; empty when it is not set or has none.
    Text value(std::string_view name) const;
};

// The file's values; none when the file is not a regular file this process can read.
std::optional<OptionValues> readOptionFile(const OptionFile& settings);

// Whether the settings name a certificate authority (ssl-ca or ssl-capath). Then the server's
// certificate chain and the server's name are always checked against it.
bool namesCertificateAuthority(const OptionValues& values);

// Whether the settings switch the check of the server's certificate off (ssl-verify-server-cert
// with a value the client library reads as off, such as 0). With a certificate authority named,
// such settings give no session: the check is not left out.
bool turnsCertificateCheckOff(const OptionValues& values);

}  // namespace catalogue
