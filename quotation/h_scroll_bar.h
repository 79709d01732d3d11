// HScrollBar: a horizontal scroll bar that keeps the position last set, unclamped.
//
// A user action computes its new value from that position (arrows: line change, track clicks:
// page change, Home and End: the bounds, the thumb: where it is dragged or released), clamps it
// into the range, and raises positionChanged() only when the value differs from the position.
// Writes by the program raise nothing. The range runs from the smaller to the larger bound;
// page and line change are kept within 1 to 32767.
//
// The thumb is small and of a fixed size whatever the page change, which only moves it on track
// clicks. One notch of the mouse wheel is one arrow click. Releasing the thumb takes its position
// even when it did not move, so a stored position outside the range comes back into it.
#pragma once

#include <QScrollBar>

namespace quotation {

class HScrollBar : public QScrollBar {
    Q_OBJECT
    Q_PROPERTY(int minimumBound READ minimumBound WRITE setMinimumBound)
    Q_PROPERTY(int maximumBound READ maximumBound WRITE setMaximumBound)
    Q_PROPERTY(int position READ position WRITE setPosition)
    Q_PROPERTY(int pageChange READ pageChange WRITE setPageChange)
    Q_PROPERTY(int lineChange READ lineChange WRITE setLineChange)
    Q_PROPERTY(bool thumbDragging READ thumbDragging WRITE setThumbDragging)

  public:
    static constexpr int kSmallestChange = 1;
    static constexpr int kLargestChange = 32767;

    explicit HScrollBar(QWidget* parent = nullptr);

    int minimumBound() const { return m_minimum; }
    void setMinimumBound(int value);
    int maximumBound() const { return m_maximum; }
    void setMaximumBound(int value);
    int position() const { return m_position; }
    void setPosition(int value);
    int pageChange() const { return pageStep(); }
    void setPageChange(int value);
    int lineChange() const { return singleStep(); }
    void setLineChange(int value);
    bool thumbDragging() const { return hasTracking(); }
    void setThumbDragging(bool on) { setTracking(on); }

  signals:
    void positionChanged();

  protected:
    void initStyleOption(QStyleOptionSlider* option) const override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void applyRange();
    void showPosition();
    void takeUserAction(int action);
    void moveTo(qint64 value);
    qint64 valueForAction(int action) const;

    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
    int m_wheelTurn = 0;  // wheel turned so far toward the next notch, in eighths of a degree
};

}  // namespace quotation
