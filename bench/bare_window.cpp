// The comparison for the program's start-up and memory: a bare Qt Widgets window of the
// quotation window's size and title with one Chinese label, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral(u"配置清单"));
    window.resize(395, 695);
    QLabel label(QStringLiteral(u"处理器"), &window);
    label.move(16, 16);
    window.show();
    return application.exec();
}
