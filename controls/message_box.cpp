#include "controls/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "controls/gbk_text.h"

namespace controls {

namespace {

constexpr int kButtonsMask = 0xF;
constexpr int kIconMask = 0xF0;
constexpr int kDefaultButtonMask = 0xF00;

// A standard button, or (NoButton) one of the two buttons Qt has no standard for.
struct ButtonChoice {
    QMessageBox::StandardButton standard;
    const char* text = nullptr;
};
using Buttons = std::vector<ButtonChoice>;

Buttons buttonsForStyle(int style) {
    using B = QMessageBox;
    switch (style & kButtonsMask) {
        case kOkCancel:
            return {{B::Ok}, {B::Cancel}};
        case kAbortRetryIgnore:
            return {{B::Abort}, {B::Retry}, {B::Ignore}};
        case kYesNoCancel:
            return {{B::Yes}, {B::No}, {B::Cancel}};
        case kYesNo:
            return {{B::Yes}, {B::No}};
        case kRetryCancel:
            return {{B::Retry}, {B::Cancel}};
        case kCancelTryContinue:
            return {{B::Cancel}, {B::NoButton, "Try Again"}, {B::NoButton, "Continue"}};
        default:
            return {{B::Ok}};
    }
}

QMessageBox::Icon iconForStyle(int style) {
    switch (style & kIconMask) {
        case kIconError:
            return QMessageBox::Critical;
        case kIconQuestion:
            return QMessageBox::Question;
        case kIconWarning:
            return QMessageBox::Warning;
        case kIconInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

int resultFor(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Cancel:
            return 1;
        case QMessageBox::Abort:
            return 2;
        case QMessageBox::Retry:
            return 3;
        case QMessageBox::Ignore:
            return 4;
        case QMessageBox::Yes:
            return 5;
        case QMessageBox::No:
            return 6;
        default:
            return 0;
    }
}

void addButtons(QMessageBox& box, int style) {
    std::vector<QPushButton*> added;
    for (const ButtonChoice& button : buttonsForStyle(style)) {
        added.push_back(
            button.standard != QMessageBox::NoButton
                ? box.addButton(button.standard)
                : box.addButton(QString::fromLatin1(button.text), QMessageBox::AcceptRole));
    }
    const std::size_t defaultIndex = std::size_t((style & kDefaultButtonMask) >> 8);
    box.setDefaultButton(added[defaultIndex < added.size() ? defaultIndex : 0]);
}

}  // namespace

int messageBox(const runtime::Text& content, int style, const std::optional<runtime::Text>& title,
               QWidget* owner) {
    QMessageBox box(owner);
    box.setWindowTitle(title ? fromGbk(*title) : QStringLiteral(u"信息："));
    box.setTextFormat(Qt::PlainText);
    box.setText(fromGbk(content));
    box.setIcon(iconForStyle(style));
    addButtons(box, style);
    box.setWindowModality(Qt::ApplicationModal);
    if (style & kSystemModal) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    return resultFor(box.standardButton(box.clickedButton()));
}

}  // namespace controls
