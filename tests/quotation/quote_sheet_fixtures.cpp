/*
 * Builds the known quote that the sheet tests compare against: GBK texts for nine rows, a total,
 * remarks and a drawn case picture. Runs poppler's command-line tools on produced PDFs, returning
 * what they print. keepQtSettingsInTheBuildFolder only sets an environment variable, so it takes
 * effect only for Qt code that reads the variable afterwards.
 */
#include "quote_sheet_fixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QProcess>

#include "controls/gbk_text.h"

namespace quotationtest {

namespace {

// A red rounded case on a white 120×160 image; the colour 210, 30, 30 passes the page test's check
// of red above 180 with green and blue below 80.
QImage redCase() {
    QImage picture(120, 160, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setBrush(QColor(210, 30, 30));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRect(20, 10, 80, 140), 8, 8);
    return picture;
}

}  // namespace

quotation::Quote knownQuote() {
    quotation::Quote quote;
    quote.shopLine = gbk(u8"XX市XXXX科技");
    quote.dateTime = gbk(u8"2026年01月02日 09:05");
    quote.caption = gbk(u8"办公配置A款·商务");
    // The nine prices add up to the 4651 set as the total.
    quote.rows = {{
        {gbk(u8"处理器"), gbk(u8"英特尔 酷睿 i5-12400F 盒装"), "749"},
        {gbk(u8"散热器"), gbk(u8"九州风神 玄冰400 V5"), "89"},
        {gbk(u8"主  板"), gbk(u8"华硕 PRIME B760M-K D4"), "699"},
        {gbk(u8"内  存"), gbk(u8"金士顿 FURY Beast DDR4 16GB"), "269"},
        {gbk(u8"硬  盘"), gbk(u8"西部数据 SN770 1TB NVMe"), "449"},
        {gbk(u8"电  源"), gbk(u8"航嘉 MVP K650 金牌"), "349"},
        {gbk(u8"机  箱"), gbk(u8"航嘉 GX760 黑色"), "249"},
        {gbk(u8"显  卡"), gbk(u8"影驰 GeForce RTX 3050 6G/鲁大师215000"), "1199"},
        {gbk(u8"显示器"), gbk(u8"戴尔 SE2425H 23.8英寸"), "599"},
    }};
    quote.total = "4651";
    quote.remarks = gbk(u8"双屏办公，财务软件、表格流畅");
    quote.casePicture = redCase();
    return quote;
}

QString text(const runtime::Text& gbkText) {
    return controls::fromGbk(gbkText);
}

void writeBytes(const QString& file, const QByteArray& bytes) {
    QFile out(file);
    // ASSERT in a void function returns early, so a failed open skips the write.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
    ASSERT_EQ(out.write(bytes), bytes.size());
}

void keepQtSettingsInTheBuildFolder() {
    // QT_SETTINGS_FOLDER is a macro defined by the build.
    qputenv("XDG_CONFIG_HOME", QT_SETTINGS_FOLDER);
}

QString poppler(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // 120000 ms is two minutes. EXPECT rather than ASSERT lets the function go on to return
    // whatever output the tool produced, even when it fails.
    EXPECT_TRUE(process.waitForFinished(120000)) << tool.toStdString() << " did not finish";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString& file) {
    // The output file "-" sends the text to standard output, which poppler returns.
    return poppler(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                    file, QStringLiteral("-")});
}

}  // namespace quotationtest
