// Prices in the real window show their whole caption: a label whose text is wider than its
// rectangle widens into its row's free space and, if that is not enough, takes a smaller font;
// nothing else of the window moves.
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <map>

#include "controls/transparent_label.h"
#include "quotation_window_fixture.h"
#include "shell/application_look.h"

namespace quotationtest {
namespace {

// Columns holding pixels of the (green) text colour, from the first to the last.
int inkWidth(const QImage& image) {
    int first = image.width(), last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > 128 && pixel.green() > pixel.red() + 40 &&
                pixel.green() > pixel.blue() + 40) {
                first = qMin(first, x);
                last = qMax(last, x);
            }
        }
    return last < first ? 0 : last - first + 1;
}

// The caption drawn as the label draws it, in its font, colour and place, but with 100 pixels
// to spare on either side.
int unclippedInkWidth(const controls::TransparentLabel& label) {
    QImage image(label.width() + 200, label.height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(label.font());
    painter.setPen(label.textColor());
    painter.drawText(QRect(QPoint(100, 0), label.size()), Qt::AlignCenter | Qt::TextSingleLine,
                     label.caption());
    return inkWidth(image);
}

// What the label paints, onto the same white.
int paintedInkWidth(controls::TransparentLabel& label) {
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    label.render(&image, {}, {}, QWidget::DrawChildren);
    return inkWidth(image);
}

QRect innerOfGroupBox(const QGroupBox& box) {
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxFrame;
    return box.style()
        ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, &box)
        .adjusted(1, 0, -1, 0);
}

class PriceDisplay : public QuotationWindowTest {
  protected:
    // The program's own font, whose digits are measured here.
    void SetUp() override {
        QuotationWindowTest::SetUp();
        shell::applyApplicationLook(*qApp);
    }

    std::map<QString, QRect> geometries() {
        std::map<QString, QRect> all;
        for (QWidget* widget : m_window->findChildren<QWidget*>())
            if (!widget->objectName().isEmpty() && !widget->isWindow() &&
                !widget->objectName().startsWith(QStringLiteral("qt_")))
                all[widget->objectName()] = widget->geometry();
        return all;
    }
};

TEST_F(PriceDisplay, EveryPriceAndTheTotalShowTheirWholeCaption) {
    fill(
        "INSERT INTO cpu VALUES ('i5', '1299.50');"
        "INSERT INTO xk VALUES ('RTX 4090', '12999', '30000');"
        "INSERT INTO xsq VALUES ('Studio', '123456.78');"
        "INSERT INTO dy VALUES ('Power', '9870000');"
        "INSERT INTO srq VALUES ('AK400', '139');"
        "INSERT INTO bgpzd (dh) VALUES ('A1'), ('A2'), ('A3');");
    clockTime = *runtime::makeDateTime(2026, 12, 13, 9, 30, 15);
    openWindow();
    const auto before = geometries();
    const std::pair<const char*, const char*> picks[] = {
        {"cpu", "i5"}, {"xk", "RTX 4090"}, {"xsq", "Studio"}, {"dy", "Power"}, {"srq", "AK400"}};
    for (const auto& [table, name] : picks) pickPart(row(table), name);

    struct Shown {
        const char* label;
        const char* caption;
        bool keepsItsRectangle;
    };
    const Shown shown[] = {
        {"标签cpu价格", "1299.50", false},      {"标签显卡价格", "12999", false},
        {"标签显示器价格", "123456.78", false}, {"标签电源价格", "9870000", false},
        {"标签散热器价格", "139", true},        {"标签价格", "10007893", false},
    };
    auto& groupBox = control<QGroupBox>("分组框配置单");
    for (const Shown& s : shown) {
        auto& label = control<controls::TransparentLabel>(s.label);
        ASSERT_EQ(caption(s.label), s.caption);
        EXPECT_EQ(paintedInkWidth(label), unclippedInkWidth(label)) << s.label;
        EXPECT_GT(paintedInkWidth(label), 0) << s.label;
        const QRect design = before.at(QString::fromUtf8(s.label));
        EXPECT_EQ(label.geometry() == design, s.keepsItsRectangle) << s.label;
        EXPECT_EQ(label.geometry().top(), design.top()) << s.label;
        EXPECT_EQ(label.geometry().height(), design.height()) << s.label;
        if (label.parentWidget() == &groupBox) {
            EXPECT_TRUE(innerOfGroupBox(groupBox).contains(label.geometry())) << s.label;
            EXPECT_GE(label.geometry().left(), 318) << s.label << ": clear of the edit box";
        } else {
            EXPECT_TRUE(
                label.parentWidget()->rect().adjusted(1, 1, -1, -1).contains(label.geometry()))
                << s.label;
        }
    }
    // The rows' own font where the widened label has room enough, a smaller one where not.
    const int rowFont = control("标签散热器价格").font().pixelSize();
    EXPECT_EQ(control("标签cpu价格").font().pixelSize(), rowFont);
    EXPECT_LT(control("标签显示器价格").font().pixelSize(), rowFont);

    auto after = geometries();
    for (const Shown& s : shown) after.erase(QString::fromUtf8(s.label));
    for (const auto& [name, rect] : after)
        EXPECT_EQ(rect, before.at(name)) << name.toStdString() << " moved";

    // For a look: the prices in their rows, the scroll bar at rest at the first of three rows.
    const QPixmap shot = m_window->grab();
    shot.save(QStringLiteral(QUOTATION_TEST_OUTPUT "/quotation-whole-prices.png"));
    shot.copy(QRect(0, 80, 300, 40))
        .scaled(900, 120)
        .save(QStringLiteral(QUOTATION_TEST_OUTPUT "/quotation-scroll-bar-at-rest.png"));

    // A short price brings the rectangle and the font back.
    fill("INSERT INTO xsq VALUES ('Office', '899')");
    pickPart(row("xsq"), "Office");
    EXPECT_EQ(control("标签显示器价格").geometry(), before.at(QStringLiteral("标签显示器价格")));
    EXPECT_EQ(control("标签显示器价格").font().pixelSize(), rowFont);
}

}  // namespace
}  // namespace quotationtest
