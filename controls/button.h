// Button: a plain push button with a GBK caption, centred in the default or its own font.
#pragma once

#include <QPushButton>

#include "runtime/text.h"

namespace controls {

class Button : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(int charHeight READ charHeight WRITE setCharHeight)
    Q_PROPERTY(int fontWeight READ fontWeight WRITE setFontWeight)

  public:
    explicit Button(QWidget* parent = nullptr);

    const runtime::Text& gbkCaption() const { return m_caption; }
    void setGbkCaption(const runtime::Text& caption);

    QString caption() const { return text(); }
    void setCaption(const QString& caption);

    int charHeight() const { return m_charHeight; }
    void setCharHeight(int height);
    int fontWeight() const { return m_fontWeight; }
    void setFontWeight(int weight);

  private:
    void applyFont();

    runtime::Text m_caption;
    int m_charHeight = 0;
    int m_fontWeight = 400;
};

}  // namespace controls
