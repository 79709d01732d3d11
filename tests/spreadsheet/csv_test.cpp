// The CSV, base64 and encodings of peizhi-catalogue's sheets on their own.
#include <gtest/gtest.h>

#include "catalogue/spreadsheet/csv.h"

namespace {

using namespace catalogue::spreadsheet;

// Each cell is written with appendCell and the whole line is parsed back. The line is repeated, so
// the second record checks that parsing resumes correctly after the quoted line breaks and the
// trailing CRLF of the first.
TEST(SheetCsv, CellsComeBackAsTheyWentInWhateverTheyHold) {
    // The cells cover the cases a writer must handle: an empty cell, the separator, a quote, CRLF
    // and bare LF inside a cell, surrounding spaces, the text \N, a lone quote, Chinese text with
    // a comma, and lone or trailing CR.
    const std::vector<std::string> cells = {
        "",         "plain", "a,b", "say \"hi\"", "two\r\nlines", "one\nline",
        " padded ", "\\N",   "\"",  "价格,待定",  "\r",           "x\r"};
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += ',';
        appendCell(line, cells[i]);
    }
    line += "\r\n";
    const ParsedCsv parsed = parseCsv(line + line);
    ASSERT_FALSE(parsed.error);
    ASSERT_EQ(parsed.records.size(), 2u);
    ASSERT_EQ(parsed.records[0].cells.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(parsed.records[0].cells[i].text, cells[i]) << i;
        // appendCell must write the text \N so that it reads back as text, since a bare \N parses
        // as null.
        EXPECT_FALSE(parsed.records[0].cells[i].isNull()) << i;
    }
    EXPECT_EQ(parsed.records[0].line, 1u);
    EXPECT_EQ(parsed.records[1].line, 4u);  // two cells hold a line break
}

TEST(SheetCsv, NullIsAnUnquotedBackslashN) {
    // The four cells are: \N bare, \N quoted, nothing, and an empty quoted pair. Only the first is
    // null; the last two both come back as empty text.
    const ParsedCsv parsed = parseCsv("\\N,\"\\N\",,\"\"\n");
    ASSERT_EQ(parsed.records.size(), 1u);
    const auto& cells = parsed.records[0].cells;
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_TRUE(cells[0].isNull());
    EXPECT_FALSE(cells[1].isNull());
    EXPECT_FALSE(cells[2].isNull());
    EXPECT_EQ(cells[2].text, "");
    EXPECT_EQ(cells[3].text, "");
}

TEST(SheetCsv, BrokenQuotingNamesItsLineAndCell) {
    struct Case {
        const char* text;
        std::size_t line;
        std::size_t column;
    } cases[] = {{"a,b\nc,\"never closed\n", 2, 2}, {"a,\"b\"x,c\n", 1, 2}};
    for (const Case& c : cases) {
        const ParsedCsv parsed = parseCsv(c.text);
        ASSERT_TRUE(parsed.error) << c.text;
        EXPECT_EQ(parsed.error->line, c.line) << c.text;
        EXPECT_EQ(parsed.error->column, c.column) << c.text;
    }
}

TEST(SheetCsv, Base64BothWaysAndRefusals) {
    // Sizes 0 to 69 reach every remainder of division by three, so every form of padding is
    // encoded. The cast keeps the low byte of i * 37 + 5, so a wide range of byte values appears.
    for (std::size_t size = 0; size < 70; ++size) {
        ByteSet bytes(size);
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 37 + 5);
        const auto back = fromBase64(toBase64(bytes));
        ASSERT_TRUE(back) << size;
        EXPECT_EQ(*back, bytes) << size;
    }
    EXPECT_EQ(toBase64(ByteSet{'M', 'a', 'n'}), "TWFu");
    // The refusals are: characters outside the alphabet, a lone character, padding before the last
    // character, too much padding, and a quote.
    for (const char* bad : {"@@@@", "T", "TW=u", "TWFu===", "TWFu\"x"})
        EXPECT_FALSE(fromBase64(bad)) << bad;
}

TEST(SheetCsv, GbkAndUtf8) {
    // 0x81 0x5C: a GBK character whose second byte is the backslash.
    const std::string trail = "\x81\x5C";
    const auto asUtf8 = gbkToUtf8(trail);
    ASSERT_TRUE(asUtf8);
    // The trail byte 0x5C must stay part of the character in both directions, so the same two
    // bytes come back.
    EXPECT_EQ(utf8ToGbk(*asUtf8), trail);
    EXPECT_EQ(utf8ToGbk("处理器"), std::optional<std::string>("\xB4\xA6\xC0\xED\xC6\xF7"));
    EXPECT_FALSE(utf8ToGbk("机箱😀"));
    // The first character with no GBK form is returned as UTF-8 text, and whatever follows it is
    // ignored.
    EXPECT_EQ(firstCharacterWithoutGbk("机箱😀x"), "😀");
    EXPECT_FALSE(gbkToUtf8("\xFF\xFF"));
    // The offset is in bytes: "ok" takes two, so the first GBK byte, 0xB4, is at 2.
    EXPECT_EQ(firstNonUtf8("ok\xB4\xA6"), std::optional<std::size_t>(2));
    EXPECT_FALSE(firstNonUtf8("处理器"));
}

}  // namespace
