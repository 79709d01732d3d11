#include "quotation/window_context.h"

#include <QWidget>

namespace quotation {

namespace {

// The named objects of the window by name, level by level (every control of a window definition
// has a name of its own; of a name that occurs twice the one nearer the window is kept).
std::map<std::string, QObject*, std::less<>> indexByName(const QObject& window) {
    std::map<std::string, QObject*, std::less<>> byName;
    QObjectList level = window.children();
    while (!level.isEmpty()) {
        QObjectList next;
        for (QObject* object : level) {
            if (!object->objectName().isEmpty())
                byName.try_emplace(object->objectName().toStdString(), object);
            next.append(object->children());
        }
        level = std::move(next);
    }
    return byName;
}

}  // namespace

WindowContext::WindowContext(windows::WindowFramework& windows, QuotationState& state)
    : windows_(&windows),
      state_(&state),
      controls_(std::make_shared<const ControlsByName>(
          indexByName(windows.window(windows::quotationWindowId)))) {}

}  // namespace quotation
