#include "controls/form_loader.h"

#include "controls/xml_reading.h"

#include <QBuffer>
#include <QColor>
#include <QDialog>
#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QRect>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QString>
#include <QTabWidget>
#include <QToolBox>
#include <QUiLoader>
#include <QWidget>
#include <QWizard>
#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace controls {

namespace {

// A <property> of a plain form: its value element's kind, its text, and the numbers of a rect
// or a color.
struct FormProperty {
    QByteArray name;
    std::string kind;  // rect, string, number, bool, color, enum or set
    std::string text;  // the text of a string, number, bool, enum or set
    std::map<std::string, int, std::less<>> parts;  // x, y, width, height; red, green, blue
    std::optional<int> alpha;
};

// A <widget> of a plain form with its properties and the widgets inside it, in form order.
struct FormWidget {
    QString className;
    QString name;
    std::vector<FormProperty> properties;
    std::vector<FormWidget> children;
};

bool isValueKind(std::string_view kind) {
    return kind == "rect" || kind == "string" || kind == "number" || kind == "bool" ||
           kind == "color" || kind == "enum" || kind == "set";
}

bool isPart(std::string_view kind, std::string_view part) {
    if (kind == "rect") return part == "x" || part == "y" || part == "width" || part == "height";
    if (kind == "color") return part == "red" || part == "green" || part == "blue";
    return false;
}

std::optional<int> toInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
    return value;
}

// Reads a form of the plain kind into a tree of widgets; anything else makes it no plain form.
class PlainFormReader {
  public:
    explicit PlainFormReader(const QByteArray& form) {
        if (readXml(parser_, *this, form) != XML_STATUS_OK || !top_) plain_ = false;
    }

    // The top widget of a plain form; none for any other form.
    std::optional<FormWidget> top() && {
        if (!plain_) return std::nullopt;
        return std::move(top_);
    }

    // The parser's handlers.
    void started(std::string_view name, const XML_Char** attributes) {
        if (!plain_) return;
        if (!onlyBlankText()) return notPlain();
        text_.clear();
        const std::optional<Place> place = placeOf(name, attributes);
        if (!place) return notPlain();
        places_.push_back(*place);
    }
    void text(std::string_view text) { text_.append(text); }
    void ended() { endElement(); }

  private:
    // Where the reader is: each open element with what it stands for.
    enum class Place { ui, uiClass, emptySection, widget, property, value, part };

    void notPlain() {
        plain_ = false;
        XML_StopParser(parser_.get(), XML_FALSE);
    }

    // True when every attribute is one of the names.
    static bool onlyAttributes(const XML_Char** attributes,
                               std::initializer_list<std::string_view> names) {
        for (; attributes[0]; attributes += 2)
            if (std::find(names.begin(), names.end(), attributes[0]) == names.end()) return false;
        return true;
    }

    std::optional<Place> placeOf(std::string_view name, const XML_Char** attributes) {
        if (places_.empty()) {
            if (name != "ui" || !onlyAttributes(attributes, {"version"})) return {};
            return Place::ui;
        }
        switch (places_.back()) {
            case Place::ui:
                if (name == "class" && attributes[0] == nullptr) return Place::uiClass;
                if ((name == "resources" || name == "connections") && attributes[0] == nullptr)
                    return Place::emptySection;
                if (name == "widget" && !top_) return startWidget(attributes, nullptr);
                return {};
            case Place::widget:
                if (name == "widget") return startWidget(attributes, widgets_.back());
                if (name == "property") return startProperty(attributes);
                return {};
            case Place::property:
                if (!isValueKind(name) || !widgets_.back()->properties.back().kind.empty())
                    return {};
                return startValue(name, attributes);
            case Place::value: {
                const FormProperty& property = widgets_.back()->properties.back();
                if (!isPart(property.kind, name) || attributes[0] != nullptr) return {};
                part_ = name;
                return Place::part;
            }
            case Place::uiClass:
            case Place::emptySection:
            case Place::part:
                return {};
        }
        return {};
    }

    std::optional<Place> startWidget(const XML_Char** attributes, FormWidget* parent) {
        if (!onlyAttributes(attributes, {"class", "name"})) return {};
        const XML_Char* className = xmlAttribute(attributes, "class");
        const XML_Char* name = xmlAttribute(attributes, "name");
        FormWidget widget{QString::fromUtf8(className ? className : ""),
                          QString::fromUtf8(name ? name : ""),
                          {},
                          {}};
        if (parent) {
            parent->children.push_back(std::move(widget));
            widgets_.push_back(&parent->children.back());
        } else {
            top_ = std::move(widget);
            widgets_.push_back(&*top_);
        }
        return Place::widget;
    }

    std::optional<Place> startProperty(const XML_Char** attributes) {
        if (!onlyAttributes(attributes, {"name", "stdset"})) return {};
        const XML_Char* name = xmlAttribute(attributes, "name");
        const XML_Char* stdset = xmlAttribute(attributes, "stdset");
        if (!name || (stdset && std::string_view(stdset) != "0" && std::string_view(stdset) != "1"))
            return {};
        const std::string_view view(name);
        // The properties QUiLoader sets in ways of its own.
        if (view == "buddy" || view == "orientation" || view == "objectName") return {};
        widgets_.back()->properties.push_back({QByteArray(name), {}, {}, {}, {}});
        return Place::property;
    }

    std::optional<Place> startValue(std::string_view kind, const XML_Char** attributes) {
        FormProperty& property = widgets_.back()->properties.back();
        if (kind == "string") {
            // Translated by context and comment, which with no translator gives the text back;
            // texts translated by id are not plain.
            if (!onlyAttributes(attributes, {"notr", "comment", "extracomment"})) return {};
        } else if (kind == "color") {
            if (!onlyAttributes(attributes, {"alpha"})) return {};
            if (const XML_Char* alpha = xmlAttribute(attributes, "alpha")) {
                property.alpha = toInt(alpha);
                if (!property.alpha) return {};
            }
        } else if (attributes[0] != nullptr) {
            return {};
        }
        property.kind = kind;
        return Place::value;
    }

    void endElement() {
        if (!plain_) return;
        const Place place = places_.back();
        places_.pop_back();
        switch (place) {
            case Place::part:
                if (!endPart()) return notPlain();
                break;
            case Place::value:
                if (!endValue()) return notPlain();
                break;
            case Place::property:
                if (!onlyBlankText() || widgets_.back()->properties.back().kind.empty())
                    return notPlain();
                break;
            case Place::widget:
                if (!onlyBlankText()) return notPlain();
                widgets_.pop_back();
                break;
            case Place::ui:
            case Place::emptySection:
                if (!onlyBlankText()) return notPlain();
                break;
            case Place::uiClass:
                break;
        }
        text_.clear();
    }

    bool endPart() {
        FormProperty& property = widgets_.back()->properties.back();
        const std::optional<int> value = toInt(text_);
        if (!value || property.parts.contains(part_)) return false;
        property.parts.emplace(part_, *value);
        return true;
    }

    bool endValue() {
        FormProperty& property = widgets_.back()->properties.back();
        if (property.kind == "rect" || property.kind == "color") {
            return onlyBlankText() && property.parts.size() == (property.kind == "rect" ? 4 : 3);
        }
        if (property.kind == "number" && !toInt(text_)) return false;
        if (property.kind == "bool" && text_ != "true" && text_ != "false") return false;
        property.text = text_;
        return true;
    }

    bool onlyBlankText() const { return text_.find_first_not_of(" \t\r\n") == std::string::npos; }

    XmlParser parser_ = makeXmlParser();
    std::vector<Place> places_;
    std::vector<FormWidget*> widgets_;  // the open widgets, the innermost last
    std::optional<FormWidget> top_;
    std::string part_;  // the open part of a rect or a color
    std::string text_;  // the text since the last tag
    bool plain_ = true;
};

// The value QUiLoader gives the property; none where it would do something else than set it.
std::optional<QVariant> valueOf(const QObject& object, const FormProperty& property) {
    const QMetaObject& meta = *object.metaObject();
    const int index = meta.indexOfProperty(property.name.constData());
    const QMetaProperty metaProperty = index == -1 ? QMetaProperty() : meta.property(index);
    if (property.kind == "string") {
        if (metaProperty.isValid() && metaProperty.metaType() != QMetaType::fromType<QString>())
            return std::nullopt;
        return QVariant(QString::fromUtf8(property.text));
    }
    if (property.kind == "number") return QVariant(*toInt(property.text));
    if (property.kind == "bool") return QVariant(property.text == "true");
    const auto part = [&](const char* name) { return property.parts.find(name)->second; };
    if (property.kind == "rect")
        return QVariant(QRect(part("x"), part("y"), part("width"), part("height")));
    if (property.kind == "color") {
        QColor colour(part("red"), part("green"), part("blue"));
        if (property.alpha) colour.setAlpha(*property.alpha);
        return QVariant(colour);
    }
    // enum and set: by the property's own enumerator, as its keys name them
    if (!metaProperty.isValid() || !metaProperty.isEnumType()) return std::nullopt;
    const QMetaEnum enumerator = metaProperty.enumerator();
    bool ok = false;
    int value = 0;
    if (property.kind == "set") {
        value = enumerator.keysToValue(property.text.c_str(), &ok);
    } else {
        std::string key = property.text;
        const std::size_t scope = key.find_last_of(":.");
        if (scope != std::string::npos) key.erase(0, scope + 1);
        value = enumerator.keyToValue(key.c_str(), &ok);
    }
    if (!ok) return std::nullopt;
    return QVariant(value);
}

// The widgets QUiLoader puts their children into in ways of their own (pages, docks, a central
// widget ...), rather than just making them their children.
bool holdsChildrenItsOwnWay(const QWidget& widget) {
    return qobject_cast<const QMainWindow*>(&widget) || qobject_cast<const QTabWidget*>(&widget) ||
           qobject_cast<const QToolBox*>(&widget) || qobject_cast<const QStackedWidget*>(&widget) ||
           qobject_cast<const QSplitter*>(&widget) || qobject_cast<const QMdiArea*>(&widget) ||
           qobject_cast<const QDockWidget*>(&widget) || qobject_cast<const QScrollArea*>(&widget) ||
           qobject_cast<const QWizard*>(&widget);
}

// Builds the widget and everything inside it; false where the form turns out not to be plain.
bool build(const FormWidget& form, QWidget* parent, QUiLoader& loader, QWidget*& built) {
    built = loader.createWidget(form.className, parent, form.name);
    if (!built) return parent != nullptr;  // a control that cannot be made is left out
    built->setObjectName(form.name);
    for (const FormProperty& property : form.properties) {
        const std::optional<QVariant> value = valueOf(*built, property);
        if (!value) return false;
        if (parent == nullptr && property.name == "geometry")
            built->resize(value->toRect().size());  // a window is placed by its own rules
        else
            built->setProperty(property.name.constData(), *value);
    }
    if (!form.children.empty() && holdsChildrenItsOwnWay(*built)) return false;
    for (const FormWidget& child : form.children) {
        QWidget* builtChild = nullptr;
        if (!build(child, built, loader, builtChild)) return false;
    }
    // A dialog inside a form is centred when it is shown, as QUiLoader leaves it.
    if (parent != nullptr && qobject_cast<QDialog*>(built))
        built->setAttribute(Qt::WA_Moved, false);
    return true;
}

}  // namespace

QWidget* loadForm(const QByteArray& form, QUiLoader& loader) {
    if (const std::optional<FormWidget> top = PlainFormReader(form).top()) {
        QWidget* window = nullptr;
        if (build(*top, nullptr, loader, window)) return window;
        delete window;
    }
    QBuffer buffer;
    buffer.setData(form);
    return loader.load(&buffer, nullptr);
}

bool isPlainForm(const QByteArray& form) {
    return PlainFormReader(form).top().has_value();
}

}  // namespace controls
