#include "controls/drop_down_list.h"

#include <QAbstractItemView>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <array>
#include <optional>

#include "controls/kept_drawing.h"

namespace controls {

namespace {

// An entry as the style draws it, kept as a picture: the style lays an entry's text out twice
// each time it draws it (to place it and to draw it), which costs more than everything else an
// opened list does. The pictures are shared by every list, and the few last drawn are kept.
struct EntryKey {
    QString text;
    int state;
    std::array<int, 4> layout;  // features, alignment, elision, direction
    QRect rect;                 // where: antialiased edges come out a shade apart at another place
    qreal pixelRatio;
    QRgb background;
    qint64 palette;
    QFont font;

    bool operator==(const EntryKey&) const = default;
};

size_t qHash(const EntryKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.state, key.rect.x(), key.rect.y(), key.rect.width(),
                      key.rect.height(), key.background, key.palette);
}

constexpr qsizetype kKeptEntries = 64;

// What an entry's look depends on besides its text, its place and the colours and font.
constexpr QStyle::State kEntryStates = QStyle::State_Enabled | QStyle::State_Active |
                                       QStyle::State_Selected | QStyle::State_MouseOver |
                                       QStyle::State_HasFocus | QStyle::State_Editing |
                                       QStyle::State_KeyboardFocusChange;

// The format of the image the painter draws into (a widget's backing store is one), so that
// colours are blended into the picture as they would be into the window.
QImage::Format targetFormat(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* target = engine != nullptr ? engine->paintDevice() : nullptr;
    if (target != nullptr && target->devType() == QInternal::Image)
        return static_cast<const QImage*>(target)->format();
    return QImage::Format_RGB32;
}

QHash<EntryKey, QImage>& entryPictures() {
    static QHash<EntryKey, QImage> pictures;
    return pictures;
}

class TallerEntryDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 1);
    }

    // Drawn once, at its place, on the list's background colour and then copied: the same pixels
    // as drawing it in place, since the entry covers its rectangle on a background of one colour.
    // Anything else (a patterned background, a transformed painter) is drawn in place.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        if (view == nullptr || option.rect.isEmpty() || !painter->transform().isIdentity()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QBrush background =
            view->viewport()->palette().brush(view->viewport()->backgroundRole());
        if (background.style() != Qt::SolidPattern || !background.color().isValid() ||
            background.color().alpha() != 255) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatio();
        EntryKey key{index.data(Qt::DisplayRole).toString(),
                     int(option.state & kEntryStates),
                     {int(option.features), int(option.displayAlignment), int(option.textElideMode),
                      int(option.direction)},
                     option.rect,
                     ratio,
                     background.color().rgba(),
                     option.palette.cacheKey(),
                     option.font};
        QHash<EntryKey, QImage>& pictures = entryPictures();
        auto kept = pictures.constFind(key);
        if (kept == pictures.constEnd()) {
            QImage picture((QSizeF(option.rect.size()) * ratio).toSize(), targetFormat(*painter));
            picture.setDevicePixelRatio(ratio);
            picture.fill(background.color());
            {
                QPainter drawn(&picture);
                drawn.setRenderHints(painter->renderHints());
                drawn.setFont(painter->font());
                drawn.setPen(painter->pen());
                drawn.translate(-option.rect.topLeft());
                QStyledItemDelegate::paint(&drawn, option, index);
            }
            if (pictures.size() >= kKeptEntries) pictures.clear();
            kept = pictures.insert(std::move(key), std::move(picture));
        }
        painter->drawImage(option.rect.topLeft(), *kept);
    }
};

// The list's scroll bar, kept as a picture of each look it has been painted in twice: each
// opening paints it afresh, and the style's drawing of it cost as much as the entries. Its own
// background is filled (the colour behind it in the list), so that it covers its rectangle
// whatever a style leaves unpainted: only such a control can be kept. While the mouse is over
// it, it is painted as Qt paints it (the part under the mouse is Qt's own state).
class ListScrollBar : public QScrollBar {
  public:
    ListScrollBar()
        : QScrollBar(Qt::Vertical),
          m_kept(
              this, 4, [this] { return look(); }, [this](QPainter& painter) { draw(painter); }) {
        setAutoFillBackground(true);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        if (!m_kept.paint(*event)) QScrollBar::paintEvent(event);
    }

  private:
    // What the style's drawing of the bar depends on.
    struct Look {
        QSize size;
        QStyle::State state;
        std::array<int, 6> range;  // minimum, maximum, position, value, single and page step
        int orientation = 0;
        bool upsideDown = false;
        qint64 palette = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        const QStyle* style = nullptr;
        qreal pixelRatio = 1;
        bool operator==(const Look&) const = default;
    };

    // As QScrollBar paints itself with no part of it under the mouse.
    QStyleOptionSlider option() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        option.activeSubControls = QStyle::SC_None;
        return option;
    }

    std::optional<Look> look() const {
        if (underMouse() || !autoFillBackground() || !palette().brush(backgroundRole()).isOpaque())
            return {};
        const QStyleOptionSlider shown = option();
        return Look{
            .size = size(),
            .state = shown.state,
            .range = {shown.minimum, shown.maximum, shown.sliderPosition, shown.sliderValue,
                      shown.singleStep, shown.pageStep},
            .orientation = int(shown.orientation),
            .upsideDown = shown.upsideDown,
            .palette = shown.palette.cacheKey(),
            .direction = shown.direction,
            .style = style(),
            .pixelRatio = devicePixelRatioF(),
        };
    }

    void draw(QPainter& painter) const {
        painter.fillRect(rect(), palette().brush(backgroundRole()));
        const QStyleOptionSlider shown = option();
        style()->drawComplexControl(QStyle::CC_ScrollBar, &shown, &painter, this);
    }

    KeptDrawing<Look> m_kept;
};

}  // namespace

DropDownList::DropDownList(QWidget* owner) : QFrame(owner, Qt::Popup), m_view(new QListView) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setItemDelegate(new TallerEntryDelegate(m_view));
    m_view->setUniformItemSizes(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBar(new ListScrollBar);
    m_view->setMouseTracking(true);
    m_view->viewport()->installEventFilter(this);
    m_view->installEventFilter(this);
    setFocusProxy(m_view);
}

// The plain one-pixel box around the list, filled as four lines: the style strokes it as a path
// around the list, which cost as much as drawing the entries.
void DropDownList::paintEvent(QPaintEvent* event) {
    if (frameShape() != QFrame::Box || frameShadow() != QFrame::Plain || lineWidth() != 1) {
        QFrame::paintEvent(event);
        return;
    }
    const QRect box = frameRect();
    const QColor colour = palette().color(QPalette::WindowText);
    QPainter painter(this);
    painter.fillRect(box.left(), box.top(), box.width(), 1, colour);
    painter.fillRect(box.left(), box.bottom(), box.width(), 1, colour);
    painter.fillRect(box.left(), box.top(), 1, box.height(), colour);
    painter.fillRect(box.right(), box.top(), 1, box.height(), colour);
}

void DropDownList::setModel(QAbstractItemModel* model, int column) {
    m_view->setModel(model);
    m_view->setModelColumn(column);
    m_rowHeight = -1;
    if (model == nullptr) return;
    const auto remeasure = [this] { m_rowHeight = -1; };
    connect(model, &QAbstractItemModel::rowsInserted, this, remeasure);
    connect(model, &QAbstractItemModel::rowsRemoved, this, remeasure);
    connect(model, &QAbstractItemModel::rowsMoved, this, remeasure);
    connect(model, &QAbstractItemModel::dataChanged, this, remeasure);
    connect(model, &QAbstractItemModel::modelReset, this, remeasure);
    connect(model, &QAbstractItemModel::layoutChanged, this, remeasure);
}

// Measured once and again only after the entries, the font or the style changed: measuring lays
// the first entry's text out.
int DropDownList::rowHeight() const {
    if (m_rowHeight < 0) {
        m_rowHeight = m_view->model() && m_view->model()->rowCount() > 0
                          ? m_view->sizeHintForRow(0)
                          : m_view->fontMetrics().height() + 1;
    }
    return m_rowHeight;
}

int DropDownList::heightForRows(int rows) const {
    return rows * rowHeight() + 2 * frameWidth();
}

void DropDownList::nameAfter(const QWidget& owner) {
    if (m_view->accessibleName() != owner.accessibleName())
        m_view->setAccessibleName(owner.accessibleName());
    if (m_view->accessibleDescription() != owner.accessibleDescription())
        m_view->setAccessibleDescription(owner.accessibleDescription());
}

void DropDownList::open(const QRect& geometry, int currentRow) {
    setGeometry(geometry);
    const QModelIndex current =
        m_view->model() ? m_view->model()->index(currentRow, m_view->modelColumn()) : QModelIndex();
    // A list without a current entry opens at its top with nothing highlighted, however it
    // was scrolled and whatever was highlighted when it last closed.
    m_view->clearSelection();
    m_view->setCurrentIndex(current);
    if (current.isValid()) {
        m_view->scrollTo(current, QAbstractItemView::PositionAtTop);
    } else {
        m_view->scrollToTop();
    }
    show();
    raise();
    m_view->setFocus(Qt::PopupFocusReason);
}

void DropDownList::pick(int row) {
    hide();
    emit picked(row);
}

bool DropDownList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view->viewport()) return handleViewportEvent(event);
    if (watched == m_view &&
        (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        m_rowHeight = -1;
    if (watched == m_view && event->type() == QEvent::KeyPress)
        return handleViewKey(static_cast<QKeyEvent*>(event));
    return QFrame::eventFilter(watched, event);
}

// The entry under the mouse is highlighted; releasing the button over an entry picks it.
// A release outside the entries (say, over the combo box that opened the list) picks nothing.
bool DropDownList::handleViewportEvent(QEvent* event) {
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const QModelIndex index =
        m_view->viewport()->rect().contains(at) ? m_view->indexAt(at) : QModelIndex();
    if (!index.isValid()) return false;
    if (event->type() == QEvent::MouseMove) {
        m_view->setCurrentIndex(index);
        return false;
    }
    if (mouse->button() != Qt::LeftButton) return false;
    pick(index.row());
    return true;
}

bool DropDownList::handleViewKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_view->currentIndex().isValid()) {
                pick(m_view->currentIndex().row());
            } else {
                hide();
            }
            return true;
        case Qt::Key_Escape:
        case Qt::Key_F4:
            hide();
            return true;
        default:
            return false;
    }
}

void DropDownList::keyPressEvent(QKeyEvent* event) {
    if (!handleViewKey(event)) QFrame::keyPressEvent(event);
}

void DropDownList::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    emit closed();
}

}  // namespace controls
