// Shows the gallery window and saves screenshots of it: the window itself (gallery.png) and,
// after the combo box's list was opened and the combo box hidden again, the whole screen
// (gallery-list.png). Usage: quotation_gallery [output directory]
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

#include "controls/combo_box.h"
#include "controls/gbk_text.h"
#include "gallery.h"

namespace {

void openListLikeTheCategoryButtons(QWidget& window) {
    auto* combo = window.findChild<controls::ComboBox*>(QString::fromUtf8(u8"组合框cpu"));
    if (combo == nullptr) return;
    combo->addItem("", 0);
    for (const char8_t* name : {u8"酷睿 i5-12400F", u8"酷睿 i7-12700", u8"锐龙 5 5600"})
        combo->addItem(controls::toGbk(QString::fromUtf8(name)), combo->itemCount());
    combo->show();
    combo->showList();
    combo->hide();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    std::unique_ptr<QWidget> window = gallery::loadGallery();
    if (!window) return 1;
    gallery::showSamplePicture(*window);
    window->move(20, 20);
    window->show();

    QTimer::singleShot(500, [&] {
        window->grab().save(out.filePath("gallery.png"));
        openListLikeTheCategoryButtons(*window);
    });
    QTimer::singleShot(1000, [&] {
        QApplication::primaryScreen()->grabWindow(0).save(out.filePath("gallery-list.png"));
        QApplication::quit();
    });
    return QApplication::exec();
}
