/*
 * Builds and runs a modal QMessageBox. buttonsOf turns the button set into standard buttons or
 * captioned ones, and addButtons adds them in that order and picks the default. messageBox then
 * blocks in exec until a button closes the box.
 */
#include "controls/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "controls/gbk_text.h"

namespace controls {

namespace {

// A standard button, or (NoButton) one of the two buttons Qt has no standard for.
struct ButtonChoice {
    QMessageBox::StandardButton standard;
    const char* text = nullptr;
};
using Buttons = std::vector<ButtonChoice>;

Buttons buttonsOf(MessageButtons buttons) {
    using B = QMessageBox;
    switch (buttons) {
        case MessageButtons::ok:
            return {{B::Ok}};
        case MessageButtons::okCancel:
            return {{B::Ok}, {B::Cancel}};
        case MessageButtons::abortRetryIgnore:
            return {{B::Abort}, {B::Retry}, {B::Ignore}};
        case MessageButtons::yesNoCancel:
            return {{B::Yes}, {B::No}, {B::Cancel}};
        case MessageButtons::yesNo:
            return {{B::Yes}, {B::No}};
        case MessageButtons::retryCancel:
            return {{B::Retry}, {B::Cancel}};
        case MessageButtons::cancelTryAgainContinue:
            return {{B::Cancel}, {B::NoButton, "Try Again"}, {B::NoButton, "Continue"}};
    }
    // Reached only for a value outside the enumerators; such a box gets a single Ok.
    return {{B::Ok}};
}

void addButtons(QMessageBox& box, const MessageBoxStyle& style) {
    std::vector<QPushButton*> added;
    for (const ButtonChoice& button : buttonsOf(style.buttons)) {
        added.push_back(
            button.standard != QMessageBox::NoButton
                ? box.addButton(button.standard)
                : box.addButton(QString::fromLatin1(button.text), QMessageBox::AcceptRole));
    }
    // A negative index turns into a huge size_t, so like any index too large it falls back to the
    // first button: yesNo with defaultButton 2 makes Yes the default.
    const auto defaultIndex = std::size_t(style.defaultButton);
    box.setDefaultButton(added[defaultIndex < added.size() ? defaultIndex : 0]);
}

}  // namespace

QMessageBox::StandardButton messageBox(const runtime::Text& content, const MessageBoxStyle& style,
                                       const std::optional<runtime::Text>& title, QWidget* owner) {
    QMessageBox box(owner);
    box.setWindowTitle(title ? fromGbk(*title) : QStringLiteral(u"信息："));
    box.setTextFormat(Qt::PlainText);
    box.setText(fromGbk(content));
    box.setIcon(style.icon);
    addButtons(box, style);
    // Blocks input to every window of the application, not only to the owner.
    box.setWindowModality(Qt::ApplicationModal);
    if (style.stayOnTop) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    return box.standardButton(box.clickedButton());
}

}  // namespace controls
