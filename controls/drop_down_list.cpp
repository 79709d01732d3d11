#include "controls/drop_down_list.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace controls {

namespace {

class TallerEntryDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 1);
    }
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
    m_view->setMouseTracking(true);
    // The bar fills its own background with the list's colour, whatever a style leaves unpainted.
    m_view->verticalScrollBar()->setAutoFillBackground(true);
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
    const QColor color = palette().color(QPalette::WindowText);
    QPainter painter(this);
    painter.fillRect(box.left(), box.top(), box.width(), 1, color);
    painter.fillRect(box.left(), box.bottom(), box.width(), 1, color);
    painter.fillRect(box.left(), box.top(), 1, box.height(), color);
    painter.fillRect(box.right(), box.top(), 1, box.height(), color);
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

void DropDownList::takeAccessibleTextsFrom(const QWidget& owner) {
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
