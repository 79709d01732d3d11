/*
 * Tests textBetween and textBefore on GBK bytes made from UTF-8 literals with gbk. textBetween
 * takes the text after the first left delimiter found from start up to the next right delimiter
 * after it, and gives "" when either is missing. The delimiter "#引号" matches a double-quote
 * character. textBefore gives "" when no delimiter is found.
 */
#include <gtest/gtest.h>

#include "runtime/text_between.h"

namespace {

using runtime::gbk;
using runtime::textBefore;
using runtime::textBetween;

TEST(TextBetween, TakesThePartBetweenTheFirstLeftAndTheNextRightDelimiter) {
    struct Case {
        std::u8string_view text, left, right;
        int start;
        std::u8string_view between;
    };
    // In "a:b/c:d" the earlier ":" is skipped because it comes before "/", so the result is "c".
    const Case cases[] = {
        {u8"X/鲁大师:2650000", u8"/", u8":", 0, u8"鲁大师"},
        {u8"a:b/c:d", u8"/", u8":", 0, u8"c"},  // the right delimiter after the left one
        {u8"Y/Z", u8"/", u8":", 0, u8""},
        {u8"Y:Z", u8"/", u8":", 0, u8""},
        {u8"X/:", u8"/", u8":", 0, u8""},
        {u8"a/b:c/d:e", u8"/", u8":", 5, u8"d"},
        {u8"say \"hi\" now", u8"#引号", u8"#引号", 0, u8"hi"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textBetween(gbk(c.text), gbk(c.left), gbk(c.right), c.start), gbk(c.between));
}

TEST(TextBefore, TakesThePartBeforeTheFirstDelimiter) {
    EXPECT_EQ(textBefore(gbk(u8"X 盒装/鲁大师:780000"), "/"), gbk(u8"X 盒装"));
    EXPECT_EQ(textBefore("/x", "/"), "");
    EXPECT_EQ(textBefore("x", "/"), "");
    EXPECT_EQ(textBefore("a/b/c", "/", 3), "a/b");
}

}  // namespace
