// TransparentLabel: text drawn straight onto whatever the container painted, with no background
// of its own. Since the widget is not opaque, replacing the caption repaints what lies behind
// its rectangle first, so the old text disappears.
//
// A label that shows its whole caption (wholeCaption, for prices) keeps its rectangle while the
// one-line caption fits. A longer caption widens it into the free space of its row, between the
// nearest controls on either side and no further than the container's inner edge; when that is
// not enough, the label alone takes a smaller font. A shorter caption brings the rectangle and
// the font back.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>
#include <utility>
#include <vector>

#include "runtime/text.h"

namespace controls {

class TransparentLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(TextEffect textEffect READ textEffect WRITE setTextEffect)
    Q_PROPERTY(int charHeight READ charHeight WRITE setCharHeight)
    Q_PROPERTY(int fontWeight READ fontWeight WRITE setFontWeight)
    Q_PROPERTY(bool wholeCaption READ wholeCaption WRITE setWholeCaption)

  public:
    enum TextEffect { NoEffect, Raised, Sunken, Shadow };
    Q_ENUM(TextEffect)

    explicit TransparentLabel(QWidget* parent = nullptr);

    const runtime::Text& gbkCaption() const { return m_caption; }
    void setGbkCaption(const runtime::Text& caption);
    QString caption() const { return m_shown; }
    void setCaption(const QString& caption);

    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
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
    bool wholeCaption() const { return m_wholeCaption; }
    void setWholeCaption(bool on);
    // The rectangle the label has when its caption fits (in its container's coordinates).
    QRect designGeometry() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int textFlags() const;
    void drawTextAt(QPainter& painter, const QPoint& offset, const QColor& color) const;
    void applyFont();
    void fitCaption();
    int captionWidth(const QFont& font) const;
    std::pair<int, int> freeSpanOfRow(const QRect& design) const;

    runtime::Text m_caption;
    QString m_shown;
    QColor m_textColor = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_wordWrap = false;
    TextEffect m_effect = NoEffect;
    int m_charHeight = 0;
    int m_fontWeight = 400;
    bool m_wholeCaption = false;
    QRect m_design;  // while the label is widened: its rectangle before
    QRect m_fitted;  // while the label is widened: the rectangle it took
};

}  // namespace controls
