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
      m_ui(std::make_unique<Ui::QuotationWindow>()),
      m_quotation(state, *this),
      m_now(std::move(now)) {
    m_ui->setupUi(this);
    const Ui::QuotationWindow& ui = *m_ui;
    // In the order of categories().
    m_rows = {{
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
    m_presetButtons = {ui.按钮图形, ui.按钮办公, ui.按钮游戏, ui.按钮特价};  // as presets()
    m_clockLabels = {ui.标签时间年, ui.标签时间月, ui.标签时间日,
                     ui.标签时间时, ui.标签时间分, ui.标签时间秒};
    // The units that follow the year, the month and the day on the clock strip.
    m_dateUnits = {ui.标签时间1, ui.标签时间3, ui.标签时间2};
    std::iota(m_shownOrder.begin(), m_shownOrder.end(), std::size_t(0));
    std::ranges::stable_sort(m_shownOrder, {},
                             [this](std::size_t row) { return m_rows[row].button->y(); });
    connectEvents();
    // Print, save and copy the quote the window shows.
    new QuoteActions(*this, [this] { return shownQuote(); });
}

QuotationWindow::~QuotationWindow() = default;

void QuotationWindow::connectEvents() {
    for (std::size_t i = 0; i < kPresetCount; ++i)
        connect(m_presetButtons[i], &QAbstractButton::clicked, this,
                [this, i] { presetClicked(i); });
    connect(m_ui->横向滚动条, &controls::HScrollBar::positionChanged, this,
            &QuotationWindow::scrollBarMoved);
    connect(m_ui->时钟1, &controls::TimerControl::tick, this, &QuotationWindow::clockTicked);
    connect(m_ui->按钮下单, &QAbstractButton::clicked, this, &QuotationWindow::orderClicked);
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const CategoryRow& row = m_rows[i];
        connect(row.button, &QAbstractButton::clicked, this, [this, i] { categoryClicked(i); });
        connect(row.comboBox, &controls::ComboBox::listItemSelected, this,
                [this, i] { partPicked(i); });
    }
    for (std::size_t i = 0; i < kRowsFilledAgainAsTheyDrop; ++i)
        connect(m_rows[i].comboBox, &controls::ComboBox::listAboutToDropDown, this,
                [this, i] { partListAboutToDropDown(i); });
}

// The quotation loads the four presets one after the other, and only the last one's texts are
// ever seen: each control is written once, from what the quotation holds at the end, instead of
// laying out every name of every preset. The window is shown only after this handler.
void QuotationWindow::initialise() {
    m_ui->时钟1->setPeriod(kClockPeriod);
    m_quotation.initialise();
    showQuotation();
}

void QuotationWindow::showQuotation() {
    m_showing = true;
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const Row& row = m_quotation.row(i);
        showName(i, row.name);
        showCategoryCaption(i, categories()[i].caption);
        showPrice(i, row.price);
    }
    showCasePicture(m_quotation.casePicture());
    showTotal(m_quotation.total());
    for (std::size_t i = 0; i < kPresetCount; ++i)
        showPresetCaption(i, m_quotation.presetCaption(i));
    showConfigurationCaption(m_quotation.configurationCaption());
    showRemarks(m_quotation.remarks());
    showPresetRange(m_quotation.presetMinimum(), m_quotation.presetMaximum());
    showPresetPosition(m_quotation.presetPosition());
    for (std::size_t i = 0; i < kRowCount; ++i) showRowState(i, m_quotation.row(i).state);
}

Quote QuotationWindow::shownQuote() const {
    Quote quote;
    quote.shopLine = m_ui->透明标签1->gbkCaption();
    const auto field = [this](std::size_t i) { return m_clockLabels[i]->gbkCaption(); };
    quote.dateTime = field(0) + m_dateUnits[0]->gbkCaption() + field(1) +
                     m_dateUnits[1]->gbkCaption() + field(2) + m_dateUnits[2]->gbkCaption() + " " +
                     field(3) + ":" + field(4);
    quote.caption = m_quotation.configurationCaption();
    std::ranges::transform(m_shownOrder, quote.rows.begin(), [this](std::size_t i) {
        const Row& row = m_quotation.row(i);
        // Only a row that shows its part shows the part's name.
        return QuoteRow{categories()[i].caption,
                        row.state == RowState::showingPart ? row.name : runtime::Text(), row.price};
    });
    quote.total = m_quotation.total();
    quote.remarks = m_quotation.remarks();
    if (m_ui->图片框机箱图片->hasPicture()) quote.casePicture = m_ui->图片框机箱图片->shownImage();
    return quote;
}

void QuotationWindow::presetClicked(std::size_t preset) {
    m_quotation.choosePreset(preset);
}

void QuotationWindow::scrollBarMoved() {
    m_quotation.browsePreset(m_ui->横向滚动条->position());
}

// The list drops down as a window of its own, which needs its combo box neither shown nor
// hidden; the row shows what the click leaves it with, so that it is not shown in passing and
// painted again when nothing in it has changed.
void QuotationWindow::categoryClicked(std::size_t row) {
    m_choosingRow = row;
    if (m_quotation.showCategoryChoice(row, row < kRowsFilledAgainAsTheyDrop))
        m_rows[row].comboBox->showList();
    m_quotation.endCategoryChoice(row);
    m_choosingRow.reset();
    showRowState(row, m_quotation.row(row).state);
}

void QuotationWindow::partListAboutToDropDown(std::size_t row) {
    m_quotation.fillPartList(row);
}

void QuotationWindow::partPicked(std::size_t row) {
    m_quotation.selectPart(row, m_rows[row].comboBox->text());
}

// Each field is written only when its text differs from the label's caption.
void QuotationWindow::clockTicked() {
    const std::array<runtime::Text, 6> texts = clockTexts(m_now());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] != m_clockLabels[i]->gbkCaption()) m_clockLabels[i]->setGbkCaption(texts[i]);
    }
}

void QuotationWindow::orderClicked() {
    controls::messageBox(runtime::gbk(u8"等下个版本吧"));
}

void QuotationWindow::showName(std::size_t row, const runtime::Text& name) {
    if (m_showing) m_rows[row].editBox->setGbkContent(name);
}

void QuotationWindow::showPrice(std::size_t row, const runtime::Text& price) {
    if (m_showing) m_rows[row].priceLabel->setGbkCaption(price);
}

void QuotationWindow::showRowState(std::size_t row, RowState state) {
    if (!m_showing || row == m_choosingRow) return;  // settled when the click is over
    const CategoryRow& shown = m_rows[row];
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
    controls::ComboBox& comboBox = *m_rows[row].comboBox;
    comboBox.clearItems();
    comboBox.addItem({}, 0);
    comboBox.addItems(names, 1);
}

// The same entries put in again: the list as it was, with nothing selected.
void QuotationWindow::clearPartListSelection(std::size_t row) {
    m_rows[row].comboBox->clearSelection();
}

void QuotationWindow::showCategoryCaption(std::size_t row, const runtime::Text& caption) {
    if (m_showing) m_rows[row].button->setGbkCaption(caption);
}

void QuotationWindow::showTotal(const runtime::Text& total) {
    if (m_showing) m_ui->标签价格->setGbkCaption(total);
}

void QuotationWindow::showCasePicture(const runtime::ByteSet& picture) {
    if (m_showing) m_ui->图片框机箱图片->setPicture(picture);
}

void QuotationWindow::showPresetCaption(std::size_t preset, const runtime::Text& caption) {
    if (m_showing) m_presetButtons[preset]->setGbkCaption(caption);
}

void QuotationWindow::showConfigurationCaption(const runtime::Text& caption) {
    if (m_showing) m_ui->分组框配置单->setGbkCaption(caption);
}

void QuotationWindow::showRemarks(const runtime::Text& remarks) {
    if (m_showing) m_ui->标签备注->setGbkCaption(remarks);
}

void QuotationWindow::showPresetRange(int minimum, int maximum) {
    if (!m_showing) return;
    m_ui->横向滚动条->setMinimumBound(minimum);
    m_ui->横向滚动条->setMaximumBound(maximum);
}

void QuotationWindow::showPresetPosition(int position) {
    if (m_showing) m_ui->横向滚动条->setPosition(position);
}

}  // namespace quotation
