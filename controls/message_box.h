// messageBox: the standard message box, task-modal, with the buttons, icon and default button
// that a Windows message-box style asks for. The result numbers the button that closed it:
// OK 0, Cancel 1, Abort 2, Retry 3, Ignore 4, Yes 5, No 6, anything else 0.
#pragma once

#include <optional>

#include "runtime/text.h"

class QWidget;

namespace controls {

enum MessageBoxStyle : int {
    kOk = 0x0,
    kOkCancel = 0x1,
    kAbortRetryIgnore = 0x2,
    kYesNoCancel = 0x3,
    kYesNo = 0x4,
    kRetryCancel = 0x5,
    kCancelTryContinue = 0x6,
    kIconError = 0x10,
    kIconQuestion = 0x20,
    kIconWarning = 0x30,
    kIconInformation = 0x40,
    kDefaultButton2 = 0x100,
    kDefaultButton3 = 0x200,
    kDefaultButton4 = 0x300,
    kSystemModal = 0x1000,
    kTaskModal = 0x2000,
};

// Without a title the box is titled "信息：". The content is shown as plain text.
int messageBox(const runtime::Text& content, int style = kOk,
               const std::optional<runtime::Text>& title = std::nullopt, QWidget* owner = nullptr);

}  // namespace controls
