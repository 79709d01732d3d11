// The end of a normal run: the registered cleanup routine, then unloading the libraries that the
// program loaded at run time. The run-time error report skips the cleanup routine.
#pragma once

#include <functional>

namespace shell {

class NormalShutdown {
  public:
    void registerCleanup(std::function<void()> cleanup) { m_cleanup = std::move(cleanup); }
    void run();

  private:
    std::function<void()> m_cleanup;
};

}  // namespace shell
