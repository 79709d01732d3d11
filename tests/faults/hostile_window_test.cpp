// The real window, started up as the program starts, on the hostile catalogue: it shows what the
// handlers say for every awkward row, never crashes or hangs, leaves no record set behind and
// leaves the catalogue as it was.
#include <gtest/gtest.h>

#include <memory>

#include "controls/gbk_text.h"
#include "controls/picture_box.h"
#include "tests/faults/counter.h"
#include "tests/faults/hostile_catalogue.h"
#include "tests/faults/hostile_pictures.h"

namespace {

using faults::category;
using faults::Counter;
using faults::Screen;
using faults::Text;
using runtime::gbk;

Text g(const char8_t* text) {
    return gbk(text);
}

class HostileCounter : public testing::Test {
  protected:
    static constexpr char kHost[] = PEIZHI_TEST_DB_HOSTILE_HOST;

    void SetUp() override {
        m_before = faults::catalogueChecksums(kHost);
        counter = std::make_unique<Counter>(kHost);
        ASSERT_TRUE(counter->windowOpen());
    }

    void TearDown() override {
        counter.reset();
        EXPECT_EQ(catalogue::liveRecordSetCount(), 0u) << "record sets left behind";
        EXPECT_EQ(faults::catalogueChecksums(kHost), m_before) << "the catalogue changed";
    }

    // The rows as (part, price); every part shown, no list shown, captions as after a refresh.
    static void setRows(Screen& screen, const std::vector<std::pair<Text, Text>>& rows) {
        screen.rows.clear();
        for (std::size_t i = 0; i < rows.size(); ++i)
            screen.rows.push_back(
                {rows[i].first, rows[i].second, quotation::categories()[i].caption, true, false});
    }

    // The office preset's first row, as start-up leaves the window.
    static Screen officeFirstRow() {
        Screen screen;
        setRows(screen, {{faults::quotedName(), "999"},
                         {"\x81\x5C", "4"},
                         {g(u8"正常主板"), "499"},
                         {faults::manyPartsName(faults::kManyParts), "100000"},
                         {g(u8"RTX'4060/鲁大师12万"), "2399"},
                         {g(u8"不存在的显示器"), ""},
                         {g(u8"西数 1TB/鲁大师:5"), "299"},
                         {g(u8"二十兆 bmp"), "1"},
                         {g(u8"长城's"), g(u8"１２")}});
        screen.total = "104213";
        screen.remarks = g(u8"备注 'quotes' \\ 和 誠");
        screen.configuration = g(u8"办公配置A1");
        screen.presetButtons = {g(u8"图形(2)"), g(u8"办公(3)"), g(u8"游戏(10)"), g(u8"特价")};
        screen.picture = faults::twentyMegabyteBmp();
        screen.scrollMaximum = 3;
        return screen;
    }

    std::unique_ptr<Counter> counter;

  private:
    std::vector<std::pair<std::string, std::string>> m_before;
};

TEST_F(HostileCounter, StartsUpShowingTheOfficePresetsFirstRow) {
    EXPECT_EQ(counter->screen(), officeFirstRow());
    const QImage shown = counter->control<controls::PictureBox>("图片框机箱图片").shownImage();
    EXPECT_EQ(shown.size(), QSize(2560, 2048));
}

// A row of NULLs empties everything; a row of benchmark notes, a zero byte and 64 KB of remarks
// shows them as the refresh reads them; browsing back shows the first row again.
TEST_F(HostileCounter, BrowsesOverARowOfNullsAndARowOfNotes) {
    const Screen start = counter->screen();

    counter->browseRight();
    Screen nulls = officeFirstRow();
    setRows(nulls, std::vector<std::pair<Text, Text>>(9));
    nulls.total = "0";
    nulls.remarks = "";
    nulls.configuration = g(u8"办公配置");
    nulls.picture = {};
    nulls.scrollMaximum = 2;
    nulls.scrollPosition = 1;
    EXPECT_EQ(counter->screen(), nulls);

    counter->browseRight();
    Screen notes = nulls;
    setRows(notes, {{faults::fiveCName() + g(u8"/鲁大师:12345"), "777"},
                    {g(u8"乗/鲁大师"), ""},
                    {"", ""},
                    {faults::manyPartsName(1), "1"},
                    {g(u8"/鲁大师"), ""},  // looked up whole: no such card
                    {"", ""},
                    {faults::backslashName(), "300"},
                    {g(u8"千帧 gif"), "1"},
                    {g(u8"零"), ""}});
    notes.total = "1079";
    notes.remarks = faults::longName();
    notes.configuration = g(u8"办公配置A3");
    notes.picture = faults::thousandFrameGif();
    notes.scrollPosition = 2;
    EXPECT_EQ(counter->screen(), notes);
    EXPECT_TRUE(counter->control<controls::PictureBox>("图片框机箱图片").isAnimated());

    counter->browseLeft();
    counter->browseLeft();
    Screen again = start;
    again.scrollMaximum = 2;
    EXPECT_EQ(counter->screen(), again);
}

// An empty preset empties the parts and the remarks and keeps the prices; a preset without bz
// shows the power supply's cell as its remarks.
TEST_F(HostileCounter, AnEmptyPresetThenOneWithoutRemarks) {
    counter->click("按钮特价");
    Screen empty = officeFirstRow();
    for (Screen::Row& row : empty.rows) row.part.clear();
    empty.remarks = "";
    empty.configuration = g(u8"特价配置");
    empty.scrollMaximum = 0;
    EXPECT_EQ(counter->screen(), empty);

    counter->click("按钮图形");
    Screen graphics = officeFirstRow();
    setRows(graphics, {{g(u8"i7 小数"), "1299.50"},
                       {g(u8"乗"), "4"},
                       {g(u8"正常主板"), "499"},
                       {faults::manyPartsName(2), "2"},
                       {g(u8"全角分/鲁大师１２３４５６"), g(u8"１５００")},
                       {"", ""},
                       {g(u8"西数 1TB"), "299"},
                       {faults::caseWithoutPicture(), "1"},
                       {g(u8"航嘉 500W"), "199"}});
    graphics.total = "3803";
    graphics.remarks = g(u8"航嘉 500W");
    graphics.configuration = g(u8"图形配置T1");
    graphics.picture = {};
    graphics.scrollMaximum = 2;
    EXPECT_EQ(counter->screen(), graphics);
}

struct Pick {
    int entry;
    Text part;   // in the edit box afterwards
    Text price;  // in the price label
    const char* total;
};

// Picks every entry of a row's list; the rest of the screen stays as start-up left it.
void pickEach(Counter& counter, const quotation::Category& row, const Screen& start,
              const std::vector<Pick>& picks) {
    const std::size_t at = std::size_t(&row - quotation::categories().data());
    for (const Pick& pick : picks) {
        ASSERT_FALSE(counter.openList(row).empty()) << row.table;
        counter.pick(row, pick.entry);
        Screen expected = start;
        expected.rows[at].part = pick.part;
        expected.rows[at].price = pick.price;
        expected.total = pick.total;
        EXPECT_EQ(counter.screen(), expected) << row.table << " entry " << pick.entry;
    }
}

// Quotes, backslashes, second bytes of 0x5C, 64 KB, a zero byte, NULL, prices that are no
// numbers or full-width: listed once each, and each priced by its own row.
TEST_F(HostileCounter, ListsAndPricesEveryAwkwardName) {
    const Screen start = counter->screen();
    const auto& cpu = category("cpu");
    std::vector<QString> expected{QString()};
    for (const auto& row : faults::cpuRows())
        expected.push_back(controls::fromGbk(row.name.substr(0, row.name.find('\0'))));
    expected.pop_back();  // the same part twice is listed once
    EXPECT_EQ(counter->openList(cpu), expected);

    pickEach(*counter, cpu, start,
             {{1, faults::quotedName(), "999", "104213"},
              {2, faults::backslashName(), "888", "104102"},
              {3, faults::fiveCName(), "777", "103991"},
              {4, faults::longName(), "1234", "104448"},
              {5, g(u8"零"), "", "103214"},  // the name was cut at its zero byte
              {7, g(u8"i3 面议"), g(u8"面议"), "103214"},
              {8, g(u8"i5 全角"), g(u8"１２９９"), "104513"},
              {9, g(u8"i7 小数"), "1299.50", "104513"},
              {10, "x' OR '1'='1", "66", "103280"}});
}

// The empty first entry and a NULL name both empty the row: both controls hidden, no price.
TEST_F(HostileCounter, EmptyEntriesEmptyTheRow) {
    Screen emptied = counter->screen();
    emptied.rows[0].partShown = false;
    emptied.rows[0].price = "";
    emptied.total = "103214";
    for (int entry : {0, 6}) {
        counter->openList(category("cpu"));
        counter->pick(category("cpu"), entry);
        EXPECT_EQ(counter->screen(), emptied) << "entry " << entry;
    }
}

// Names that are no GBK at all come back from the list byte for byte and find their price.
TEST_F(HostileCounter, NamesThatAreNoGbkKeepTheirBytes) {
    const Screen start = counter->screen();
    const auto rows = faults::srqRows();
    EXPECT_EQ(counter->openList(category("srq")).size(), rows.size() + 1);
    std::vector<Pick> picks;
    const char* totals[] = {"104210", "104211", "104212", "104213", "104215", "104209"};
    for (std::size_t i = 0; i < rows.size(); ++i)
        picks.push_back({int(i) + 1, rows[i].name, rows[i].price, totals[i]});
    pickEach(*counter, category("srq"), start, picks);
}

TEST_F(HostileCounter, AHundredThousandPartsInOneList) {
    const Screen start = counter->screen();
    EXPECT_EQ(counter->openList(category("nc")).size(), std::size_t(faults::kManyParts) + 1);
    pickEach(*counter, category("nc"), start,
             {{1, faults::manyPartsName(1), "1", "4214"},
              {faults::kManyParts, faults::manyPartsName(faults::kManyParts), "100000", "104213"}});
}

TEST_F(HostileCounter, AnEmptyCategoryOpensNoList) {
    const Screen start = counter->screen();
    EXPECT_TRUE(counter->openList(category("xsq")).empty());
    EXPECT_EQ(counter->screen(), start);
}

// Every hostile case picture in turn, through the game preset's rows.
TEST_F(HostileCounter, ShowsEachHostileCasePictureInTurn) {
    counter->click("按钮游戏");
    const auto& box = counter->control<controls::PictureBox>("图片框机箱图片");
    const auto& pictures = faults::hostilePictures();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (i > 0) counter->browseRight();
        const Screen screen = counter->screen();
        EXPECT_EQ(screen.configuration, g(u8"游戏配置P") + std::to_string(i + 1));
        EXPECT_EQ(screen.rows[7].price, "1");
        EXPECT_EQ(screen.total, "1");
        EXPECT_TRUE(screen.picture == pictures[i].bytes) << pictures[i].name;
        if (pictures[i].shows) {
            EXPECT_EQ(box.hasPicture(), *pictures[i].shows) << pictures[i].name;
        }
    }
}

}  // namespace
