/*
 * Counts loaded windows from load until each is destroyed, and ends the message loop with code 0
 * once that count drops to zero after the loop has started.
 */
#include "shell/program_windows.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "controls/window_properties.h"

namespace shell {

void ProgramWindows::load(QWidget* window, const std::function<void()>& created) {
    ++m_loaded;
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &QObject::destroyed, this, &ProgramWindows::windowDestroyed);
    controls::applyWindowProperties(*window);
    const QPointer<QWidget> loaded = window;
    if (created) created();
    // The QPointer turns null if the creation handler destroyed the window, so show() is then
    // skipped.
    if (loaded && controls::showsWhenLoaded(*loaded)) loaded->show();
}

void ProgramWindows::windowDestroyed() {
    if (--m_loaded == 0 && m_loopStarted)
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

int ProgramWindows::runMessageLoop() {
    m_loopStarted = true;
    if (m_loaded == 0) return 0;
    return QApplication::exec();
}

}  // namespace shell
