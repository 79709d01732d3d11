// GroupBox: a frame with a GBK caption on its top line; its children are placed relative to
// its whole rectangle.
#pragma once

#include <QColor>
#include <QFont>
#include <QGroupBox>

#include "runtime/text.h"

namespace controls {

// A group box whose caption is stored as GBK bytes and whose colours and font are set through
// properties.
class GroupBox : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(int charHeight READ charHeight WRITE setCharHeight)
    Q_PROPERTY(int fontWeight READ fontWeight WRITE setFontWeight)

  public:
    explicit GroupBox(QWidget* parent = nullptr);

    // The bytes last given to setGbkCaption or setCaption, unchanged.
    const runtime::Text& gbkCaption() const { return m_caption; }
    void setGbkCaption(const runtime::Text& caption);
    // Reads the shown title and does not decode m_caption.
    QString caption() const { return title(); }
    void setCaption(const QString& caption);

    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

    int charHeight() const { return m_charHeight; }
    void setCharHeight(int height);
    int fontWeight() const { return m_fontWeight; }
    void setFontWeight(int weight);

  private:
    void applyFont();
    void applyColors();

    runtime::Text m_caption;
    QColor m_textColor = Qt::black;
    // Starts as an invalid QColor, unlike EditBox's white default. applyColors passes it through
    // effectiveColor.
    QColor m_backgroundColor;
    int m_charHeight = 0;
    int m_fontWeight = 400;
};

}  // namespace controls
