/*
 * Hands control straight to shell::runProgram, whose result becomes the exit code.
 */
#include "shell/program.h"

int main(int argc, char** argv) {
    return shell::runProgram(argc, argv);
}
