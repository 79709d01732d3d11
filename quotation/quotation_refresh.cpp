#include "quotation/quotation_refresh.h"

#include "catalogue/schema.h"
#include "quotation/part_picker.h"
#include "runtime/text_between.h"

namespace quotation {

namespace {

const runtime::Text& benchmarkNote() {
    static const runtime::Text note = runtime::gbk(u8"鲁大师");
    return note;
}

const runtime::Text& composedNote() {
    static const runtime::Text note = "/" + benchmarkNote();
    return note;
}

// The graphics card's name in its edit box: the part before "/鲁大师" of a text this refresh
// composed (name + "/鲁大师" + score, no ":" after the note), else the whole text.
runtime::Text graphicsCardName(const runtime::Text& content) {
    const int at = runtime::findText(content, composedNote());
    if (at == -1) return content;
    const std::size_t after = std::size_t(at - 1) + composedNote().size();
    if (after < content.size() && content[after] == ':') return content;
    return runtime::leftText(content, at - 1);
}

// The name a preset cell is priced by.
runtime::Text pricedName(const runtime::Text& content) {
    if (runtime::textBetween(content, "/", ":", 0, false) == benchmarkNote())
        return runtime::textBefore(content, "/", 0, false);
    return content;
}

}  // namespace

void refreshQuotation(const WindowContext& window) {
    for (const Category& category : categories())
        window.control<controls::SuperButton>(category.button).setCaption(category.caption);
    refreshGraphicsCard(window);
    for (const Category& category : categories()) {
        if (category.table == catalogue::kGraphicsCardTable) continue;
        priceOfOneCategory(window, categoryRow(window, category));
        // The case picture comes right after the case's price, before the power supply's.
        if (category.table == catalogue::kCaseTable) showCasePicture(window);
    }
    updateTotalPrice(window);
}

void priceOfOneCategory(const WindowContext& window, const CategoryRow& row) {
    const runtime::Text name = pricedName(row.editBox.content());
    row.priceLabel.setCaption(
        catalogue::lookUpPrice(window.session(), row.table(), row.key(), name).price);
}

void refreshGraphicsCard(const WindowContext& window) {
    const CategoryRow row = categoryRow(window, categoryOf(catalogue::kGraphicsCardTable));
    const runtime::Text& content = row.editBox.content();
    if (content.empty()) {
        row.priceLabel.setCaption({});
        return;
    }
    const catalogue::GraphicsCardLookup card =
        catalogue::lookUpGraphicsCard(window.session(), graphicsCardName(content));
    row.editBox.setContent(card.name + composedNote() + card.score);
    row.priceLabel.setCaption(card.price);
}

}  // namespace quotation
