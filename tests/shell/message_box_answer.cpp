/*
 * Answers a message box from inside a running event loop. A 10 ms timer owned by the application
 * waits until a QMessageBox is the active modal widget, then stops. It writes to stderr whether
 * the caption, text, critical icon, lone OK button and missing parent all match, and clicks OK.
 */
#include "tests/shell/message_box_answer.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace shelltest {

namespace {

void describe(const QMessageBox& box, const QString& caption, const QString& text) {
    const bool asExpected = box.windowTitle() == caption && box.text() == text &&
                            box.icon() == QMessageBox::Critical &&
                            box.standardButtons() == QMessageBox::Ok && !box.parentWidget();
    if (asExpected) {
        std::fprintf(stderr, "message box as expected\n");
    } else {
        std::fprintf(stderr, "message box differs: caption [%s] icon %d buttons %d text [%s]\n",
                     qPrintable(box.windowTitle()), int(box.icon()), int(box.standardButtons()),
                     qPrintable(box.text()));
    }
}

}  // namespace

void answerNextMessageBox(const QString& caption, const QString& text) {
    // Parented to qApp, so an application object must exist; the modal box's own event loop drives
    // the timer.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, caption, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        poll->stop();
        describe(*box, caption, text);
        box->button(QMessageBox::Ok)->click();
    });
    poll->start(10);
}

}  // namespace shelltest
