/*
 * Empties the state's texts for the normal end's cleanup and gives the state object that every
 * programState() call returns.
 */
#include "shell/program_state.h"

namespace shell {

void ProgramState::releaseTexts() {
    runtime::Text().swap(skinLibraryPath);
    runtime::Text().swap(currentPresetTable);
    runtime::Text().swap(currentPresetLabel);
}

ProgramState& programState() {
    static ProgramState state;
    return state;
}

}  // namespace shell
