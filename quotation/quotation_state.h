// What the quotation keeps besides its controls: the catalogue session it queries (written once,
// by start-up) and the current preset (written by the preset buttons).
#pragma once

#include "catalogue/session.h"
#include "runtime/text.h"

namespace quotation {

class QuotationState {
  public:
    runtime::Text currentPresetTable;
    runtime::Text currentPresetLabel;

    catalogue::SessionHandle session() const { return session_; }
    // Keeps the handle of start-up's connect; later writes are ignored.
    void setSession(catalogue::SessionHandle session) {
        if (sessionWritten_) return;
        session_ = session;
        sessionWritten_ = true;
    }

  private:
    catalogue::SessionHandle session_ = 0;
    bool sessionWritten_ = false;
};

}  // namespace quotation
