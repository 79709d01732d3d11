/*
 * Lays out and paints the quote sheet: the shop line, the caption with the date and time, a
 * three-column table ending in the total, then the remarks beside the case picture. Sheet does the
 * whole layout in one routine, run, measured in the units of the device it is given. With no
 * painter, run only measures and returns the height used; with a painter, it also draws.
 * sheetPageLayout measures the sheet on a PDF writer that is never painted on, to choose between
 * A5 and A4. paintSheet and sheetPdf then paint with that same routine, and clipboardText flattens
 * the same texts into tab-separated lines.
 */
#include "quotation/quote_sheet.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <climits>

#include "controls/gbk_text.h"

namespace quotation {

namespace {

// The program's own font, which holds every Chinese character of GBK.
const QString kFontFamily = QStringLiteral("WenQuanYi Micro Hei");
// The same margin on every side, applied by layoutOn.
constexpr double kMarginMm = 14;
// Both the measuring writer and the saved PDF use this resolution, so the height measured is the
// height the PDF gets.
constexpr int kPdfResolution = 600;
constexpr int kNameLines = 3;
// A line holds far fewer characters than this; longer texts are cut before they are laid out.
constexpr qsizetype kLaidOutCharacters = 4000;
const QString kEllipsis = QStringLiteral("…");

const QColor kInk(0x20, 0x20, 0x20);
const QColor kGrey(0x60, 0x60, 0x60);
const QColor kRule(0xb4, 0xb4, 0xb4);
const QColor kFrame(0x50, 0x50, 0x50);
const QColor kHeaderFill(0xec, 0xec, 0xec);
const QColor kTotalFill(0xf5, 0xf5, 0xf5);

// Below 0x20 covers tab, carriage return and line feed, so a tab inside a text can never split a
// clipboard cell.
bool breaksTheLine(QChar c) {
    return c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// A text for one cell: control characters and line breaks become blanks.
QString oneLine(const runtime::Text& gbk) {
    QString text = controls::fromGbk(gbk);
    for (QChar& c : text)
        if (breaksTheLine(c)) c = u' ';
    return text;
}

// The remarks keep their own line breaks; other control characters become blanks.
QString paragraphs(const runtime::Text& gbk) {
    QString text = controls::fromGbk(gbk);
    // Pairs are collapsed first, so that a CR LF break gives one line break and not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Every remaining break becomes LineSeparator, which QTextLayout takes as a forced break;
    // lines() then drops it from the text it shows.
    for (QChar& c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator)
            c = QChar::LineSeparator;
        else if (c.unicode() < 0x20)
            c = u' ';
    }
    return text;
}

// Sizes are in points; metrics taken against the device turn them into device units.
QFont sheetFont(double points, QFont::Weight weight = QFont::Normal) {
    QFont font(kFontFamily);
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

// What the sheet looks like, measured in the units of the device it is laid out for.
class Sheet {
  public:
    // At 600 dpi a millimetre is 600 / 25.4 ≈ 23.6 units, so mm(1.8) is about 42.5 units.
    Sheet(const Quote& quote, const QPaintDevice& device)
        : m_quote(quote), m_device(device), m_unitsPerMm(device.logicalDpiY() / 25.4) {}

    // The height of the whole sheet, every line of the remarks included.
    double naturalHeight(double width) const { return run(nullptr, QSizeF(width, 1e12)); }

    void paint(QPainter& painter, const QSizeF& area) const { run(&painter, area); }

  private:
    // Each Sheet builds its fonts once; every measure and every paint in run uses these.
    struct Fonts {
        QFont shop = sheetFont(16, QFont::Bold);
        QFont caption = sheetFont(12.5, QFont::Bold);
        QFont small = sheetFont(9);
        QFont header = sheetFont(9, QFont::Bold);
        QFont body = sheetFont(10);
        QFont total = sheetFont(12, QFont::Bold);
    };

    double mm(double millimetres) const { return millimetres * m_unitsPerMm; }
    QFontMetricsF metrics(const QFont& font) const { return QFontMetricsF(font, &m_device); }
    double lineHeight(const QFont& font) const { return metrics(font).lineSpacing(); }
    double widthOf(const QFont& font, const QString& text) const {
        return metrics(font).horizontalAdvance(text);
    }

    // The text broken into lines of that width, at most maxLines; the last one ends in "…"
    // when text is left over.
    QStringList lines(const QString& text, const QFont& font, double width, int maxLines) const {
        // Only the first kLaidOutCharacters are laid out; cut makes the last shown line end in the
        // ellipsis even when the cut part fits.
        const bool cut = text.size() > kLaidOutCharacters;
        QString laidOut = cut ? text.left(kLaidOutCharacters) : text;
        // A high surrogate left at the end would be half of a character split by the cut.
        if (cut && laidOut.back().isHighSurrogate()) laidOut.chop(1);
        QTextLayout layout(laidOut, font, &m_device);
        QTextOption option;
        // Breaks between words where it can, and otherwise inside a word, as in Chinese text with
        // no blanks or in a long model number.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList shown;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // On the last allowed line nothing more is laid out: the rest of the text is flattened
            // and elided to the width. For example, with maxLines 3 and a text that needs five
            // lines, two full lines are shown and then a third ending in "…". With maxLines 1, the
            // first line is already the last.
            if (int(shown.size()) == maxLines - 1) {
                QString rest = laidOut.mid(line.textStart());
                for (QChar& c : rest)
                    if (c == QChar::LineSeparator) c = u' ';
                if (cut) rest += kEllipsis;
                shown << metrics(font).elidedText(rest, Qt::ElideRight, width);
                break;
            }
            shown << laidOut.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator);
        }
        layout.endLayout();
        // An empty text gives no line; one empty line keeps a row one line tall.
        if (shown.isEmpty()) shown << QString();
        return shown;
    }

    // Lays the sheet out from the top of the area and paints it when a painter is given;
    // answers the height used.
    double run(QPainter* painter, const QSizeF& area) const;

    // Held by reference, so a Sheet must not outlive the quote it reads; here it is only ever a
    // temporary.
    const Quote& m_quote;
    const QPaintDevice& m_device;
    double m_unitsPerMm;
    Fonts m_fonts;
};

double Sheet::run(QPainter* painter, const QSizeF& area) const {
    const double width = area.width();
    const double pad = mm(1.8);
    const double rowPad = mm(1.3);
    // The vertical position grows downward as each part of the sheet is placed.
    double y = 0;

    // Without a painter these helpers draw nothing, so a measuring pass only advances y and makes
    // the same layout decisions.
    auto text = [&](const QRectF& box, const QFont& font, const QColor& color, int flags,
                    const QString& shown) {
        if (!painter) return;
        painter->setFont(font);
        painter->setPen(color);
        painter->drawText(box, flags | Qt::TextSingleLine, shown);
    };
    auto elided = [&](const QFont& font, const QString& shown, double room) {
        return metrics(font).elidedText(shown, Qt::ElideRight, std::max(room, 0.0));
    };
    auto rule = [&](double x1, double y1, double x2, double y2, const QColor& color,
                    double thickness) {
        if (!painter) return;
        // Flat caps end each rule exactly at its end points instead of past them.
        painter->setPen(QPen(color, mm(thickness), Qt::SolidLine, Qt::FlatCap));
        painter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
    };
    auto fill = [&](const QRectF& box, const QColor& color) {
        if (painter) painter->fillRect(box, color);
    };

    // The shop's line, then the configuration's caption with the date and time beside it.
    const double shopHeight = lineHeight(m_fonts.shop);
    text(QRectF(0, y, width, shopHeight), m_fonts.shop, kInk, Qt::AlignCenter,
         elided(m_fonts.shop, oneLine(m_quote.shopLine), width));
    y += shopHeight + mm(1.5);
    rule(0, y, width, y, kFrame, 0.5);
    y += mm(3);
    const QString dateTime = oneLine(m_quote.dateTime);
    // The date takes at most half the width. The caption gets the rest, less a 4 mm gap.
    const double dateWidth = std::min(widthOf(m_fonts.small, dateTime), width / 2);
    const double captionHeight = lineHeight(m_fonts.caption);
    text(QRectF(0, y, width - dateWidth - mm(4), captionHeight), m_fonts.caption, kInk,
         Qt::AlignLeft | Qt::AlignVCenter,
         elided(m_fonts.caption, oneLine(m_quote.caption), width - dateWidth - mm(4)));
    text(QRectF(width - dateWidth, y, dateWidth, captionHeight), m_fonts.small, kGrey,
         Qt::AlignRight | Qt::AlignVCenter, elided(m_fonts.small, dateTime, dateWidth));
    y += captionHeight + mm(3);

    // The table: category, name, price; the prices right-aligned in the last column.
    const QString headers[3] = {QStringLiteral("配件"), QStringLiteral("型号"),
                                QStringLiteral("价格")};
    const QString totalWord = QStringLiteral("合计");
    // Each column starts as wide as its widest header or content.
    double categoryWidth = widthOf(m_fonts.header, headers[0]);
    // The price column must also hold the total, which uses the larger total font.
    double priceWidth = std::max(widthOf(m_fonts.header, headers[2]),
                                 widthOf(m_fonts.total, oneLine(m_quote.total)));
    for (const QuoteRow& row : m_quote.rows) {
        categoryWidth = std::max(categoryWidth, widthOf(m_fonts.body, oneLine(row.category)));
        priceWidth = std::max(priceWidth, widthOf(m_fonts.body, oneLine(row.price)));
    }
    // Padding is added, then the width is clamped. On A5, with 120 mm inside the margins, the
    // category column lies between 16 and 30 mm and the price column between 20 and 36 mm, which
    // leaves the name column at least 54 mm.
    categoryWidth = std::clamp(categoryWidth + 2 * pad, mm(16), width * 0.25);
    priceWidth = std::clamp(priceWidth + 2 * pad, mm(20), width * 0.3);
    const double nameLeft = categoryWidth;
    const double priceLeft = width - priceWidth;
    const double tableTop = y;

    const double headerHeight = lineHeight(m_fonts.header) + 2 * rowPad;
    fill(QRectF(0, y, width, headerHeight), kHeaderFill);
    const int leftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
    const int rightMiddle = Qt::AlignRight | Qt::AlignVCenter;
    text(QRectF(pad, y, categoryWidth - 2 * pad, headerHeight), m_fonts.header, kGrey, leftMiddle,
         headers[0]);
    text(QRectF(nameLeft + pad, y, priceLeft - nameLeft - 2 * pad, headerHeight), m_fonts.header,
         kGrey, leftMiddle, headers[1]);
    text(QRectF(priceLeft + pad, y, priceWidth - 2 * pad, headerHeight), m_fonts.header, kGrey,
         rightMiddle, headers[2]);
    y += headerHeight;

    const double bodyLine = lineHeight(m_fonts.body);
    const double nameWidth = priceLeft - nameLeft - 2 * pad;
    for (const QuoteRow& row : m_quote.rows) {
        rule(0, y, width, y, kRule, 0.2);
        // The row is as tall as its name: a name of two lines gives 2 × bodyLine + 2 × rowPad.
        const QStringList name = lines(oneLine(row.name), m_fonts.body, nameWidth, kNameLines);
        const double height = double(name.size()) * bodyLine + 2 * rowPad;
        // A name of several lines: the category and the price stand on its first line.
        const double firstLine = y + rowPad;
        text(QRectF(pad, firstLine, categoryWidth - 2 * pad, bodyLine), m_fonts.body, kInk,
             leftMiddle, elided(m_fonts.body, oneLine(row.category), categoryWidth - 2 * pad));
        for (int i = 0; i < int(name.size()); ++i)
            text(QRectF(nameLeft + pad, firstLine + i * bodyLine, nameWidth, bodyLine),
                 m_fonts.body, kInk, leftMiddle, name[i]);
        text(QRectF(priceLeft + pad, firstLine, priceWidth - 2 * pad, bodyLine), m_fonts.body, kInk,
             rightMiddle, elided(m_fonts.body, oneLine(row.price), priceWidth - 2 * pad));
        y += height;
    }

    const double totalHeight = lineHeight(m_fonts.total) + 2 * rowPad;
    fill(QRectF(0, y, width, totalHeight), kTotalFill);
    // The line above the total uses the frame colour and a heavier stroke than the row rules.
    rule(0, y, width, y, kFrame, 0.3);
    text(QRectF(nameLeft + pad, y, nameWidth, totalHeight), m_fonts.body, kInk, rightMiddle,
         totalWord);
    text(QRectF(priceLeft + pad, y, priceWidth - 2 * pad, totalHeight), m_fonts.total, kInk,
         rightMiddle, elided(m_fonts.total, oneLine(m_quote.total), priceWidth - 2 * pad));
    y += totalHeight;
    // The name and price divider stops above the total row, so the total's word can stand
    // right-aligned in the open name column; the price divider runs to the bottom.
    rule(nameLeft, tableTop, nameLeft, y - totalHeight, kRule, 0.2);
    rule(priceLeft, tableTop, priceLeft, y, kRule, 0.2);
    // The frame is drawn last, so it lies over the fills and row rules at the table's edge.
    if (painter) {
        painter->setPen(QPen(kFrame, mm(0.3)));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(0, tableTop, width, y - tableTop));
    }

    // The remarks, with the case picture at their right.
    const QString remarks = paragraphs(m_quote.remarks);
    const QImage& picture = m_quote.casePicture;
    // With neither remarks nor a picture the sheet ends at the table.
    if (remarks.isEmpty() && picture.isNull()) return y;
    y += mm(5);
    QSizeF pictureSize;
    if (!picture.isNull()) {
        // Fitted into a 38 mm square, keeping its shape: a 400 × 300 picture becomes 38 × 28.5 mm.
        pictureSize = QSizeF(picture.size()).scaled(QSizeF(mm(38), mm(38)), Qt::KeepAspectRatio);
        if (painter) {
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            const QRectF place(QPointF(width - pictureSize.width(), y), pictureSize);
            painter->drawImage(place, picture);
            painter->setPen(QPen(kRule, mm(0.2)));
            painter->drawRect(place);
        }
    }
    // The remarks leave the picture's width plus a 5 mm gap free at the right.
    const double remarksWidth = pictureSize.isEmpty() ? width : width - pictureSize.width() - mm(5);
    double remarksHeight = 0;
    if (!remarks.isEmpty()) {
        const double labelHeight = lineHeight(m_fonts.header);
        text(QRectF(0, y, remarksWidth, labelHeight), m_fonts.header, kGrey, leftMiddle,
             QStringLiteral("备注"));
        const double top = y + labelHeight + mm(1);
        // The remarks get as many whole lines as are left below them, and at least one. When
        // measuring, the area is 1e12 units tall, so the count is clamped to int's range and the
        // remarks are never cut, which gives the natural height.
        const int room = int(std::clamp((area.height() - top) / bodyLine, 1.0, double(INT_MAX)));
        const QStringList shown = lines(remarks, m_fonts.body, remarksWidth, room);
        for (int i = 0; i < int(shown.size()); ++i)
            text(QRectF(0, top + i * bodyLine, remarksWidth, bodyLine), m_fonts.body, kInk,
                 leftMiddle, shown[i]);
        remarksHeight = labelHeight + mm(1) + double(shown.size()) * bodyLine;
    }
    // The sheet ends below the taller of the remarks and the picture.
    return y + std::max(remarksHeight, pictureSize.height());
}

QPageLayout layoutOn(QPageSize::PageSizeId size) {
    return QPageLayout(QPageSize(size), QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                       QPageLayout::Millimeter);
}

}  // namespace

QString clipboardText(const Quote& quote) {
    QString text;
    for (const QuoteRow& row : quote.rows)
        text +=
            oneLine(row.category) + u'\t' + oneLine(row.name) + u'\t' + oneLine(row.price) + u'\n';
    // Two tabs put the total in the price column.
    text += QStringLiteral("合计\t\t") + oneLine(quote.total) + u'\n';
    // The remarks go through oneLine as well, so they stay on a single clipboard line.
    text += QStringLiteral("备注\t") + oneLine(quote.remarks) + u'\n';
    return text;
}

QPageLayout sheetPageLayout(const Quote& quote) {
    const QPageLayout a5 = layoutOn(QPageSize::A5);
    // The buffer is never opened or painted on; the writer only supplies the A5 paintable size and
    // the device metrics.
    QBuffer nowhere;
    QPdfWriter measure(&nowhere);
    measure.setResolution(kPdfResolution);
    measure.setPageLayout(a5);
    const double height = Sheet(quote, measure).naturalHeight(measure.width());
    // The writer's width and height are the area inside the margins; a sheet taller than the A5
    // area gets A4.
    return height <= measure.height() ? a5 : layoutOn(QPageSize::A4);
}

bool paintSheet(QPagedPaintDevice& device, const Quote& quote) {
    QPainter painter;
    // When the device cannot be painted on, nothing is drawn and false comes back.
    if (!painter.begin(&device)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    Sheet(quote, device).paint(painter, QSizeF(device.width(), device.height()));
    // The result of ending the painter is the result of painting.
    return painter.end();
}

QByteArray sheetPdf(const Quote& quote) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        // The same A5 or A4 choice that printing makes.
        writer.setPageLayout(sheetPageLayout(quote));
        writer.setTitle(oneLine(quote.caption));
        writer.setCreator(QStringLiteral("配置清单"));
        paintSheet(writer, quote);
    }
    return pdf;
}

}  // namespace quotation
