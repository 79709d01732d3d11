/*
 * Reads the quote that the quotation window shows from its controls: the shop line, the date and
 * time assembled from the clock strip's labels, the caption, one row per catalogue category, the
 * total, the remarks and the case picture. Rows are ordered by their button's vertical position on
 * screen.
 */
#include "quotation/window_quote.h"

#include <algorithm>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "quotation/category_row.h"
#include "quotation/group_box.h"
#include "quotation/label.h"
#include "quotation/picture_box.h"

namespace quotation {

// Quote::rows has exactly one slot per catalogue category, so the transform below fills every slot
// and writes no further.
static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(catalogue::categories())>> ==
              std::tuple_size_v<decltype(Quote::rows)>);

namespace {

runtime::Text caption(const WindowContext& window, std::string_view label) {
    return window.control<TransparentLabel>(label).caption();
}

}  // namespace

Quote shownQuote(const WindowContext& window) {
    Quote quote;
    quote.shopLine = caption(window, "透明标签1");
    // The clock strip's labels are joined in the order shown, with a blank before the hour and a
    // colon between hour and minute.
    quote.dateTime = caption(window, "标签时间年") + caption(window, "标签时间1") +
                     caption(window, "标签时间月") + caption(window, "标签时间3") +
                     caption(window, "标签时间日") + caption(window, "标签时间2") + " " +
                     caption(window, "标签时间时") + ":" + caption(window, "标签时间分");
    quote.caption = window.control<GroupBox>("分组框配置单").caption();
    // The rows in the order the window shows them, which is not the catalogue's.
    std::vector<std::pair<int, QuoteRow>> rows;
    for (const catalogue::Category& category : catalogue::categories()) {
        const CategoryRow row = categoryRow(window, category);
        // Each row is keyed by its button's y, and a hidden edit box gives an empty name.
        rows.emplace_back(row.button.y(),
                          QuoteRow{row.button.caption(),
                                   row.editBox.isHidden() ? runtime::Text() : row.editBox.content(),
                                   row.priceLabel.caption()});
    }
    // Stable, so rows at the same height keep the catalogue's order.
    std::ranges::stable_sort(rows, {}, &std::pair<int, QuoteRow>::first);
    std::ranges::transform(rows, quote.rows.begin(), &std::pair<int, QuoteRow>::second);
    quote.total = caption(window, "标签价格");
    quote.remarks = window.control<Label>("标签备注").caption();
    const auto& picture = window.control<PictureBox>("图片框机箱图片");
    if (picture.hasPicture()) quote.casePicture = picture.shownImage();
    return quote;
}

}  // namespace quotation
