/*
 * Loads each window from its build hook or its definition's form and keeps the live widgets in
 * loaded_, keyed by window id. Each widget deletes itself on close, and its destroyed signal runs
 * forget, which drops the entry. Once the message loop has started, forget asks the loop to quit
 * when the table runs empty. Lookups of windows or controls that are not loaded end in the
 * run-time error report, which does not return.
 */
#include "windows/window_framework.h"

#include <QApplication>
#include <QEvent>
#include <QUiLoader>
#include <QWidget>

#include "controls/form_loader.h"
#include "windows/run_time_error_report.h"
#include "windows/window_properties.h"

namespace windows {

namespace {

// The private message behind closeWindowLater.
class CloseLaterEvent : public QEvent {
  public:
    static QEvent::Type kind() {
        // Registered once on first use, so every CloseLaterEvent carries the same type that
        // event() tests for.
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    explicit CloseLaterEvent(WindowId id) : QEvent(kind()), id(id) {}
    const WindowId id;
};

void postQuitRequest() {
    // Queued, so the exit runs from the loop after the current widget destruction has finished.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

}  // namespace

WindowFramework::WindowFramework(WindowDefinitions definitions, QUiLoader& loader)
    : definitions_(std::move(definitions)), loader_(loader) {}

WindowFramework::~WindowFramework() {
    while (!loaded_.empty()) delete loaded_.begin()->second.widget;
}

void WindowFramework::setHooks(WindowId id, WindowHooks hooks) {
    hooks_[id] = std::move(hooks);
}

bool WindowFramework::loadWindow(WindowId id) {
    const WindowDefinition* definition = definitions_.find(id);
    if (!definition || isLoaded(id)) return false;
    // A copy, so the callbacks stay intact even if a handler replaces this id's hooks; operator[]
    // also inserts empty hooks for an id without any.
    const WindowHooks hooks = hooks_[id];
    QWidget* widget = hooks.build ? hooks.build() : controls::loadForm(definition->form, loader_);
    if (!widget) return false;

    // Registered before the handlers run, so window(id) and control() work inside them.
    loaded_[id] = LoadedWindow{widget};
    widget->setAttribute(Qt::WA_DeleteOnClose);
    connect(widget, &QObject::destroyed, this, &WindowFramework::forget);
    applyWindowProperties(*widget);

    if (hooks.bindEvents) hooks.bindEvents(*this, *widget);
    if (hooks.created) hooks.created(*this, *widget);
    // The creation handler may have closed the window or loaded a new one under the same id.
    if (isLoaded(id) && loaded_[id].widget == widget && showsWhenLoaded(*widget)) widget->show();
    return true;
}

void WindowFramework::closeWindowLater(WindowId id) {
    auto loaded = loaded_.find(id);
    if (loaded == loaded_.end()) reportNotLoaded(id, windowItselfId);
    // Only reached for a loaded window, since reportNotLoaded does not return.
    loaded->second.closeMarked = true;
    QCoreApplication::postEvent(this, new CloseLaterEvent(id));
}

bool WindowFramework::event(QEvent* event) {
    if (event->type() != CloseLaterEvent::kind()) return QObject::event(event);
    destroyIfMarked(static_cast<CloseLaterEvent*>(event)->id);
    return true;
}

void WindowFramework::destroyIfMarked(WindowId id) {
    auto loaded = loaded_.find(id);
    if (loaded == loaded_.end() || !loaded->second.closeMarked) return;
    // Cleared before the delete, because forget erases this entry and invalidates the iterator.
    loaded->second.closeMarked = false;
    delete loaded->second.widget;
}

void WindowFramework::forget(QObject* widget) {
    std::erase_if(loaded_, [widget](const auto& entry) { return entry.second.widget == widget; });
    // Before the loop starts, losing the last window does not quit.
    if (loaded_.empty() && loopStarted_) postQuitRequest();
}

QWidget& WindowFramework::window(WindowId id) {
    auto loaded = loaded_.find(id);
    if (loaded == loaded_.end()) reportNotLoaded(id, windowItselfId);
    return *loaded->second.widget;
}

QObject* WindowFramework::findControl(WindowId id, const QString& name) {
    auto loaded = loaded_.find(id);
    if (loaded == loaded_.end()) reportNotLoaded(id, controlIdOf(id, name));
    return loaded->second.widget->findChild<QObject*>(name);
}

ControlId WindowFramework::controlIdOf(WindowId id, const QString& name) const {
    const WindowDefinition* definition = definitions_.find(id);
    return definition ? definition->controlId(name) : unknownControlId;
}

int WindowFramework::runMessageLoop() {
    loopStarted_ = true;
    // exec would wait forever with no window that could end it.
    if (loaded_.empty()) return 0;
    return QApplication::exec();
}

void WindowFramework::reportAt(WindowId window, ControlId control, std::optional<int> code,
                               std::optional<runtime::Text> message) const {
    reportRunTimeError(
        RunTimeError{code, std::move(message), definitions_.placeOf(window, control)});
}

void WindowFramework::reportNotLoaded(WindowId window, ControlId control) const {
    reportAt(window, control, std::nullopt, runtime::gbk(u8"指定窗口或窗口组件不存在或尚未载入"));
}

}  // namespace windows
