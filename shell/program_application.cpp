/*
 * Each event Qt dispatches runs inside the memory guard, so a std::bad_alloc ends in the report.
 */
#include "shell/program_application.h"

namespace shell {

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    return whenOutOfMemoryReport([&] { return QApplication::notify(receiver, event); });
}

}  // namespace shell
