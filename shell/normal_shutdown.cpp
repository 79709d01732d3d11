#include "shell/normal_shutdown.h"

#include "windows/loaded_libraries.h"

namespace shell {

void NormalShutdown::run() {
    if (cleanup_) cleanup_();
    windows::loadedLibraries().unloadAll();
}

}  // namespace shell
