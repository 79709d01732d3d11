#include "quotation/combo_box.h"

#include <QScreen>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include "quotation/control_accessibility.h"
#include "quotation/control_look.h"
#include "quotation/drop_down_list.h"
#include "quotation/gbk_text.h"

#include <QListView>

namespace quotation {

namespace {
constexpr int kValueRole = Qt::UserRole;
constexpr int kBytesRole = Qt::UserRole + 1;
}  // namespace

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent), m_list(new DropDownList(this)) {
    installControlAccessibility();
    setEditable(false);
    m_list->setModel(model(), modelColumn());
    connect(m_list, &DropDownList::picked, this, &ComboBox::takePick);
    // Keys and the wheel on the closed box are user picks too.
    connect(this, &QComboBox::activated, this, &ComboBox::postListItemSelected);
    applyColours();
    applyFont();
}

ComboBox::~ComboBox() = default;

runtime::Text ComboBox::text() const {
    return itemBytes(currentIndex());
}

runtime::Text ComboBox::itemBytes(int index) const {
    if (index < 0 || index >= count()) return {};
    const QVariant bytes = itemData(index, kBytesRole);
    if (!bytes.isValid()) return toGbk(itemText(index));  // an entry given as a QString
    const QByteArray b = bytes.toByteArray();
    return runtime::Text(b.constData(), std::size_t(b.size()));
}

void ComboBox::setText(const runtime::Text&) {}

void ComboBox::clearItems() {
    clear();
}

void ComboBox::clearSelection() {
    const QSignalBlocker blocker(this);
    setCurrentIndex(-1);
}

int ComboBox::addItem(const runtime::Text& text, int value) {
    return addItems({text}, value);
}

int ComboBox::addItems(const std::vector<runtime::Text>& texts, int firstValue) {
    const int before = count();
    const int room = maxCount() - before;
    if (texts.empty() || room <= 0) return -1;
    QList<QStandardItem*> added;
    added.reserve(qMin(qsizetype(texts.size()), qsizetype(room)));
    for (const runtime::Text& text : texts) {
        if (added.size() == room) break;
        added.append(newEntry(text, firstValue + int(added.size())));
    }
    const int selected = currentIndex();
    {
        // QComboBox selects the first entry put into an empty list; a list here starts
        // without a selection.
        const QSignalBlocker blocker(this);
        entries().invisibleRootItem()->appendRows(added);
        setCurrentIndex(selected);
    }
    return count() - 1;
}

// An entry with its value and bytes set before it goes in: a change of an entry in the list is a
// notification to its views, too slow for a list of 100k parts.
QStandardItem* ComboBox::newEntry(const runtime::Text& text, int value) {
    auto* entry = new QStandardItem(fromGbk(text));
    entry->setData(value, kValueRole);
    entry->setData(QByteArray(text.data(), qsizetype(text.size())), kBytesRole);
    return entry;
}

QStandardItemModel& ComboBox::entries() const {
    return *static_cast<QStandardItemModel*>(model());
}

int ComboBox::itemValue(int index) const {
    return itemData(index, kValueRole).toInt();
}

std::intptr_t ComboBox::sendMessage(unsigned message, std::intptr_t wParam, std::intptr_t) {
    switch (message) {
        case kShowDropDown:
            if (wParam != 0) {
                showPopup();
            } else {
                hidePopup();
            }
            return 1;
        case kGetDroppedState:
            return isListOpen() ? 1 : 0;
        case kGetCount:
            return count();
        case kGetCurrentSelection:
            return currentIndex();
        default:
            return 0;
    }
}

bool ComboBox::isListOpen() const {
    return m_list->isVisible();
}

void ComboBox::showPopup() {
    emit listAboutToDropDown();
    m_list->nameAfter(*this);
    m_list->open(dropDownGeometry(), currentIndex());
}

void ComboBox::hidePopup() {
    m_list->hide();
    QComboBox::hidePopup();
}

// Below the box, as wide as the box, tall enough for the entries (up to maxVisibleItems) and
// reaching at least kMinimumDropDownReach pixels below the box's top; above the box when it
// does not fit on the screen below.
QRect ComboBox::dropDownGeometry() const {
    const int rows = qMin(count(), maxVisibleItems());
    const int listHeight = qMax(m_list->heightForRows(rows), kMinimumDropDownReach - height());
    QRect geometry(mapToGlobal(QPoint(0, height())), QSize(width(), listHeight));
    const QScreen* shown = screen();
    if (shown == nullptr) return geometry;
    const QRect available = shown->availableGeometry();
    if (geometry.bottom() > available.bottom()) {
        const QRect above = geometry.translated(0, -listHeight - height());
        if (above.top() >= available.top()) return above;
    }
    return geometry;
}

void ComboBox::takePick(int row) {
    setCurrentIndex(row);
    QComboBox::hidePopup();
    postListItemSelected();
}

void ComboBox::postListItemSelected() {
    QMetaObject::invokeMethod(this, &ComboBox::listItemSelected, Qt::QueuedConnection);
}

// QComboBox closes its popup when it is hidden; this list stays open.
void ComboBox::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
}

void ComboBox::setTextColor(const QColor& colour) {
    m_textColour = colour;
    applyColours();
}

void ComboBox::setCharHeight(int height) {
    m_charHeight = height;
    applyFont();
}

void ComboBox::setFontWeight(int weight) {
    m_fontWeight = weight;
    applyFont();
}

void ComboBox::applyFont() {
    setFont(controlFont(m_charHeight, m_fontWeight));
    m_list->setFont(font());
}

void ComboBox::applyColours() {
    for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
        setPaletteColour(this, role, m_textColour);
        setPaletteColour(m_list->view(), role, m_textColour);
    }
}

}  // namespace quotation
