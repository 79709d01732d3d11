// The program's windows from their creation until they are destroyed, and the message loop that
// ends with the last of them.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace shell {

class ProgramWindows : public QObject {
    Q_OBJECT
  public:
    // Loads a window the program has just made with its form: the window counts as loaded until
    // it is destroyed (closing it destroys it), gets its form's window properties, runs its
    // creation handler and then, if it still exists and its form marks it visible, is shown.
    void load(QWidget* window, const std::function<void()>& created = {});

    int loadedCount() const { return m_loaded; }

    // Runs the loop until the quit request; returns its code. With no window loaded it returns
    // 0 at once. From the start of the loop on, the destruction of the last loaded window ends
    // it with code 0.
    int runMessageLoop();

  private:
    void windowDestroyed();

    int m_loaded = 0;
    bool m_loopStarted = false;
};

}  // namespace shell
