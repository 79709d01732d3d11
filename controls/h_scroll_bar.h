// HScrollBar: a horizontal scroll bar that keeps the position last set, unclamped.
//
// A user action computes its new value from that position (arrows: line change, track clicks:
// page change, Home and End: the bounds, the thumb: where it is dragged or released), clamps it
// into the range, and raises positionChanged() only when the value differs from the position.
// Writes by the program raise nothing. The range runs from the smaller to the larger bound;
// page and line change are kept within 1 to 32767.
#pragma once

#include <QScrollBar>

namespace controls {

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

  private:
    void applyRange();
    void showPosition();
    void takeUserAction(int action);
    qint64 valueForAction(int action) const;

    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
};

}  // namespace controls
