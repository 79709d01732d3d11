/*
 * Builds the settings file's path beside the running executable, with links resolved through
 * /proc/self/exe.
 */
#include "catalogue/shop.h"

#include <filesystem>

namespace catalogue {

Text settingsBesideCommand() {
    std::error_code failed;
    const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", failed);
    return (executable.parent_path() / std::string(kSettingsFileName)).string();
}

}  // namespace catalogue
