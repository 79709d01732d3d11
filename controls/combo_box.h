// ComboBox: a drop-down list (its text cannot be edited) with unsorted GBK entries, each with
// an item value.
//
// listAboutToDropDown() is raised just before every opening of the list, by the user or by
// showList(); entries added by its handler are in the list that opens. The list is a
// DropDownList of its own, so hiding the combo box does not close it. listItemSelected() is
// posted to the event queue when the user picks an entry (also the one already selected): its
// handler runs after the list has closed and the pick has become the selection. Changes made by
// the program raise nothing.
#pragma once

#include <QColor>
#include <QComboBox>
#include <cstdint>
#include <vector>

#include "runtime/text.h"

namespace controls {

class ComboBoxEntries;
class DropDownList;

class ComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(int charHeight READ charHeight WRITE setCharHeight)
    Q_PROPERTY(int fontWeight READ fontWeight WRITE setFontWeight)

  public:
    // The dropped-down list reaches at least this far below the top of the combo box.
    static constexpr int kMinimumDropDownReach = 160;

    explicit ComboBox(QWidget* parent = nullptr);
    ~ComboBox() override;

    // The selected entry's bytes, "" when nothing is selected.
    runtime::Text text() const;
    // A drop-down list keeps its selection and display: writing its text changes nothing shown.
    void setText(const runtime::Text& text);

    void clearItems();
    // The new entry's index, or -1 when the list cannot take another entry.
    int addItem(const runtime::Text& text, int value);
    // The texts as entries with the values firstValue, firstValue + 1, ..., in one insertion
    // (as many as the list can take); the last new entry's index, or -1 when none was added.
    int addItems(const std::vector<runtime::Text>& texts, int firstValue);
    int itemCount() const { return count(); }
    int itemValue(int index) const;
    // The bytes of the entry at the index ("" when there is none), valid until the list changes.
    const runtime::Text& itemBytes(int index) const;
    // No entry selected, as after clearItems(); the entries stay.
    void clearSelection();

    // Drops the list down (raising listAboutToDropDown first) or closes it.
    void showList() { showPopup(); }
    void hideList() { hidePopup(); }
    bool isListOpen() const;
    // The list, built the first time it is needed.
    DropDownList* dropDownList() const;

    void showPopup() override;
    void hidePopup() override;

    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    int charHeight() const { return m_charHeight; }
    void setCharHeight(int height);
    int fontWeight() const { return m_fontWeight; }
    void setFontWeight(int weight);

  signals:
    void listAboutToDropDown();
    void listItemSelected();

  protected:
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QRect dropDownGeometry() const;
    void entryPicked(int row);
    void postListItemSelected();
    void applyFont();
    void applyColors();
    void applyListColors() const;

    ComboBoxEntries* m_entries;
    // Built by dropDownList(): most boxes are never opened.
    mutable DropDownList* m_list = nullptr;
    QColor m_textColor = Qt::black;
    int m_charHeight = 0;
    int m_fontWeight = 400;
    bool m_constructed = false;
};

}  // namespace controls
