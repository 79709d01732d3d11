#include "windows/window_definitions.h"

#include <QDir>
#include <QFile>

#include "controls/gbk_text.h"

namespace windows {

QString WindowDefinitions::builtInFolder() {
    return QStringLiteral(":/windows");
}

std::optional<WindowDefinitions> WindowDefinitions::read(const QString& folder) {
    // The forms are the folder's *.ui files, in any case, by name. Picked by their ending here
    // rather than by a name filter, which QDir matches with a regular expression: compiling it
    // alone brought in the expression library at start-up.
    QStringList forms = QDir(folder).entryList(QDir::Files, QDir::Name);
    forms.removeIf([](const QString& name) {
        return !name.endsWith(QLatin1String(".ui"), Qt::CaseInsensitive);
    });
    if (forms.isEmpty()) return std::nullopt;
    WindowDefinitions all;
    for (const QString& form : forms) {
        QFile file(QDir(folder).filePath(form));
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        auto definition = parseWindowDefinition(file.readAll());
        if (!definition || all.find(definition->id)) return std::nullopt;
        all.definitions_.push_back(std::move(*definition));
    }
    return all;
}

const WindowDefinition* WindowDefinitions::find(WindowId id) const {
    for (const auto& definition : definitions_)
        if (definition.id == id) return &definition;
    return nullptr;
}

ErrorPlace WindowDefinitions::placeOf(WindowId window, ControlId control) const {
    ErrorPlace place;
    place.first = window;
    place.second = control;
    place.namesWindow = true;
    if (const WindowDefinition* definition = find(window)) {
        place.windowName = controls::toGbk(definition->name);
        if (auto name = definition->nameOf(control)) place.controlName = controls::toGbk(*name);
    }
    return place;
}

}  // namespace windows
