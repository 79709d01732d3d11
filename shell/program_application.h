// ProgramApplication: the program's QApplication. Qt's containers throw std::bad_alloc when
// malloc() says no (the program's own operator new reports such a failure itself); an exception
// must not unwind through Qt's event loop, so the one that reaches the top of an event handler
// ends here in the memory report, as it does at the top of start-up (whenOutOfMemoryReport).
#pragma once

#include <QApplication>
#include <new>
#include <utility>

#include "shell/run_time_error.h"

namespace shell {

class ProgramApplication : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};

// What work gives; a std::bad_alloc that leaves it ends in the memory report, exit code -1.
template <class Work>
auto whenOutOfMemoryReport(Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (const std::bad_alloc&) {
        reportMemoryExhausted();
    }
}

}  // namespace shell
