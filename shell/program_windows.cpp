#include "shell/program_windows.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "controls/window_properties.h"

namespace shell {

void ProgramWindows::load(QWidget* window, const std::function<void()>& created) {
    ++loaded_;
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &QObject::destroyed, this, &ProgramWindows::windowDestroyed);
    controls::applyWindowProperties(*window);
    const QPointer<QWidget> loaded = window;
    if (created) created();
    if (loaded && controls::showsWhenLoaded(*loaded)) loaded->show();
}

void ProgramWindows::windowDestroyed() {
    if (--loaded_ == 0 && loopStarted_)
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

int ProgramWindows::runMessageLoop() {
    loopStarted_ = true;
    if (loaded_ == 0) return 0;
    return QApplication::exec();
}

}  // namespace shell
