// The program from its start to its exit code.
#pragma once

namespace shell {

int runProgram(int argc, char** argv);

}  // namespace shell
