/*
 * Reads the skin record back into one map of key=value fields per line. It also renders the 32-bit
 * FNV-1a hash the same way the recording library writes it, as eight lowercase hex digits.
 */
#include "tests/shell/skin_record.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace shelltest {

std::vector<SkinCall> readSkinRecord(const std::filesystem::path& file) {
    std::vector<SkinCall> calls;
    std::ifstream record(file);
    for (std::string line; std::getline(record, line);) {
        SkinCall call;
        std::istringstream fields(line);
        for (std::string field; fields >> field;) {
            const auto equals = field.find('=');
            if (equals != std::string::npos)
                call[field.substr(0, equals)] = field.substr(equals + 1);
        }
        calls.push_back(call);
    }
    return calls;
}

std::string skinHash(const unsigned char* data, std::size_t length) {
    unsigned hash = 2166136261u;
    for (std::size_t i = 0; i < length; ++i) hash = (hash ^ data[i]) * 16777619u;
    // Room for eight hex digits plus the terminating zero.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", hash);
    return text;
}

}  // namespace shelltest
