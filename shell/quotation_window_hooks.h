// The quotation window's event bindings and creation handler.
#pragma once

#include "shell/window_framework.h"

namespace shell {

WindowHooks quotationWindowHooks();

}  // namespace shell
