/*
 * Drives controls::messageBox, which blocks while its box is open. Before each call, a zero-delay
 * timer is queued; it fires inside the box's own event loop, finds the active modal QMessageBox,
 * records what it shows in a Shown and clicks the named button. The tests then compare the
 * returned button and the recorded title, text, buttons, icon, modality and default button.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "controls/message_box.h"

using namespace controls;

namespace {

// The defaults stay in place if no box was found, which makes that case fail in the checks on icon
// and modality.
struct Shown {
    QString title;
    QString text;
    QStringList buttons;
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
};

// Runs messageBox and, once the box is up, notes what it shows and clicks the button
// whose text is `click`.
QMessageBox::StandardButton runBox(const runtime::Text& content, const MessageBoxStyle& style,
                                   const std::optional<runtime::Text>& title, const QString& click,
                                   Shown& shown) {
    // The timer only fires once messageBox's modal loop is running; capturing by reference is fine
    // because runBox does not return until the box has closed.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        shown.title = box->windowTitle();
        shown.text = box->text();
        shown.icon = box->icon();
        shown.modality = box->windowModality();
        for (QAbstractButton* b : box->buttons()) {
            // '&' marks mnemonics in button texts, so removing it lets "&OK" compare as "OK".
            shown.buttons.append(b->text().remove('&'));
        }
        if (box->defaultButton()) shown.defaultButton = box->defaultButton()->text().remove('&');
        // Clicking the matching button closes the box, and that button becomes messageBox's return
        // value; if nothing matches, nothing is clicked.
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove('&') == click) b->click();
    });
    return messageBox(content, style, title);
}

TEST(MessageBox, TheDefaultStyleWithoutTitleShowsInformationWithOnlyOk) {
    Shown shown;
    const runtime::Text content =
        "\xB5\xC8\xCF\xC2\xB8\xF6\xB0\xE6\xB1\xBE\xB0\xC9";  // 等下个版本吧
    // An empty style and no title give the default title, a single OK button, no icon and
    // application modality.
    EXPECT_EQ(runBox(content, {}, std::nullopt, "OK", shown), QMessageBox::Ok);
    EXPECT_EQ(shown.title, QString::fromUtf8(u8"信息："));
    EXPECT_EQ(shown.text, QString::fromUtf8(u8"等下个版本吧"));
    EXPECT_EQ(shown.buttons, QStringList{"OK"});
    EXPECT_EQ(shown.icon, QMessageBox::NoIcon);
    EXPECT_EQ(shown.modality, Qt::ApplicationModal);
}

TEST(MessageBox, ATitleAndPlainTextContentAreShownAsGiven) {
    Shown shown;
    runBox("<b>1 & 2</b>", {}, runtime::Text("\xB4\xED\xCE\xF3"), "OK", shown);  // 错误
    EXPECT_EQ(shown.title, QString::fromUtf8(u8"错误"));
    // The content reaches the box unchanged, markup and ampersand included.
    EXPECT_EQ(shown.text, "<b>1 & 2</b>");
}

struct ButtonCase {
    MessageButtons buttons;
    const char* click;
    QMessageBox::StandardButton result;
};

// gtest calls this to print a parameter in failure and test names.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << "buttons " << int(c.buttons) << ", " << c.click;
}

class MessageBoxButtons : public testing::TestWithParam<ButtonCase> {};

TEST_P(MessageBoxButtons, TheButtonThatClosedItIsTheResult) {
    Shown shown;
    EXPECT_EQ(runBox("?", {GetParam().buttons}, std::nullopt, GetParam().click, shown),
              GetParam().result)
        << int(GetParam().buttons) << " " << GetParam().click;
}

// Each row names a set of buttons, the button to click and the result expected; in the last set,
// Continue is expected to return NoButton.
INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxButtons,
    testing::Values(
        ButtonCase{MessageButtons::ok, "OK", QMessageBox::Ok},
        ButtonCase{MessageButtons::okCancel, "Cancel", QMessageBox::Cancel},
        ButtonCase{MessageButtons::abortRetryIgnore, "Abort", QMessageBox::Abort},
        ButtonCase{MessageButtons::abortRetryIgnore, "Retry", QMessageBox::Retry},
        ButtonCase{MessageButtons::abortRetryIgnore, "Ignore", QMessageBox::Ignore},
        ButtonCase{MessageButtons::yesNo, "Yes", QMessageBox::Yes},
        ButtonCase{MessageButtons::yesNoCancel, "No", QMessageBox::No},
        ButtonCase{MessageButtons::retryCancel, "Retry", QMessageBox::Retry},
        ButtonCase{MessageButtons::cancelTryAgainContinue, "Continue", QMessageBox::NoButton},
        ButtonCase{MessageButtons::cancelTryAgainContinue, "Cancel", QMessageBox::Cancel}));

TEST(MessageBox, IconAndDefaultButtonFollowTheStyle) {
    Shown shown;
    // The third style value is a button index: 1 picks the second of Yes, No and Cancel, which is
    // No.
    runBox("?", {MessageButtons::yesNoCancel, QMessageBox::Question, 1}, std::nullopt, "Yes",
           shown);
    // The buttons are sorted because their order on screen depends on the platform's button
    // layout.
    shown.buttons.sort();
    EXPECT_EQ(shown.buttons, (QStringList{"Cancel", "No", "Yes"}));
    EXPECT_EQ(shown.icon, QMessageBox::Question);
    EXPECT_EQ(shown.defaultButton, "No");

    Shown error;
    runBox("?", {MessageButtons::ok, QMessageBox::Critical, 3}, std::nullopt, "OK", error);
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    EXPECT_EQ(error.defaultButton, "OK") << "a default beyond the buttons falls back to the first";
}

}  // namespace
