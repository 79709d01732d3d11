/*
 * Creates a uniquely named folder under the system temporary folder and removes it, contents
 * included, when the object is destroyed; writeFile replaces a file's whole content with the given
 * bytes.
 */
#include "tests/shell/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace shelltest {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "peizhi-shell-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void writeFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

}  // namespace shelltest
