// The skin built into the program, in the skin library's format (resources/skin/plain.she).
#pragma once

#include "shell/skin_attachment.h"

namespace shell {

SkinBlock builtInSkinBlock();

}  // namespace shell
