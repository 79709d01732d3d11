// ShapeBox: a container that paints its background colour and a rectangle or rounded rectangle
// with an optional outline (drawn inside the box) and an optional fill. Its children are placed
// relative to its whole rectangle.
#pragma once

#include <QColor>
#include <QWidget>

namespace controls {

class ShapeBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(Shape shape READ shape WRITE setShape)
    Q_PROPERTY(OutlineStyle outlineStyle READ outlineStyle WRITE setOutlineStyle)
    Q_PROPERTY(int outlineWidth READ outlineWidth WRITE setOutlineWidth)
    Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor)
    Q_PROPERTY(FillStyle fillStyle READ fillStyle WRITE setFillStyle)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(bool readsAsOneText READ readsAsOneText WRITE setReadsAsOneText)

  public:
    enum Shape { Rectangle, RoundedRectangle };
    Q_ENUM(Shape)
    enum OutlineStyle { NoOutline, SolidOutline, DashOutline, DotOutline };
    Q_ENUM(OutlineStyle)
    enum FillStyle { NoFill, SolidFill };
    Q_ENUM(FillStyle)

    explicit ShapeBox(QWidget* parent = nullptr);

    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);
    Shape shape() const { return m_shape; }
    void setShape(Shape shape);
    OutlineStyle outlineStyle() const { return m_outlineStyle; }
    void setOutlineStyle(OutlineStyle style);
    int outlineWidth() const { return m_outlineWidth; }
    void setOutlineWidth(int width);
    QColor outlineColor() const { return m_outlineColor; }
    void setOutlineColor(const QColor& color);
    FillStyle fillStyle() const { return m_fillStyle; }
    void setFillStyle(FillStyle style);
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& color);
    // Assistive technology reads the captions of the labels in the box as one text.
    bool readsAsOneText() const { return m_readsAsOneText; }
    void setReadsAsOneText(bool on) { m_readsAsOneText = on; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPen outlinePen() const;
    QRectF shapeRect() const;

    QColor m_background;
    Shape m_shape = Rectangle;
    OutlineStyle m_outlineStyle = SolidOutline;
    int m_outlineWidth = 1;
    QColor m_outlineColor = Qt::black;
    FillStyle m_fillStyle = NoFill;
    QColor m_fillColor = Qt::white;
    bool m_readsAsOneText = false;
};

}  // namespace controls
