// What the stand-in skin library (skin_stand_in.c) recorded, one entry per call.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace shelltest {

using SkinCall = std::map<std::string, std::string>;  // from, length, head, hash, ...

std::vector<SkinCall> readSkinRecord(const std::filesystem::path& file);

// The FNV-1a hash as the stand-in writes it.
std::string skinHash(const unsigned char* data, std::size_t length);

}  // namespace shelltest
