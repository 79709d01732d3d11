// The comparison for the idle window: the bare Qt window of bare_window with a clock, one label
// showing the time of day, set again at each whole second by a single-shot timer to the next
// second boundary, and nothing else.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace {

void showTime(QLabel& clock) {
    const QTime now = QTime::currentTime();
    clock.setText(now.toString(QStringLiteral("HH:mm:ss")));
    QTimer::singleShot(1000 - now.msec(), Qt::PreciseTimer, &clock, [&clock] { showTime(clock); });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral(u"配置清单"));
    window.resize(395, 695);
    QLabel label(QStringLiteral(u"处理器"), &window);
    label.move(16, 16);
    QLabel clock(&window);
    clock.setGeometry(16, 660, 120, 20);
    showTime(clock);
    window.show();
    return application.exec();
}
