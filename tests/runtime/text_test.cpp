// Cutting, searching, replacing and comparing GBK texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/text.h"

namespace runtime {
namespace {

// GBK bytes of the characters used below.
const std::string kChuLiQi = "\xB4\xA6\xC0\xED\xC6\xF7";  // 处理器
const std::string kLuDaShi = "\xC2\xB3\xB4\xF3\xCA\xA6";  // 鲁大师
const std::string kKao = "\x81\x40";                      // 丂: its second byte is "@"

TEST(GbkConstants, ConvertUtf8LiteralsToGbk) {
    EXPECT_EQ(gbk(u8"处理器"), kChuLiQi);
    EXPECT_EQ(gbk(u8"信息："), "\xD0\xC5\xCF\xA2\xA3\xBA");
    EXPECT_EQ(gbk(u8"i5/鲁大师:8"), "i5/" + kLuDaShi + ":8");
    EXPECT_EQ(gbk(u8""), "");
    EXPECT_EQ(gbk(u8"a😀b"), "a?b");  // GBK has no emoji
}

TEST(CutText, CountsBytesAndMayCutACharacterInTwo) {
    EXPECT_EQ(textLength(kChuLiQi), 6);
    EXPECT_EQ(textLength(""), 0);

    struct Case {
        std::string text;
        int n;
        std::string expected;
    };
    const Case leftCases[] = {
        {kChuLiQi, 3, "\xB4\xA6\xC0"}, {kChuLiQi, 0, ""},        {kChuLiQi, -1, ""},
        {kChuLiQi, 6, kChuLiQi},       {kChuLiQi, 99, kChuLiQi}, {"", 2, ""},
    };
    for (const Case& c : leftCases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(leftText(c.text, c.n), c.expected);
    }
}

TEST(CutText, MiddleTextTakesBytesFromAOneBasedStart) {
    struct Case {
        std::string text;
        int start;
        int n;
        std::string expected;
    };
    const Case cases[] = {
        {"abcdef", 5, 10, "ef"},
        {"abcdef", 2, 3, "bcd"},
        {"abcdef", 1, 6, "abcdef"},
        {"abcdef", 0, 3, ""},  // before the first byte
        {"abcdef", -4, 3, ""},
        {"abcdef", 6, 1, "f"},
        {"abcdef", 7, 1, ""},  // one past the last byte
        {"abcdef", 3, 0, ""},
        {"abcdef", 3, -2, ""},
        {"abcdef", 2, 2147483647, "bcdef"},
        {kChuLiQi, 2, 2, "\xA6\xC0"},  // half of one character and half of the next
        {"", 1, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " start " + std::to_string(c.start) + " n " + std::to_string(c.n));
        EXPECT_EQ(middleText(c.text, c.start, c.n), c.expected);
    }
}

TEST(FindText, StepsOverDoubleByteCharacters) {
    struct Case {
        std::string text;
        std::string sought;
        int start;
        bool ignoreCase;
        int expected;
    };
    const std::string priced = "i5/" + kLuDaShi + ":8";
    const Case cases[] = {
        {priced, "/", 1, false, 3},
        {priced, ":", 1, false, 10},
        {priced, "x", 1, false, -1},
        {priced, ":", 0, false, 10},  // start 0 behaves like 1
        {priced, ":", -7, false, 10},
        {priced, "8", 11, false, 11},
        {priced, "/", 4, false, -1},
        {priced, "\xB4\xF3", 1, false, 6},
        // Byte pairs that straddle two characters are not characters of the text.
        {priced, "\xB3\xB4", 1, false, -1},
        {priced, "\xF3\xCA", 1, false, -1},
        {kKao + "@", "@", 1, false, 3},
        {kKao, "@", 1, false, -1},
        // A start on the second byte of a character searches from there.
        {kChuLiQi, "\xA6\xC0", 2, false, 2},
        {kChuLiQi, "\xA6\xC0", 1, false, -1},
        // A lead byte at the very end can still be matched, but is not stepped past.
        {"ab\xB4", "\xB4", 1, false, 3},
        {"ab\xB4", "c", 1, false, -1},
        // Empty sought text and empty searched part.
        {"abc", "", 1, false, 1},
        {"abc", "", 3, false, 1},
        {"abc", "", 4, false, -1},
        {"", "", 1, false, -1},
        {"abc", "a", 4, false, -1},
        {"ab", "abc", 1, false, -1},
        // Only ASCII letters fold.
        {"xABCx", "abc", 1, true, 2},
        {"xABCx", "abc", 1, false, -1},
        {"x\xC1\x41", "\xE1\x41", 1, true, -1},
        {"[a]", "{A}", 1, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << '"' << c.text << "\" sought \"" << c.sought << "\" start " << c.start);
        EXPECT_EQ(findText(c.text, c.sought, c.start, c.ignoreCase), c.expected);
    }
}

TEST(FindText, DefaultsSearchTheWholeTextCaseSensitively) {
    EXPECT_EQ(findText("aXbx", "x"), 4);
    EXPECT_EQ(findText("aXbx", "x", 0, true), 2);
}

TEST(ReplaceText, StepsOverDoubleByteCharacters) {
    struct Case {
        std::string text;
        std::string sought;
        std::string replacement;
        int start;
        std::optional<int> count;
        bool caseSensitive;
        std::string expected;
    };
    const std::string quoteMark = "#" + std::string("\xD2\xFD\xBA\xC5");  // #引号
    const std::optional<int> all;
    const Case cases[] = {
        {"/", quoteMark, "\"", 1, all, true, "/"},
        {"a" + quoteMark + "b", quoteMark, "\"", 1, all, true, "a\"b"},
        {"a-b-c", "-", "", 1, all, true, "abc"},
        {"a-b-c", "-", "+-", 1, all, true, "a+-b+-c"},  // the replacement is not searched again
        {kKao + "@", "@", "!", 1, all, true, kKao + "!"},
        {kLuDaShi, "\xB3\xB4", "?", 1, all, true, kLuDaShi},
        {kLuDaShi, "\xB4\xF3", "?", 1, all, true, "\xC2\xB3?\xCA\xA6"},
        // A lone lead byte at the end is dropped when the scan reaches it...
        {"ab\xB4", "x", "y", 1, all, true, "ab"},
        // ...but copied with the rest when the sought text no longer fits there.
        {"ab\xB4", "xy", "z", 1, all, true, "ab\xB4"},
        {"ab\xB4", "\xB4", "c", 1, all, true, "abc"},
        // Start and count.
        {"aaa", "a", "b", 2, all, true, "abb"},
        {"aaa", "a", "b", 0, all, true, "bbb"},
        {"aaa", "a", "b", -3, all, true, "bbb"},
        {"aaa", "a", "b", 3, all, true, "aab"},
        {"aaa", "a", "b", 4, all, true, "aaa"},
        {"aaa", "a", "b", 1, 1, true, "baa"},
        {"aaa", "a", "b", 1, 2, true, "bba"},
        {"aaa", "a", "b", 1, 0, true, "aaa"},
        {"aaa", "a", "b", 1, -1, true, "bbb"},
        {"a\xB4\xA6"
         "aa",
         "a", "b", 2, 1, true,
         "a\xB4\xA6"
         "ba"},
        // Case.
        {"aAa", "a", "x", 1, all, false, "xxx"},
        {"aAa", "a", "x", 1, all, true, "xAx"},
        // Nothing to search for or in.
        {"", "a", "b", 1, all, true, ""},
        {"abc", "", "b", 1, all, true, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << '"' << c.text << "\" sought \"" << c.sought << "\" start " << c.start
                     << " count " << c.count.value_or(999));
        EXPECT_EQ(replaceText(c.text, c.sought, c.replacement, c.start, c.count, c.caseSensitive),
                  c.expected);
    }
}

TEST(ReplaceText, DefaultsRemoveEveryMatch) {
    EXPECT_EQ(replaceText("1,299,000", ","), "1299000");
}

TEST(RepeatAndJoin, BuildNewTexts) {
    EXPECT_EQ(repeatText(1, "0"), "0");
    EXPECT_EQ(repeatText(0, "0"), "");
    EXPECT_EQ(repeatText(-1, "0"), "");
    EXPECT_EQ(repeatText(3, "\xB4\xA6"), "\xB4\xA6\xB4\xA6\xB4\xA6");
    EXPECT_EQ(repeatText(5, ""), "");

    EXPECT_EQ(joinTexts({"a", "", kChuLiQi, "b"}), "a" + kChuLiQi + "b");
    EXPECT_EQ(joinTexts({"", ""}), "");
}

TEST(CompareTexts, ComparesUnsignedBytes) {
    EXPECT_EQ(compareTexts(kChuLiQi, kChuLiQi), 0);
    EXPECT_EQ(compareTexts("", ""), 0);
    EXPECT_LT(compareTexts("a", "b"), 0);
    EXPECT_GT(compareTexts("b", "a"), 0);
    EXPECT_GT(compareTexts("\xB4", "a"), 0);  // a GBK byte sorts after ASCII
    EXPECT_LT(compareTexts("a", "\xB4"), 0);
    EXPECT_LT(compareTexts("ab", "abc"), 0);
    EXPECT_GT(compareTexts("abc", "ab"), 0);
    EXPECT_NE(compareTexts("A", "a"), 0);
}

}  // namespace
}  // namespace runtime
