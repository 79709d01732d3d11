#include "windows/window_definition.h"

#include "controls/xml_reading.h"

#include <string>
#include <string_view>

namespace windows {

namespace {

// Reads a form in one pass with expat, which is already in the process for fontconfig and reads
// a form in a fraction of the instructions QXmlStreamReader takes. What it takes from the form:
// the first <widget> below <ui> is the window; a <property name="windowId"> right inside it gives
// the id from its <number>s (the last one that reads as a number); every <widget> inside the
// window is a control, in the order of the form. Everything after the end of <ui> is not read.
class FormReader {
  public:
    explicit FormReader(const QByteArray& form) {
        const XML_Status status = controls::readXml(parser_, *this, form);
        readWhole_ = status == XML_STATUS_OK ||
                     (rootEnded_ && XML_GetErrorCode(parser_.get()) == XML_ERROR_ABORTED);
    }

    std::optional<WindowDefinition> definition() && {
        if (!readWhole_ || failed_ || !hasTopWidget_ || !hasId_) return std::nullopt;
        return std::move(definition_);
    }

    // The parser's handlers.
    void text(std::string_view text) {
        if (inNumber_) number_.append(text);
    }

    void started(std::string_view name, const XML_Char** attributes) {
        ++depth_;
        if (depth_ == 1) {
            if (name != "ui") fail();
        } else if (idPropertyDepth_ != 0) {
            if (inNumber_) return fail();  // a number holds text only
            if (depth_ == idPropertyDepth_ + 1 && name == "number") {
                inNumber_ = true;
                number_.clear();
            }
        } else if (topWidgetDepth_ == 0) {
            if (depth_ == 2 && name == "widget" && !hasTopWidget_) {
                hasTopWidget_ = true;
                topWidgetDepth_ = depth_;
                definition_.name = attribute(attributes, "name");
            }
        } else if (depth_ == topWidgetDepth_ + 1 && name == "property" &&
                   attribute(attributes, "name") == u"windowId") {
            idPropertyDepth_ = depth_;
            propertyId_.reset();
        } else if (name == "widget") {
            definition_.controlNames.push_back(attribute(attributes, "name"));
        }
    }

    void ended() {
        if (inNumber_ && depth_ == idPropertyDepth_ + 1) {
            inNumber_ = false;
            bool ok = false;
            const qlonglong value = QString::fromUtf8(number_).trimmed().toLongLong(&ok, 0);
            if (ok) propertyId_ = WindowId(std::uint32_t(value));
        } else if (depth_ == idPropertyDepth_) {
            idPropertyDepth_ = 0;
            if (propertyId_) definition_.id = *propertyId_;
            hasId_ = hasId_ || propertyId_.has_value();
        } else if (depth_ == topWidgetDepth_) {
            topWidgetDepth_ = 0;
        }
        if (--depth_ == 0) {
            rootEnded_ = true;
            XML_StopParser(parser_.get(), XML_FALSE);
        }
    }

  private:
    static QString attribute(const XML_Char** attributes, std::string_view name) {
        const XML_Char* value = controls::xmlAttribute(attributes, name);
        return value ? QString::fromUtf8(value) : QString();
    }

    void fail() {
        failed_ = true;
        XML_StopParser(parser_.get(), XML_FALSE);
    }

    controls::XmlParser parser_ = controls::makeXmlParser();
    WindowDefinition definition_;
    int depth_ = 0;            // of the element being read; <ui> is 1
    int topWidgetDepth_ = 0;   // while inside the window's <widget>
    int idPropertyDepth_ = 0;  // while inside its windowId <property>
    bool inNumber_ = false;    // inside a <number> of that property
    std::string number_;       // its text so far
    std::optional<WindowId> propertyId_;
    bool hasTopWidget_ = false;
    bool hasId_ = false;
    bool failed_ = false;
    bool rootEnded_ = false;
    bool readWhole_ = false;
};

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
    auto definition = FormReader(form).definition();
    if (definition) definition->form = form;
    return definition;
}

}  // namespace windows
