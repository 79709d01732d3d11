// SuperButton: an owner-drawn flat push button with a text and a face colour for each state.
//
// At rest the face is flat; while the mouse is over it in the active window (hot) it gets a
// raised one-pixel frame, while pressed a sunken one. The caption is centred and wrapped at
// word boundaries; a disabled button draws it embossed. There is no focus rectangle.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>

#include "runtime/text.h"

namespace controls {

class SuperButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor normalTextColor READ normalTextColor WRITE setNormalTextColor)
    Q_PROPERTY(QColor normalFaceColor READ normalFaceColor WRITE setNormalFaceColor)
    Q_PROPERTY(QColor hotTextColor READ hotTextColor WRITE setHotTextColor)
    Q_PROPERTY(QColor hotFaceColor READ hotFaceColor WRITE setHotFaceColor)
    Q_PROPERTY(QColor pressedTextColor READ pressedTextColor WRITE setPressedTextColor)
    Q_PROPERTY(QColor pressedFaceColor READ pressedFaceColor WRITE setPressedFaceColor)
    Q_PROPERTY(int charHeight READ charHeight WRITE setCharHeight)
    Q_PROPERTY(int fontWeight READ fontWeight WRITE setFontWeight)

  public:
    enum class State { Normal, Hot, Pressed };

    explicit SuperButton(QWidget* parent = nullptr);

    const runtime::Text& gbkCaption() const { return m_caption; }
    void setGbkCaption(const runtime::Text& caption);
    QString caption() const { return text(); }
    void setCaption(const QString& caption);

    QColor normalTextColor() const { return m_textColors[0]; }
    void setNormalTextColor(const QColor& c) { setColor(m_textColors[0], c); }
    QColor normalFaceColor() const { return m_faceColors[0]; }
    void setNormalFaceColor(const QColor& c) { setColor(m_faceColors[0], c); }
    QColor hotTextColor() const { return m_textColors[1]; }
    void setHotTextColor(const QColor& c) { setColor(m_textColors[1], c); }
    QColor hotFaceColor() const { return m_faceColors[1]; }
    void setHotFaceColor(const QColor& c) { setColor(m_faceColors[1], c); }
    QColor pressedTextColor() const { return m_textColors[2]; }
    void setPressedTextColor(const QColor& c) { setColor(m_textColors[2], c); }
    QColor pressedFaceColor() const { return m_faceColors[2]; }
    void setPressedFaceColor(const QColor& c) { setColor(m_faceColors[2], c); }

    int charHeight() const { return m_charHeight; }
    void setCharHeight(int height);
    int fontWeight() const { return m_fontWeight; }
    void setFontWeight(int weight);

    State state() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void setColor(QColor& slot, const QColor& color);
    void updateOpaqueness();
    void applyFont();
    void paintFrame(QPainter& painter, bool raised) const;
    void paintCaption(QPainter& painter, const QColor& textColor) const;

    runtime::Text m_caption;
    QColor m_textColors[3] = {Qt::black, Qt::black, Qt::black};
    QColor m_faceColors[3];
    int m_charHeight = 0;
    int m_fontWeight = 400;
};

}  // namespace controls
