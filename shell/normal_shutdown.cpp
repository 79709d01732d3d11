/*
 * Runs the registered cleanup, if any, before unloading the libraries.
 */
#include "shell/normal_shutdown.h"

#include "shell/loaded_libraries.h"

namespace shell {

void NormalShutdown::run() {
    if (m_cleanup) m_cleanup();
    loadedLibraries().unloadAll();
}

}  // namespace shell
