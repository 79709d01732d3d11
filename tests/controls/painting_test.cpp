/*
 * Renders controls with grab, converts the result to RGB32 and checks pixels or compares whole
 * images. It covers a transparent label's text and effects, how a label fits a caption it is shown
 * again, a super button's faces, frames and disabled caption, and a group box against a plain
 * QGroupBox styled the same. It also checks that repainting matches a freshly built control, when
 * a container is painted again behind a button, the rounded shape outline, and the default colour
 * and font rules. Controls are made without being shown except where a real repaint has to reach
 * the parent.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <functional>

#include "controls/control_look.h"
#include "controls/group_box.h"
#include "controls/shape_box.h"
#include "controls/super_button.h"
#include "controls/transparent_label.h"

using namespace controls;

namespace {

// Counts exact matches, for areas filled without antialiasing.
int countPixels(const QImage& image, QRgb color) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == color;
    return n;
}

// Text is antialiased: its pixels are near its colour, not all exactly on it.
int countNear(const QImage& image, QRgb color) {
    // Each channel may differ by up to 40; for example, (20,100,30) counts as near (0,128,0).
    auto near = [](int a, int b) { return std::abs(a - b) <= 40; };
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += near(qRed(p), qRed(color)) && near(qGreen(p), qGreen(color)) &&
                 near(qBlue(p), qBlue(color));
        }
    return n;
}

class TransparentLabelPainting : public testing::Test {
  protected:
    // The label is a child of the shape box and is deleted with it.
    TransparentLabelPainting() : label(new TransparentLabel(&box)) {
        box.resize(80, 40);
        box.setBackgroundColor(QColor(0, 0, 200));
        box.setOutlineStyle(ShapeBox::NoOutline);
        label->setGeometry(5, 5, 70, 30);
        label->setCharHeight(21);
        label->setTextColor(QColor(0, 128, 0));
        label->setAlignment(Qt::AlignCenter);
        label->setGbkCaption("8888");
    }
    // grab renders without showing the window; RGB32 drops alpha so pixels compare directly with
    // qRgb values.
    QImage paint() { return box.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    ShapeBox box;
    TransparentLabel* label;
};

TEST_F(TransparentLabelPainting, OnlyTheTextIsDrawnOverTheContainer) {
    const QImage image = paint();
    // (6,6) lies inside the label's rectangle, which starts at (5,5), but away from the centred
    // text.
    EXPECT_EQ(image.pixel(6, 6), qRgb(0, 0, 200)) << "no background of its own";
    EXPECT_GT(countNear(image, qRgb(0, 128, 0)), 20);
    // With no effect set, no white copy of the text is drawn.
    EXPECT_EQ(countNear(image, qRgb(255, 255, 255)), 0);
}

TEST_F(TransparentLabelPainting, EffectsDrawWhiteOrBlackCopiesOfTheText) {
    EXPECT_EQ(countNear(paint(), qRgb(0, 0, 0)), 0);
    label->setTextEffect(TransparentLabel::Raised);
    EXPECT_GT(countNear(paint(), qRgb(255, 255, 255)), 10);
    label->setTextEffect(TransparentLabel::Sunken);
    EXPECT_GT(countNear(paint(), qRgb(255, 255, 255)), 10);
    label->setTextEffect(TransparentLabel::Shadow);
    EXPECT_GT(countNear(paint(), qRgb(0, 0, 0)), 10);
}

TEST_F(TransparentLabelPainting, AnEmptyCaptionLeavesTheContainerAsItIs) {
    label->setGbkCaption("");
    // All 3200 pixels keep the box's blue, since the outline is off and the empty label draws
    // nothing.
    EXPECT_EQ(countPixels(paint(), qRgb(0, 0, 200)), 80 * 40);
}

// A label shown a caption again takes the place and font a new label takes for it, after other
// captions, character heights and effects (the widths it measured are kept).
TEST(TransparentLabelFit, ACaptionShownAgainTakesThePlaceANewLabelTakes) {
    // The box is 120 wide, so a label at x 40 has room to move or grow to fit a long caption.
    ShapeBox box;
    box.resize(120, 40);
    const auto newLabel = [&] {
        auto* label = new TransparentLabel(&box);
        label->setGeometry(40, 5, 40, 30);
        label->setAlignment(Qt::AlignCenter);
        label->setWholeCaption(true);
        return label;
    };
    struct Shown {
        const char* caption;
        int charHeight;
        TransparentLabel::TextEffect effect;
    };
    // Captions, heights and effects go back and forth so that any size kept from an earlier
    // caption would show as a difference from the fresh label.
    const Shown shown[] = {
        {"9870000", 0, TransparentLabel::NoEffect},
        {"139", 0, TransparentLabel::NoEffect},
        {"9870000", 0, TransparentLabel::NoEffect},
        {"123456789012", 0, TransparentLabel::NoEffect},
        {"9870000", 21, TransparentLabel::NoEffect},
        {"9870000", 21, TransparentLabel::Shadow},
        {"123456789012", 21, TransparentLabel::Shadow},
        {"9870000", 0, TransparentLabel::NoEffect},
    };
    TransparentLabel* label = newLabel();
    for (const Shown& s : shown) {
        TransparentLabel* fresh = newLabel();
        // Both labels get the same settings in the same order; only the old one has shown earlier
        // captions.
        for (TransparentLabel* l : {label, fresh}) {
            l->setCharHeight(s.charHeight);
            l->setTextEffect(s.effect);
            l->setGbkCaption(s.caption);
        }
        EXPECT_EQ(label->geometry(), fresh->geometry()) << s.caption << " at " << s.charHeight;
        EXPECT_EQ(label->font(), fresh->font()) << s.caption << " at " << s.charHeight;
        // The fresh label is deleted each round so the box does not keep collecting children.
        delete fresh;
    }
}

class SuperButtonPainting : public testing::Test {
  protected:
    SuperButtonPainting() {
        button.resize(45, 24);
        // All three faces get the same colour, so rest and pressed differ only in their frame.
        for (auto set : {&SuperButton::setNormalFaceColor, &SuperButton::setHotFaceColor,
                         &SuperButton::setPressedFaceColor})
            (button.*set)(QColor(227, 227, 227));
        // With an empty caption only the face and frame are drawn.
        button.setGbkCaption("");
    }
    QImage paint() { return button.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    SuperButton button;
};

TEST_F(SuperButtonPainting, FlatAtRestSunkenWhenPressed) {
    QImage rest = paint();
    EXPECT_EQ(rest.pixel(0, 0), qRgb(227, 227, 227));
    EXPECT_EQ(rest.pixel(44, 23), qRgb(227, 227, 227));

    button.setDown(true);
    const QImage pressed = paint();
    // Pressed, the top-left corner takes the palette's Dark and the bottom-right its Light, a
    // sunken frame one pixel wide.
    EXPECT_EQ(pressed.pixel(0, 0), button.palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(pressed.pixel(44, 23), button.palette().color(QPalette::Light).rgb());
    EXPECT_EQ(pressed.pixel(43, 22), qRgb(227, 227, 227)) << "a one-pixel frame";
    EXPECT_EQ(pressed.pixel(20, 12), qRgb(227, 227, 227));
}

TEST_F(SuperButtonPainting, ADisabledCaptionIsEmbossed) {
    button.setGbkCaption("\xB4\xA6\xC0\xED\xC6\xF7");
    button.setNormalTextColor(QColor(255, 0, 0));
    const QImage enabled = paint();
    EXPECT_GT(countNear(enabled, qRgb(255, 0, 0)), 5);
    button.setEnabled(false);
    const QImage disabled = paint();
    // Disabled, no red text remains; the caption is drawn in Dark and Light copies instead.
    EXPECT_EQ(countNear(disabled, qRgb(255, 0, 0)), 0);
    EXPECT_GT(countNear(disabled, button.palette().color(QPalette::Dark).rgb()), 5);
    EXPECT_GT(countNear(disabled, button.palette().color(QPalette::Light).rgb()), 5);
}

// The whole box, and pieces of it painted again behind a child, are what the style draws for a
// plain group box of the same look, in the window, also after the title, colours, font, state or
// size have changed.
TEST(GroupBoxPainting, TheFrameIsWhatTheStyleDraws) {
    // The box sits at 10,20 in the window; pieces are given in box coordinates and shifted by this
    // offset.
    const QRect place(10, 20, 200, 120);
    QWidget window, plainWindow;
    for (QWidget* w : {&window, &plainWindow}) w->resize(300, 200);
    auto* box = new GroupBox(&window);
    box->setGeometry(place);
    box->setCharHeight(19);
    box->setGbkCaption("\xC5\xE4\xD6\xC3\xB5\xA5");
    box->setAlignment(Qt::AlignHCenter);
    auto* plain = new QGroupBox(&plainWindow);
    // The plain box fills its own background, as the custom box does.
    plain->setAutoFillBackground(true);
    // Copies the box's current settings on each call, so every comparison follows the latest
    // change.
    const auto styleDrawn = [&](const QRect& piece) {
        plain->setGeometry(box->geometry());
        plain->setPalette(box->palette());
        plain->setFont(box->font());
        plain->setTitle(box->title());
        plain->setAlignment(box->alignment());
        plain->setEnabled(box->isEnabled());
        return plainWindow.grab(piece).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto drawn = [&](const QRect& piece) {
        return window.grab(piece).toImage().convertToFormat(QImage::Format_RGB32);
    };
    // The last piece runs past the 200×120 box into the window around it, and lies within the box
    // once it has been resized to 240×130.
    const QRect pieces[] = {{0, 0, 200, 120},  {70, 0, 60, 24},  {0, 8, 40, 30},
                            {150, 90, 50, 30}, {60, 50, 40, 24}, {190, 100, 50, 30}};
    // "drawn again" changes nothing and checks that a second paint of an unchanged box matches.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"as built", [] {}},
        {"drawn again", [] {}},
        {"title", [&] { box->setGbkCaption("\xC5\xE4\xD6\xC3\xCB\xB5\xC3\xF7"); }},
        {"text colour", [&] { box->setTextColor(QColor(96, 96, 96)); }},
        {"background", [&] { box->setBackgroundColor(QColor(200, 220, 255)); }},
        {"font", [&] { box->setCharHeight(12); }},
        {"disabled", [&] { box->setEnabled(false); }},
        {"resized", [&] { box->resize(240, 130); }},
    };
    for (const auto& [change, apply] : changes) {
        apply();
        // Events are processed between rounds, so any pending or cached paint must still give the
        // same pixels.
        for (const char* when : {"painted", "painted again", "painted a third time"}) {
            for (const QRect& piece : pieces) {
                // For example, the piece at 70,0 becomes 80,20 in the window.
                const QRect inWindow = piece.translated(place.topLeft());
                EXPECT_EQ(drawn(inWindow), styleDrawn(inWindow))
                    << change << ", " << when << ", piece at " << piece.x() << "," << piece.y();
            }
            QCoreApplication::processEvents();
        }
    }
}

// Painted again, alone or in a window, the button shows what it painted itself, and after a change
// of caption, colour, state or size it shows what a new button of the same settings paints.
TEST(SuperButtonRepainting, PaintsWhatANewButtonOfTheSameSettingsPaints) {
    // The changes build on one another: step n means steps 0 to n have all been applied; step 0
    // sets size, caption and character height.
    const std::function<void(SuperButton&)> changes[] = {
        [](SuperButton& b) {
            b.resize(45, 24);
            b.setGbkCaption("\xB4\xA6\xC0\xED\xC6\xF7");
            b.setCharHeight(12);
        },
        [](SuperButton&) {},
        [](SuperButton& b) { b.setDown(true); },
        [](SuperButton& b) { b.setPressedTextColor(QColor(255, 0, 0)); },
        [](SuperButton& b) { b.setPressedFaceColor(QColor(200, 220, 255)); },
        [](SuperButton& b) { b.setDown(false); },
        [](SuperButton& b) { b.setGbkCaption("\xB5\xE7 \xD4\xB4"); },
        [](SuperButton& b) { b.setNormalFaceColor(QColor(255, 255, 200)); },
        [](SuperButton& b) { b.setCharHeight(17); },
        [](SuperButton& b) { b.setEnabled(false); },
        [](SuperButton& b) { b.resize(60, 30); },
    };
    const auto paint = [](SuperButton& b) {
        return b.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    QWidget window;
    window.resize(100, 60);
    // The window owns the button.
    auto& button = *new SuperButton(&window);
    button.move(10, 20);
    const auto inWindow = [&] {
        return window.grab(button.geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    for (std::size_t step = 0; step < std::size(changes); ++step) {
        changes[step](button);
        SuperButton fresh;
        // Replaying every step up to this one gives a button with the same settings that has never
        // painted before.
        for (std::size_t i = 0; i <= step; ++i) changes[i](fresh);
        const QImage expected = paint(fresh);
        for (const char* when : {"painted", "painted again", "painted a third time"}) {
            EXPECT_EQ(paint(button), expected) << "step " << step << ", " << when;
            // The same button grabbed through its window must match too.
            EXPECT_EQ(inWindow(), expected) << "step " << step << ", " << when << ", in a window";
        }
    }
}

// A button of opaque faces covers what lies behind it, so its container is not painted again
// each time the button changes; behind a translucent face it is.
TEST(SuperButtonBackground, TheContainerIsPaintedAgainOnlyBehindATranslucentFace) {
    // Counts paint events so the test can see whether the button's repaint reached the container.
    struct Container : QWidget {
        int paints = 0;
        void paintEvent(QPaintEvent*) override { ++paints; }
    } container;
    container.resize(100, 60);
    auto* button = new SuperButton(&container);
    button->setGeometry(10, 10, 45, 24);
    container.show();
    // The window must really be exposed; otherwise repaint would not paint anything and the count
    // would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));
    // An invalid QColor means the default face colour, which is opaque; only the half-transparent
    // face must let the container be painted again.
    for (const auto& [face, paintedBehind] :
         {std::pair{QColor(), false}, std::pair{QColor(227, 227, 227, 128), true},
          std::pair{QColor(227, 227, 227), false}}) {
        // The colour is set only when it changes, and the events it causes are processed before
        // the count starts.
        if (face != button->pressedFaceColor()) button->setPressedFaceColor(face);
        QCoreApplication::processEvents();
        // Counting starts after pending events, so only the synchronous repaint below is measured.
        container.paints = 0;
        button->setDown(true);
        button->repaint();
        EXPECT_EQ(container.paints > 0, paintedBehind) << face.name(QColor::HexArgb).toStdString();
        button->setDown(false);
        QCoreApplication::processEvents();
    }
}

TEST(ShapeBoxPainting, RoundedOutlineInsideTheBoxWithoutFill) {
    ShapeBox box;
    box.resize(80, 64);
    box.setBackgroundColor(QColor(227, 227, 227));
    box.setShape(ShapeBox::RoundedRectangle);
    box.setOutlineColor(QColor(0, 136, 255));
    const QImage image = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The outline lies on the box's outermost pixels, not outside them.
    EXPECT_EQ(image.pixel(40, 0), qRgb(0, 136, 255)) << "top edge, inside the box";
    EXPECT_EQ(image.pixel(0, 32), qRgb(0, 136, 255)) << "left edge";
    EXPECT_EQ(image.pixel(79, 32), qRgb(0, 136, 255)) << "right edge";
    EXPECT_EQ(image.pixel(40, 32), qRgb(227, 227, 227)) << "no fill";
    // A rounded corner leaves the very corner pixel showing the background.
    EXPECT_EQ(image.pixel(0, 0), qRgb(227, 227, 227)) << "rounded corner";
}

TEST(ControlLook, TheDefaultColorIsTheButtonFace) {
    // An invalid colour stands for the button face colour; a valid one is used as given.
    EXPECT_EQ(effectiveColor(QColor()), buttonFaceColor());
    EXPECT_EQ(effectiveColor(QColor(1, 2, 3)), QColor(1, 2, 3));
    ShapeBox box;
    box.resize(10, 10);
    box.setOutlineStyle(ShapeBox::NoOutline);
    // A shape box with no background colour set is filled with the button face colour.
    EXPECT_EQ(box.grab().toImage().pixel(5, 5), buttonFaceColor().rgb());
}

TEST(ControlLook, CharacterHeightAndWeightMakeTheFont) {
    TransparentLabel label;
    label.setCharHeight(21);
    label.setFontWeight(700);
    EXPECT_EQ(label.font().pixelSize(), 21);
    EXPECT_EQ(label.font().weight(), QFont::Bold);
    QWidget parent;
    // A font given to the parent does not reach the child, which keeps the default control font.
    parent.setFont(controlFont(19, 400));
    TransparentLabel* child = new TransparentLabel(&parent);
    EXPECT_NE(child->font().pixelSize(), 19) << "a control without a font uses the default font";
}

}  // namespace
