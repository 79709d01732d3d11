#include "quotation/part_picker.h"

#include "catalogue/schema.h"
#include "quotation/distinct_texts.h"
#include "quotation/picture_box.h"
#include "quotation/transparent_label.h"

namespace quotation {

namespace {

constexpr std::string_view kTotalPriceLabel = "标签价格";
constexpr std::string_view kCasePictureBox = "图片框机箱图片";

void showEditBox(const CategoryRow& row) {
    row.editBox.show();
    row.comboBox.hide();
}

void showComboBox(const CategoryRow& row) {
    row.comboBox.show();
    row.editBox.hide();
}

// True when the list holds the empty entry and then exactly these names, valued 0, 1, 2, ...: the
// list that a click has just filled is filled again as it drops down, with the same entries.
bool holdsPartList(const ComboBox& comboBox, const std::vector<runtime::Text>& names) {
    if (comboBox.itemCount() != int(names.size()) + 1) return false;
    if (!comboBox.itemBytes(0).empty() || comboBox.itemValue(0) != 0) return false;
    for (std::size_t j = 0; j < names.size(); ++j) {
        const int index = int(j) + 1;
        if (comboBox.itemValue(index) != index || comboBox.itemBytes(index) != names[j])
            return false;
    }
    return true;
}

}  // namespace

void fillPartList(const WindowContext& window, const CategoryRow& row) {
    std::vector<runtime::Text> names =
        catalogue::listColumn(window.session(), row.table(), row.key());
    if (names.empty()) return;
    // A list held is without repeats: a listing equal to it needs no removal of repeats either.
    if (!holdsPartList(row.comboBox, names)) names = distinctTexts(std::move(names));
    if (holdsPartList(row.comboBox, names)) {
        // Rebuilding a list of 100k parts takes longer than comparing it.
        row.comboBox.clearSelection();
        return;
    }
    row.comboBox.clearItems();
    row.comboBox.addItem({}, 0);
    row.comboBox.addItems(names, 1);
}

void showCategoryChoice(const WindowContext& window, const CategoryRow& row) {
    fillPartList(window, row);
    if (row.comboBox.itemCount() != 0) {
        showComboBox(row);
        row.comboBox.sendMessage(ComboBox::kShowDropDown, 1, 0);
    } else {
        showEditBox(row);
    }
    showEditBox(row);
}

void selectPart(const WindowContext& window, const CategoryRow& row) {
    const runtime::Text picked = row.comboBox.text();
    if (!picked.empty()) {
        row.comboBox.hide();
        row.editBox.setContent(picked);
        row.editBox.show();
    } else {
        showComboBox(row);
    }
    const catalogue::PriceLookup lookup =
        catalogue::lookUpPrice(window.session(), row.table(), row.key(), picked);
    if (lookup.statementOk) {
        row.priceLabel.setCaption(picked.empty() ? runtime::Text() : lookup.price);
        if (picked.empty()) row.comboBox.hide();
    }
    updateTotalPrice(window);
}

void showCasePicture(const WindowContext& window) {
    const auto& caseRow = categoryOf(catalogue::kCaseTable);
    const runtime::Text& name = window.control<EditBox>(caseRow.editBox).content();
    window.control<PictureBox>(kCasePictureBox)
        .setPicture(catalogue::lookUpCasePicture(window.session(), name));
}

void updateTotalPrice(const WindowContext& window) {
    double total = 0.0;
    for (const catalogue::Category& category : catalogue::categories())
        total +=
            runtime::toInteger(window.control<TransparentLabel>(category.priceLabel).caption());
    window.control<TransparentLabel>(kTotalPriceLabel).setCaption(runtime::toText(total));
}

}  // namespace quotation
