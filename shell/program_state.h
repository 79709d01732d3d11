// The program-wide variables: the quotation's session and current preset, and the skin library
// path. The texts are released by the cleanup routine of a normal end.
#pragma once

#include "quotation/quotation_state.h"
#include "runtime/text.h"

namespace shell {

class ProgramState : public quotation::QuotationState {
  public:
    runtime::Text skinLibraryPath;

    void releaseTexts();
};

ProgramState& programState();

}  // namespace shell
