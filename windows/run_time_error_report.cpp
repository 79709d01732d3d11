/*
 * Turns the report text into the string a message box shows, and ends the program once the box is
 * dismissed.
 */
#include "windows/run_time_error_report.h"

#include <unistd.h>

#include <QMessageBox>

#include "controls/gbk_text.h"
#include "windows/loaded_libraries.h"

namespace windows {

QString runTimeErrorDisplayText(const RunTimeError& error) {
    return controls::fromGbk(runTimeErrorText(error))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void reportRunTimeError(const RunTimeError& error) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(u8"错误"),
                    runTimeErrorDisplayText(error), QMessageBox::Ok);
    box.exec();
    // _exit skips destructors and exit handlers, so the libraries are unloaded here by hand.
    loadedLibraries().unloadAll();
    _exit(-1);
}

}  // namespace windows
