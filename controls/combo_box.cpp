#include "controls/combo_box.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QListView>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>
#include <vector>

#include "controls/control_accessibility.h"
#include "controls/control_look.h"
#include "controls/drop_down_list.h"
#include "controls/gbk_text.h"

namespace controls {

namespace {
constexpr int kValueRole = Qt::UserRole;
constexpr int kBytesRole = Qt::UserRole + 1;
}  // namespace

// The entries of a combo box: the bytes and the item value of each, in the order they were added.
// An entry's shown text is decoded from its bytes only when a view asks for it, which an open
// list does for the rows in sight: a list of 100k parts goes in as its bytes, without a QString or
// an item object per entry.
class ComboBoxEntries final : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : size();
    }
    int size() const { return int(m_bytes.size()); }

    const runtime::Text& bytes(int row) const { return m_bytes[std::size_t(row)]; }
    int value(int row) const { return m_values[std::size_t(row)]; }

    // Appends up to `room` of the texts with the values firstValue, firstValue + 1, ... as one
    // insertion.
    void append(const std::vector<runtime::Text>& texts, int firstValue, std::size_t room) {
        const std::size_t added = std::min(texts.size(), room);
        const int first = rowCount();
        beginInsertRows({}, first, first + int(added) - 1);
        m_bytes.insert(m_bytes.end(), texts.begin(), texts.begin() + std::ptrdiff_t(added));
        m_values.reserve(m_values.size() + added);
        for (std::size_t i = 0; i < added; ++i) m_values.push_back(firstValue + int(i));
        endInsertRows();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                return fromGbk(bytes(index.row()));
            case kValueRole:
                return value(index.row());
            case kBytesRole:
                return QByteArray(bytes(index.row()).data(), qsizetype(bytes(index.row()).size()));
            default:
                return {};
        }
    }

    // What QComboBox's own item operations write: a shown text is kept as its GBK bytes.
    bool setData(const QModelIndex& index, const QVariant& data, int role) override {
        if (!index.isValid() || index.row() >= rowCount()) return false;
        const std::size_t row = std::size_t(index.row());
        switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                m_bytes[row] = toGbk(data.toString());
                break;
            case kValueRole:
                m_values[row] = data.toInt();
                break;
            case kBytesRole: {
                const QByteArray b = data.toByteArray();
                m_bytes[row] = runtime::Text(b.constData(), std::size_t(b.size()));
                break;
            }
            default:
                return false;
        }
        emit dataChanged(index, index, {role});
        return true;
    }

    // The flags of a standard item.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::ItemIsDropEnabled;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable |
               Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    }

    bool insertRows(int row, int count, const QModelIndex& parent = {}) override {
        if (parent.isValid() || row < 0 || row > rowCount() || count <= 0) return false;
        beginInsertRows({}, row, row + count - 1);
        m_bytes.insert(m_bytes.begin() + row, std::size_t(count), runtime::Text());
        m_values.insert(m_values.begin() + row, std::size_t(count), 0);
        endInsertRows();
        return true;
    }

    bool removeRows(int row, int count, const QModelIndex& parent = {}) override {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount()) return false;
        beginRemoveRows({}, row, row + count - 1);
        m_bytes.erase(m_bytes.begin() + row, m_bytes.begin() + row + count);
        m_values.erase(m_values.begin() + row, m_values.begin() + row + count);
        endRemoveRows();
        return true;
    }

  private:
    std::vector<runtime::Text> m_bytes;
    std::vector<int> m_values;
};

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent), m_entries(new ComboBoxEntries(this)) {
    installControlAccessibility();
    setEditable(false);
    setModel(m_entries);
    // Keys and the wheel on the closed box are user picks too.
    connect(this, &QComboBox::activated, this, &ComboBox::postListItemSelected);
    applyColors();
    applyFont();
    m_constructed = true;
}

ComboBox::~ComboBox() = default;

DropDownList* ComboBox::dropDownList() const {
    if (m_list == nullptr) {
        auto* self = const_cast<ComboBox*>(this);
        m_list = new DropDownList(self);
        m_list->setModel(model(), modelColumn());
        connect(m_list, &DropDownList::picked, self, &ComboBox::entryPicked);
        applyListColors();
        m_list->setFont(font());
    }
    return m_list;
}

runtime::Text ComboBox::text() const {
    return itemBytes(currentIndex());
}

const runtime::Text& ComboBox::itemBytes(int index) const {
    static const runtime::Text none;
    if (index < 0 || index >= m_entries->size()) return none;
    return m_entries->bytes(index);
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
    const int room = maxCount() - count();
    if (texts.empty() || room <= 0) return -1;
    const int selected = currentIndex();
    {
        // QComboBox selects the first entry put into an empty list; a list here starts
        // without a selection.
        const QSignalBlocker blocker(this);
        m_entries->append(texts, firstValue, std::size_t(room));
        setCurrentIndex(selected);
    }
    return count() - 1;
}

int ComboBox::itemValue(int index) const {
    if (index < 0 || index >= m_entries->size()) return 0;
    return m_entries->value(index);
}

bool ComboBox::isListOpen() const {
    return m_list != nullptr && m_list->isVisible();
}

void ComboBox::showPopup() {
    emit listAboutToDropDown();
    DropDownList* list = dropDownList();
    list->takeAccessibleTextsFrom(*this);
    list->open(dropDownGeometry(), currentIndex());
}

void ComboBox::hidePopup() {
    if (m_list != nullptr) m_list->hide();
    QComboBox::hidePopup();
}

// Below the box, as wide as the box, tall enough for the entries (up to maxVisibleItems) and
// reaching at least kMinimumDropDownReach pixels below the box's top; above the box when it
// does not fit on the screen below.
QRect ComboBox::dropDownGeometry() const {
    const int rows = qMin(count(), maxVisibleItems());
    const int listHeight =
        qMax(dropDownList()->heightForRows(rows), kMinimumDropDownReach - height());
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

void ComboBox::entryPicked(int row) {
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

// On a new font QComboBox forgets its size hint and hands the font to its own popup list,
// building that list. This box never shows that list, and while it is being built nothing has
// asked for its size yet, so its first font costs no list.
void ComboBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && !m_constructed) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void ComboBox::setTextColor(const QColor& color) {
    m_textColor = color;
    applyColors();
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
    if (m_list != nullptr) m_list->setFont(font());
}

void ComboBox::applyColors() {
    setPaletteColors(this, {{QPalette::Text, m_textColor},
                            {QPalette::ButtonText, m_textColor},
                            {QPalette::WindowText, m_textColor}});
    if (m_list != nullptr) applyListColors();
}

void ComboBox::applyListColors() const {
    setPaletteColors(m_list->view(), {{QPalette::Text, m_textColor},
                                      {QPalette::ButtonText, m_textColor},
                                      {QPalette::WindowText, m_textColor}});
}

}  // namespace controls
