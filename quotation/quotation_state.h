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

    catalogue::SessionHandle session() const { return m_session; }
    // Keeps the handle of start-up's connect; later writes are ignored.
    void setSession(catalogue::SessionHandle session) {
        if (m_sessionWritten) return;
        m_session = session;
        m_sessionWritten = true;
    }

  private:
    catalogue::SessionHandle m_session = 0;
    bool m_sessionWritten = false;
};

}  // namespace quotation
