#include "quotation/control_loader.h"

#include <QCoreApplication>
#include <functional>
#include <map>

#include "quotation/button.h"
#include "quotation/combo_box.h"
#include "quotation/edit_box.h"
#include "quotation/group_box.h"
#include "quotation/h_scroll_bar.h"
#include "quotation/label.h"
#include "quotation/picture_box.h"
#include "quotation/shape_box.h"
#include "quotation/super_button.h"
#include "quotation/timer_control.h"
#include "quotation/transparent_label.h"

namespace quotation {

namespace {

using Maker = std::function<QWidget*(QWidget*)>;

template <typename Kind>
std::pair<const QString, Maker> kind(const char* className) {
    return {QString::fromLatin1(className), [](QWidget* parent) { return new Kind(parent); }};
}

const std::map<QString, Maker>& makers() {
    static const std::map<QString, Maker> table{
        kind<Button>("Button"),
        kind<SuperButton>("SuperButton"),
        kind<Label>("Label"),
        kind<TransparentLabel>("TransparentLabel"),
        kind<GroupBox>("GroupBox"),
        kind<ShapeBox>("ShapeBox"),
        kind<PictureBox>("PictureBox"),
        kind<EditBox>("EditBox"),
        kind<ComboBox>("ComboBox"),
        kind<HScrollBar>("HScrollBar"),
        kind<TimerControl>("TimerControl"),
    };
    return table;
}

}  // namespace

// QUiLoader's constructor loads every Qt Designer plugin in the designer folder of each library
// path. On Debian that is the Qt Quick widget's plugin, which brings in Qt Quick, QML, networking
// and OpenGL: a third of the program's start-up and 6 MB of memory, for class names that no
// window of ours uses. The library paths are hidden from that constructor and given back at once.
struct ControlLoader::HiddenLibraryPaths {
    HiddenLibraryPaths() : paths(QCoreApplication::libraryPaths()) {
        QCoreApplication::setLibraryPaths({});
    }
    ~HiddenLibraryPaths() { QCoreApplication::setLibraryPaths(paths); }
    HiddenLibraryPaths(const HiddenLibraryPaths&) = delete;
    HiddenLibraryPaths& operator=(const HiddenLibraryPaths&) = delete;

    const QStringList paths;
};

ControlLoader::ControlLoader(QObject* parent) : ControlLoader(parent, HiddenLibraryPaths()) {}

ControlLoader::ControlLoader(QObject* parent, const HiddenLibraryPaths&) : QUiLoader(parent) {}

QWidget* ControlLoader::createWidget(const QString& className, QWidget* parent,
                                     const QString& name) {
    const auto found = makers().find(className);
    if (found == makers().end()) return QUiLoader::createWidget(className, parent, name);
    QWidget* widget = found->second(parent);
    widget->setObjectName(name);
    return widget;
}

QStringList ControlLoader::controlClassNames() {
    QStringList names;
    for (const auto& entry : makers()) names.append(entry.first);
    return names;
}

}  // namespace quotation
