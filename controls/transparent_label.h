// TransparentLabel: text drawn straight onto whatever the container painted, with no background
// of its own. Since the widget is not opaque, replacing the caption repaints what lies behind
// its rectangle first, so the old text disappears.
#pragma once

#include <QColor>
#include <QWidget>

#include "runtime/text.h"

namespace controls {

class TransparentLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ captionString WRITE setCaptionString)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(TextEffect textEffect READ textEffect WRITE setTextEffect)
    Q_PROPERTY(int charHeight READ charHeight WRITE setCharHeight)
    Q_PROPERTY(int fontWeight READ fontWeight WRITE setFontWeight)

  public:
    enum TextEffect { NoEffect, Raised, Sunken, Shadow };
    Q_ENUM(TextEffect)

    explicit TransparentLabel(QWidget* parent = nullptr);

    const runtime::Text& caption() const { return m_caption; }
    void setCaption(const runtime::Text& caption);
    QString captionString() const { return m_shown; }
    void setCaptionString(const QString& caption);

    QColor textColor() const { return m_textColour; }
    void setTextColor(const QColor& colour);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);
    TextEffect textEffect() const { return m_effect; }
    void setTextEffect(TextEffect effect);

    int charHeight() const { return m_charHeight; }
    void setCharHeight(int height);
    int fontWeight() const { return m_fontWeight; }
    void setFontWeight(int weight);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int textFlags() const;
    void drawTextAt(QPainter& painter, const QPoint& offset, const QColor& colour) const;
    void applyFont();

    runtime::Text m_caption;
    QString m_shown;
    QColor m_textColour = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_wordWrap = false;
    TextEffect m_effect = NoEffect;
    int m_charHeight = 0;
    int m_fontWeight = 400;
};

}  // namespace controls
