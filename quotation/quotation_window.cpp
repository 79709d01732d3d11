#include "quotation/quotation_window.h"

#include <QWidget>
#include <algorithm>
#include <string_view>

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
#include "windows/window_framework.h"

namespace quotation {

namespace {

constexpr int kClockPeriod = 1;  // milliseconds

// Only the first three rows (processor, cooler, motherboard) fill their list again as it drops
// down.
constexpr std::size_t kRowsFilledAgainAsTheyDrop = 3;

constexpr std::array<std::string_view, 6> kClockLabels = {"标签时间年", "标签时间月", "标签时间日",
                                                          "标签时间时", "标签时间分", "标签时间秒"};
// The units that follow the year, the month and the day on the clock strip.
constexpr std::array<std::string_view, 3> kDateUnits = {"标签时间1", "标签时间3", "标签时间2"};

// The control of that name in the loaded quotation window.
template <class Kind>
Kind* find(windows::WindowFramework& windows, std::string_view name) {
    return &windows.control<Kind>(windows::quotationWindowId,
                                  QString::fromUtf8(name.data(), qsizetype(name.size())));
}

}  // namespace

QuotationWindow::QuotationWindow(windows::WindowFramework& windows, QuotationState& state,
                                 TimeSource now)
    : QObject(&windows.window(windows::quotationWindowId)),
      scrollBar_(find<controls::HScrollBar>(windows, "横向滚动条")),
      clock_(find<controls::TimerControl>(windows, "时钟1")),
      totalLabel_(find<controls::TransparentLabel>(windows, "标签价格")),
      orderButton_(find<controls::Button>(windows, "按钮下单")),
      configurationBox_(find<controls::GroupBox>(windows, "分组框配置单")),
      remarksLabel_(find<controls::Label>(windows, "标签备注")),
      casePicture_(find<controls::PictureBox>(windows, "图片框机箱图片")),
      footerLabel_(find<controls::TransparentLabel>(windows, "透明标签1")),
      quotation_(state, *this),
      now_(std::move(now)) {
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const Category& category = categories()[i];
        rows_[i] = {find<controls::SuperButton>(windows, category.button),
                    find<controls::ComboBox>(windows, category.comboBox),
                    find<controls::EditBox>(windows, category.editBox),
                    find<controls::TransparentLabel>(windows, category.priceLabel)};
    }
    for (std::size_t i = 0; i < kPresetCount; ++i)
        presetButtons_[i] = find<controls::Button>(windows, presets()[i].button);
    for (std::size_t i = 0; i < kClockLabels.size(); ++i)
        clockLabels_[i] = find<controls::TransparentLabel>(windows, kClockLabels[i]);
    for (std::size_t i = 0; i < kDateUnits.size(); ++i)
        dateUnits_[i] = find<controls::TransparentLabel>(windows, kDateUnits[i]);
    connectEvents();
}

void QuotationWindow::connectEvents() {
    for (std::size_t i = 0; i < kPresetCount; ++i)
        connect(presetButtons_[i], &QAbstractButton::clicked, this,
                [this, i] { presetClicked(i); });
    connect(scrollBar_, &controls::HScrollBar::positionChanged, this,
            &QuotationWindow::scrollBarMoved);
    connect(clock_, &controls::TimerControl::tick, this, &QuotationWindow::clockTicked);
    connect(orderButton_, &QAbstractButton::clicked, this, &QuotationWindow::orderClicked);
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

// The creation handler loads the four presets one after the other, and only the last one's texts
// are ever seen: the texts and the case picture are held while it runs and each control gets its
// last one once, instead of laying out every name of every preset. The window is shown only
// after this handler.
void QuotationWindow::created() {
    clock_->setPeriod(kClockPeriod);
    held_.emplace();
    quotation_.initialise();
    showHeldWrites();
}

void QuotationWindow::showHeldWrites() {
    const HeldWrites writes = std::move(*held_);
    held_.reset();
    for (std::size_t i = 0; i < kRowCount; ++i) {
        if (writes.names[i]) showName(i, *writes.names[i]);
        if (writes.categoryCaptions[i]) showCategoryCaption(i, *writes.categoryCaptions[i]);
        if (writes.prices[i]) showPrice(i, *writes.prices[i]);
    }
    if (writes.casePicture) showCasePicture(*writes.casePicture);
    if (writes.total) showTotal(*writes.total);
    for (std::size_t i = 0; i < kPresetCount; ++i)
        if (writes.presetCaptions[i]) showPresetCaption(i, *writes.presetCaptions[i]);
    if (writes.configurationCaption) showConfigurationCaption(*writes.configurationCaption);
    if (writes.remarks) showRemarks(*writes.remarks);
}

Quote QuotationWindow::shownQuote() const {
    Quote quote;
    quote.shopLine = footerLabel_->caption();
    const auto field = [this](std::size_t i) { return clockLabels_[i]->caption(); };
    quote.dateTime = field(0) + dateUnits_[0]->caption() + field(1) + dateUnits_[1]->caption() +
                     field(2) + dateUnits_[2]->caption() + " " + field(3) + ":" + field(4);
    quote.caption = configurationBox_->caption();
    // The rows in the order the window shows them, which is not the catalogue's.
    std::array<const CategoryRow*, kRowCount> shown;
    std::ranges::transform(rows_, shown.begin(), [](const CategoryRow& row) { return &row; });
    std::ranges::stable_sort(shown, {}, [](const CategoryRow* row) { return row->button->y(); });
    std::ranges::transform(shown, quote.rows.begin(), [](const CategoryRow* row) {
        return QuoteRow{row->button->caption(),
                        row->editBox->isHidden() ? runtime::Text() : row->editBox->content(),
                        row->priceLabel->caption()};
    });
    quote.total = totalLabel_->caption();
    quote.remarks = remarksLabel_->caption();
    if (casePicture_->hasPicture()) quote.casePicture = casePicture_->shownImage();
    return quote;
}

void QuotationWindow::presetClicked(std::size_t preset) {
    quotation_.choosePreset(preset);
}

void QuotationWindow::scrollBarMoved() {
    quotation_.browsePreset(scrollBar_->position());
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
        if (texts[i] != clockLabels_[i]->caption()) clockLabels_[i]->setCaption(texts[i]);
    }
}

void QuotationWindow::orderClicked() {
    controls::messageBox(runtime::gbk(u8"等下个版本吧"));
}

void QuotationWindow::showName(std::size_t row, const runtime::Text& name) {
    if (hold([&](HeldWrites& held) { held.names[row] = name; })) return;
    rows_[row].editBox->setContent(name);
}

void QuotationWindow::showPrice(std::size_t row, const runtime::Text& price) {
    if (hold([&](HeldWrites& held) { held.prices[row] = price; })) return;
    rows_[row].priceLabel->setCaption(price);
}

void QuotationWindow::showRowState(std::size_t row, RowState state) {
    if (row == choosingRow_) return;  // settled when the click is over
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
    if (hold([&](HeldWrites& held) { held.categoryCaptions[row] = caption; })) return;
    rows_[row].button->setCaption(caption);
}

void QuotationWindow::showTotal(const runtime::Text& total) {
    if (hold([&](HeldWrites& held) { held.total = total; })) return;
    totalLabel_->setCaption(total);
}

void QuotationWindow::showCasePicture(const runtime::ByteSet& picture) {
    if (hold([&](HeldWrites& held) { held.casePicture = picture; })) return;
    casePicture_->setPicture(picture);
}

void QuotationWindow::showPresetCaption(std::size_t preset, const runtime::Text& caption) {
    if (hold([&](HeldWrites& held) { held.presetCaptions[preset] = caption; })) return;
    presetButtons_[preset]->setCaption(caption);
}

void QuotationWindow::showConfigurationCaption(const runtime::Text& caption) {
    if (hold([&](HeldWrites& held) { held.configurationCaption = caption; })) return;
    configurationBox_->setCaption(caption);
}

void QuotationWindow::showRemarks(const runtime::Text& remarks) {
    if (hold([&](HeldWrites& held) { held.remarks = remarks; })) return;
    remarksLabel_->setCaption(remarks);
}

void QuotationWindow::showPresetRange(int minimum, int maximum) {
    scrollBar_->setMinimumBound(minimum);
    scrollBar_->setMaximumBound(maximum);
}

void QuotationWindow::showPresetPosition(int position) {
    scrollBar_->setPosition(position);
}

}  // namespace quotation
