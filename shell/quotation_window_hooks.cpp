#include "shell/quotation_window_hooks.h"

namespace shell {

// The window has no controls of its own yet: nothing to bind, nothing to do when created.
WindowHooks quotationWindowHooks() {
    return {};
}

}  // namespace shell
