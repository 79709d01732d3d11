#include "windows/window_definition.h"

#include <QXmlStreamReader>

namespace windows {

namespace {

// Reads the <number> of a <property name="windowId"> whose start tag has just been read.
std::optional<WindowId> readWindowId(QXmlStreamReader& xml) {
    std::optional<WindowId> id;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"number") {
            bool ok = false;
            const qlonglong value = xml.readElementText().trimmed().toLongLong(&ok, 0);
            if (ok) id = WindowId(std::uint32_t(value));
        } else {
            xml.skipCurrentElement();
        }
    }
    return id;
}

// Reads the top widget, whose start tag has just been read, with everything inside it.
void readTopWidget(QXmlStreamReader& xml, WindowDefinition& definition, bool& hasId) {
    definition.name = xml.attributes().value(QLatin1StringView("name")).toString();
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement) {
            if (depth == 1 && xml.name() == u"property" &&
                xml.attributes().value(QLatin1StringView("name")) == u"windowId") {
                const auto id = readWindowId(xml);
                if (id) definition.id = *id;
                hasId = hasId || id.has_value();
                continue;  // readWindowId consumed the end tag
            }
            if (xml.name() == u"widget")
                definition.controlNames.push_back(
                    xml.attributes().value(QLatin1StringView("name")).toString());
            ++depth;
        }
    }
}

}  // namespace

ControlId WindowDefinition::controlId(const QString& controlName) const {
    for (std::size_t i = 0; i < controlNames.size(); ++i)
        if (controlNames[i] == controlName) return ControlId(i + 1);
    return unknownControlId;
}

std::optional<QString> WindowDefinition::nameOf(ControlId control) const {
    if (control == windowItselfId) return name;
    if (control < 1 || std::size_t(control) > controlNames.size()) return std::nullopt;
    return controlNames[std::size_t(control) - 1];
}

std::optional<WindowDefinition> parseWindowDefinition(const QByteArray& form) {
    QXmlStreamReader xml(form);
    if (!xml.readNextStartElement() || xml.name() != u"ui") return std::nullopt;
    WindowDefinition definition;
    bool hasId = false;
    bool hasTopWidget = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"widget" && !hasTopWidget) {
            hasTopWidget = true;
            readTopWidget(xml, definition, hasId);
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError() || !hasTopWidget || !hasId) return std::nullopt;
    definition.form = form;
    return definition;
}

}  // namespace windows
