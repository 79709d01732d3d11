/*
 * Shows the run-time error report, decoded from GBK, in a modal box, then unloads the run-time
 * libraries and ends the process with code -1.
 */
#include "shell/run_time_error_report.h"

#include <unistd.h>

#include <QMessageBox>

#include "quotation/gbk_text.h"
#include "shell/loaded_libraries.h"

namespace shell {

QString runTimeErrorDisplayText(const RunTimeError& error) {
    return quotation::fromGbk(runTimeErrorText(error)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void reportRunTimeError(const RunTimeError& error) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(u8"错误"),
                    runTimeErrorDisplayText(error), QMessageBox::Ok);
    box.exec();
    loadedLibraries().unloadAll();
    _exit(-1);
}

}  // namespace shell
