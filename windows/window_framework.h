// The windows of the program: loading them from their definitions, the table of loaded windows,
// closing a window later from inside its own handlers, the message loop with its end rule, and
// finding a loaded control by window id and name.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <optional>

#include "runtime/text.h"
#include "windows/window_definitions.h"
#include "windows/window_id.h"

class QUiLoader;
class QWidget;

namespace windows {

class WindowFramework;

// What the program attaches to one window id. build makes the window with its controls (without
// it the window is built from its definition's form); bindEvents connects the controls' events to
// their handlers right after the window has been created; created is the window's creation
// handler. Any may be empty.
struct WindowHooks {
    std::function<QWidget*()> build;
    std::function<void(WindowFramework&, QWidget& window)> bindEvents;
    std::function<void(WindowFramework&, QWidget& window)> created;
};

class WindowFramework : public QObject {
    Q_OBJECT
  public:
    // The loader builds the controls of a form; it must outlive the framework.
    WindowFramework(WindowDefinitions definitions, QUiLoader& loader);
    ~WindowFramework() override;

    void setHooks(WindowId id, WindowHooks hooks);

    // Creates the window from its definition, binds its events, runs its creation handler and
    // then, if the window is still loaded and its definition says so, shows it. False when the
    // definition is missing, cannot be built, or the window is loaded already.
    bool loadWindow(WindowId id);

    // Marks the window and posts a message; when the loop dispatches it and the mark is still
    // set, the window is destroyed. A window that is not loaded ends in the run-time error report.
    void closeWindowLater(WindowId id);

    bool isLoaded(WindowId id) const { return loaded_.contains(id); }
    std::size_t loadedCount() const { return loaded_.size(); }

    // The loaded window, or the run-time error report when it is not loaded.
    QWidget& window(WindowId id);

    // The loaded control of that name (of that kind), or the run-time error report.
    template <class Control = QWidget>
    Control& control(WindowId id, const QString& name) {
        if (auto* found = qobject_cast<Control*>(findControl(id, name))) return *found;
        reportNotLoaded(id, controlIdOf(id, name));
    }

    // Runs the loop until the quit request; returns its code. With no window loaded it returns
    // 0 at once. From the start of the loop on, destroying the last loaded window ends it.
    int runMessageLoop();

    // The run-time error report with the window and control named in its position block.
    [[noreturn]] void reportAt(WindowId window, ControlId control, std::optional<int> code,
                               std::optional<runtime::Text> message) const;
    [[noreturn]] void reportNotLoaded(WindowId window, ControlId control) const;

    const WindowDefinitions& definitions() const { return definitions_; }

  protected:
    bool event(QEvent* event) override;

  private:
    struct LoadedWindow {
        QWidget* widget = nullptr;
        bool closeMarked = false;
    };

    QObject* findControl(WindowId id, const QString& name);
    ControlId controlIdOf(WindowId id, const QString& name) const;
    void forget(QObject* widget);
    void destroyIfMarked(WindowId id);

    WindowDefinitions definitions_;
    QUiLoader& loader_;
    std::map<WindowId, WindowHooks> hooks_;
    std::map<WindowId, LoadedWindow> loaded_;
    bool loopStarted_ = false;
};

}  // namespace windows
