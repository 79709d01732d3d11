// EditBox: a one-line text field holding GBK content. The content read back is exactly the
// bytes last written, unless the user has typed since.
#pragma once

#include <QColor>
#include <QLineEdit>

#include "runtime/text.h"

namespace controls {

class EditBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString content READ content WRITE setContent)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(int charHeight READ charHeight WRITE setCharHeight)
    Q_PROPERTY(int fontWeight READ fontWeight WRITE setFontWeight)

  public:
    explicit EditBox(QWidget* parent = nullptr);

    // The bytes last passed to setGbkContent or setContent, or the GBK encoding of the text typed
    // since.
    const runtime::Text& gbkContent() const { return m_content; }
    void setGbkContent(const runtime::Text& content);
    // Reads the shown text and does not decode m_content.
    QString content() const { return text(); }
    void setContent(const QString& content);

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

    // Empty at first, which matches the empty box. It is compared against new content so that
    // rewriting the same bytes is skipped.
    runtime::Text m_content;
    // The default colours are black text on white.
    QColor m_textColor = Qt::black;
    QColor m_backgroundColor = Qt::white;
    int m_charHeight = 0;
    int m_fontWeight = 400;
};

}  // namespace controls
