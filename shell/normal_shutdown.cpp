#include "shell/normal_shutdown.h"

#include "shell/loaded_libraries.h"

namespace shell {

void NormalShutdown::run() {
    if (cleanup_) cleanup_();
    loadedLibraries().unloadAll();
}

}  // namespace shell
