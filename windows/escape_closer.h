// Closes a window when Esc is pressed without Ctrl, Shift or Alt while the window is active,
// whichever of its controls has the focus.
#pragma once

#include <QObject>

class QWidget;

namespace windows {

class EscapeCloser : public QObject {
    Q_OBJECT
  public:
    explicit EscapeCloser(QWidget& window);
    ~EscapeCloser() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
};

}  // namespace windows
