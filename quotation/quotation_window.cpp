#include "quotation/quotation_window.h"

#include <algorithm>
#include <numeric>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/edit_box.h"
#include "controls/group_box.h"
#include "controls/h_scroll_bar.h"
#include "controls/label.h"
#include "controls/message_box.h"
#include "controls/picture_box.h"
#include "controls/super_button.h"
#include "controls/timer_control.h"
#include "controls/transparent_label.h"
#include "quotation/quote_actions.h"
#include "ui_quotation.h"

namespace quotation {

namespace {

constexpr int kClockPeriod = 1;  // milliseconds

// Only the first three rows (processor, cooler, motherboard) fill their list again as it drops
// down.
constexpr std::size_t kRowsFilledAgainAsTheyDrop = 3;

}  // namespace

QuotationWindow::QuotationWindow(QuotationState& state, TimeSource now, QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::QuotationWindow>()),
      quotation_(state, *this),
      now_(std::move(now)) {
    ui_->setupUi(this);
    const Ui::QuotationWindow& ui = *ui_;
    // In the order of categories().
    rows_ = {{
        {ui.按钮处理器, ui.组合框cpu, ui.编辑框cpu, ui.标签cpu价格},
        {ui.按钮散热器, ui.组合框散热器, ui.编辑框散热器, ui.标签散热器价格},
        {ui.按钮主板, ui.组合框主板, ui.编辑框主板, ui.标签主板价格},
        {ui.按钮内存, ui.组合框内存, ui.编辑框内存, ui.标签内存价格},
        {ui.按钮显卡, ui.组合框显卡, ui.编辑框显卡, ui.标签显卡价格},
        {ui.按钮显示器, ui.组合框显示器, ui.编辑框显示器, ui.标签显示器价格},
        {ui.按钮硬盘, ui.组合框硬盘, ui.编辑框硬盘, ui.标签硬盘价格},
        {ui.按钮机箱, ui.组合框机箱, ui.编辑框机箱, ui.标签机箱价格},
        {ui.按钮电源, ui.组合框电源, ui.编辑框电源, ui.标签电源价格},
    }};
    presetButtons_ = {ui.按钮图形, ui.按钮办公, ui.按钮游戏, ui.按钮特价};  // as presets()
    clockLabels_ = {ui.标签时间年, ui.标签时间月, ui.标签时间日,
                    ui.标签时间时, ui.标签时间分, ui.标签时间秒};
    // The units that follow the year, the month and the day on the clock strip.
    dateUnits_ = {ui.标签时间1, ui.标签时间3, ui.标签时间2};
    std::iota(shownOrder_.begin(), shownOrder_.end(), std::size_t(0));
    std::ranges::stable_sort(shownOrder_, {},
                             [this](std::size_t row) { return rows_[row].button->y(); });
    connectEvents();
    // Print, save and copy the quote the window shows.
    new QuoteActions(*this, [this] { return shownQuote(); });
}

QuotationWindow::~QuotationWindow() = default;

void QuotationWindow::connectEvents() {
    for (std::size_t i = 0; i < kPresetCount; ++i)
        connect(presetButtons_[i], &QAbstractButton::clicked, this,
                [this, i] { presetClicked(i); });
    connect(ui_->横向滚动条, &controls::HScrollBar::positionChanged, this,
            &QuotationWindow::scrollBarMoved);
    connect(ui_->时钟1, &controls::TimerControl::tick, this, &QuotationWindow::clockTicked);
    connect(ui_->按钮下单, &QAbstractButton::clicked, this, &QuotationWindow::orderClicked);
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const CategoryRow& row = rows_[i];
        connect(row.button, &QAbstractButton::clicked, this, [this, i] { categoryClicked(i); });
        connect(row.comboBox, &controls::ComboBox::listItemSelected, this,
                [this, i] { partPicked(i); });
    }
    for (std::size_t i = 0; i < kRowsFilledAgainAsTheyDrop; ++i)
        connect(rows_[i].comboBox, &controls::ComboBox::listAboutToDropDown, this,
                [this, i] { partListAboutToDropDown(i); });
}

// The quotation loads the four presets one after the other, and only the last one's texts are
// ever seen: each control is written once, from what the quotation holds at the end, instead of
// laying out every name of every preset. The window is shown only after this handler.
void QuotationWindow::initialise() {
    ui_->时钟1->setPeriod(kClockPeriod);
    quotation_.initialise();
    showQuotation();
}

void QuotationWindow::showQuotation() {
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const Row& row = quotation_.row(i);
        const CategoryRow& shown = rows_[i];
        shown.editBox->setGbkContent(row.name);
        shown.button->setGbkCaption(categories()[i].caption);
        shown.priceLabel->setGbkCaption(row.price);
    }
    ui_->图片框机箱图片->setPicture(quotation_.casePicture());
    ui_->标签价格->setGbkCaption(quotation_.total());
    for (std::size_t i = 0; i < kPresetCount; ++i)
        presetButtons_[i]->setGbkCaption(quotation_.presetCaption(i));
    ui_->分组框配置单->setGbkCaption(quotation_.configurationCaption());
    ui_->标签备注->setGbkCaption(quotation_.remarks());
    ui_->横向滚动条->setMinimumBound(quotation_.presetMinimum());
    ui_->横向滚动条->setMaximumBound(quotation_.presetMaximum());
    ui_->横向滚动条->setPosition(quotation_.presetPosition());
    showing_ = true;
    for (std::size_t i = 0; i < kRowCount; ++i) showRowState(i, quotation_.row(i).state);
}

Quote QuotationWindow::shownQuote() const {
    Quote quote;
    quote.shopLine = ui_->透明标签1->gbkCaption();
    const auto field = [this](std::size_t i) { return clockLabels_[i]->gbkCaption(); };
    quote.dateTime = field(0) + dateUnits_[0]->gbkCaption() + field(1) +
                     dateUnits_[1]->gbkCaption() + field(2) + dateUnits_[2]->gbkCaption() + " " +
                     field(3) + ":" + field(4);
    quote.caption = quotation_.configurationCaption();
    std::ranges::transform(shownOrder_, quote.rows.begin(), [this](std::size_t i) {
        const Row& row = quotation_.row(i);
        // Only a row that shows its part shows the part's name.
        return QuoteRow{categories()[i].caption,
                        row.state == RowState::showingPart ? row.name : runtime::Text(), row.price};
    });
    quote.total = quotation_.total();
    quote.remarks = quotation_.remarks();
    if (ui_->图片框机箱图片->hasPicture()) quote.casePicture = ui_->图片框机箱图片->shownImage();
    return quote;
}

void QuotationWindow::presetClicked(std::size_t preset) {
    quotation_.choosePreset(preset);
}

void QuotationWindow::scrollBarMoved() {
    quotation_.browsePreset(ui_->横向滚动条->position());
}

// The list drops down as a window of its own, which needs its combo box neither shown nor
// hidden; the row shows what the click leaves it with, so that it is not shown in passing and
// painted again when nothing in it has changed.
void QuotationWindow::categoryClicked(std::size_t row) {
    choosingRow_ = row;
    if (quotation_.showCategoryChoice(row, row < kRowsFilledAgainAsTheyDrop))
        rows_[row].comboBox->showList();
    quotation_.endCategoryChoice(row);
    choosingRow_.reset();
    showRowState(row, quotation_.row(row).state);
}

void QuotationWindow::partListAboutToDropDown(std::size_t row) {
    quotation_.fillPartList(row);
}

void QuotationWindow::partPicked(std::size_t row) {
    quotation_.selectPart(row, rows_[row].comboBox->text());
}

// Each field is written only when its text differs from the label's caption.
void QuotationWindow::clockTicked() {
    const std::array<runtime::Text, 6> texts = clockTexts(now_());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] != clockLabels_[i]->gbkCaption()) clockLabels_[i]->setGbkCaption(texts[i]);
    }
}

void QuotationWindow::orderClicked() {
    controls::messageBox(runtime::gbk(u8"等下个版本吧"));
}

void QuotationWindow::showName(std::size_t row, const runtime::Text& name) {
    if (showing_) rows_[row].editBox->setGbkContent(name);
}

void QuotationWindow::showPrice(std::size_t row, const runtime::Text& price) {
    if (showing_) rows_[row].priceLabel->setGbkCaption(price);
}

void QuotationWindow::showRowState(std::size_t row, RowState state) {
    if (!showing_ || row == choosingRow_) return;  // settled when the click is over
    const CategoryRow& shown = rows_[row];
    switch (state) {
        case RowState::showingPart:
            shown.editBox->show();
            shown.comboBox->hide();
            break;
        case RowState::openChoice:
            shown.comboBox->show();
            shown.editBox->hide();
            break;
        case RowState::emptied:
            shown.comboBox->hide();
            shown.editBox->hide();
            break;
    }
}

void QuotationWindow::showPartList(std::size_t row, const std::vector<runtime::Text>& names) {
    controls::ComboBox& comboBox = *rows_[row].comboBox;
    comboBox.clearItems();
    comboBox.addItem({}, 0);
    comboBox.addItems(names, 1);
}

// The same entries put in again: the list as it was, with nothing selected.
void QuotationWindow::showSamePartList(std::size_t row) {
    rows_[row].comboBox->clearSelection();
}

void QuotationWindow::showCategoryCaption(std::size_t row, const runtime::Text& caption) {
    if (showing_) rows_[row].button->setGbkCaption(caption);
}

void QuotationWindow::showTotal(const runtime::Text& total) {
    if (showing_) ui_->标签价格->setGbkCaption(total);
}

void QuotationWindow::showCasePicture(const runtime::ByteSet& picture) {
    if (showing_) ui_->图片框机箱图片->setPicture(picture);
}

void QuotationWindow::showPresetCaption(std::size_t preset, const runtime::Text& caption) {
    if (showing_) presetButtons_[preset]->setGbkCaption(caption);
}

void QuotationWindow::showConfigurationCaption(const runtime::Text& caption) {
    if (showing_) ui_->分组框配置单->setGbkCaption(caption);
}

void QuotationWindow::showRemarks(const runtime::Text& remarks) {
    if (showing_) ui_->标签备注->setGbkCaption(remarks);
}

void QuotationWindow::showPresetRange(int minimum, int maximum) {
    if (!showing_) return;
    ui_->横向滚动条->setMinimumBound(minimum);
    ui_->横向滚动条->setMaximumBound(maximum);
}

void QuotationWindow::showPresetPosition(int position) {
    if (showing_) ui_->横向滚动条->setPosition(position);
}

}  // namespace quotation
