// messageBox: the standard message box, application-modal, with a set of buttons, an icon and a
// default button. The answer is the standard button that closed it (NoButton for Try Again and
// Continue, which Qt has no standard button for).
#pragma once

#include <QMessageBox>
#include <optional>

#include "runtime/text.h"

class QWidget;

namespace controls {

enum class MessageButtons {
    ok,
    okCancel,
    abortRetryIgnore,
    yesNoCancel,
    yesNo,
    retryCancel,
    cancelTryAgainContinue,
};

struct MessageBoxStyle {
    MessageButtons buttons = MessageButtons::ok;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int defaultButton = 0;   // 0-based among the buttons; one beyond them gives the first
    bool stayOnTop = false;  // above every other window, as a system-modal box
};

// Without a title the box is titled "信息：". The content is shown as plain text.
QMessageBox::StandardButton messageBox(const runtime::Text& content,
                                       const MessageBoxStyle& style = {},
                                       const std::optional<runtime::Text>& title = std::nullopt,
                                       QWidget* owner = nullptr);

}  // namespace controls
