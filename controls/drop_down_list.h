// DropDownList: the list a ComboBox drops down. It is a popup window of its own, so it stays up
// and usable when the combo box that opened it is hidden, until an entry is picked (mouse
// release on an entry, Enter) or the list is dismissed (Escape, F4, a click elsewhere).
#pragma once

#include <QFrame>

class QAbstractItemModel;
class QListView;

namespace controls {

class DropDownList : public QFrame {
    Q_OBJECT

  public:
    explicit DropDownList(QWidget* owner);

    void setModel(QAbstractItemModel* model, int column);
    // Opens the list at `geometry` (global coordinates) with `currentRow` highlighted and in
    // view; with no current row (-1), at its top with nothing highlighted.
    void open(const QRect& geometry, int currentRow);

    // Height of one entry: one pixel more than the standard entry.
    int rowHeight() const;
    QListView* view() const { return m_view; }
    // The list's total height for `rows` entries, frame included.
    int heightForRows(int rows) const;
    // Gives the list of entries the accessible name and description of the owner.
    void takeAccessibleTextsFrom(const QWidget& owner);

  signals:
    void picked(int row);
    void closed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool handleViewportEvent(QEvent* event);
    bool handleViewKey(QKeyEvent* event);
    void pick(int row);

    QListView* m_view;
    mutable int m_rowHeight = -1;  // -1: to be measured
};

}  // namespace controls
