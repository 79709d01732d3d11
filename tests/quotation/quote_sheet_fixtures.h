// A known quote for the sheet's tests, and the small conversions they use.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "controls/gbk_text.h"
#include "quotation/quote.h"
#include "runtime/text.h"

namespace quotationtest {

using runtime::gbk;

// The demo catalogue's office configuration, rows in the window's order, total 4651, a picture of
// a red case on white.
quotation::Quote knownQuote();

QString text(const runtime::Text& gbkText);

// Runs trigger and answers the first widget of that kind that find() gives while it runs (a modal
// dialog, by default); false when none showed up.
template <class Shown>
bool answerWhile(const std::function<void()>& trigger, const std::function<void(Shown&)>& answer,
                 QWidget* (*find)() = QApplication::activeModalWidget) {
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<Shown*>(find());
        if (!shown) return;
        poll.stop();
        answer(*shown);
        answered = true;
    });
    poll.start(10);
    trigger();
    return answered;
}
void writeBytes(const QString& file, const QByteArray& bytes);

// Qt's file dialog remembers its last folder in the user's configuration folder; a test that
// opens it keeps that in the build folder instead. Before the first dialog of the process.
void keepQtSettingsInTheBuildFolder();

// One of poppler's tools (pdftotext, pdfinfo, pdftoppm) run to its end; its output.
QString poppler(const QString& tool, const QStringList& arguments);
// The text of a PDF file as pdftotext lays it out.
QString pdfText(const QString& file);

}  // namespace quotationtest
