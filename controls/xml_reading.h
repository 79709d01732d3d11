// Reading an XML document with expat through a reader's own handlers: started(name, attributes)
// for a start tag, ended() for an end tag and text(characters) for character data. A handler
// may stop the parser (XML_StopParser); the document then reads as aborted.
#pragma once

#include <expat.h>

#include <QByteArray>
#include <memory>
#include <string_view>
#include <type_traits>

namespace controls {

struct FreeXmlParser {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using XmlParser = std::unique_ptr<std::remove_pointer_t<XML_Parser>, FreeXmlParser>;

inline XmlParser makeXmlParser() {
    return XmlParser(XML_ParserCreate("UTF-8"));
}

// The value of the attribute of that name among a start tag's (name, value) pairs, or nullptr.
inline const XML_Char* xmlAttribute(const XML_Char** attributes, std::string_view name) {
    for (; attributes[0]; attributes += 2)
        if (name == attributes[0]) return attributes[1];
    return nullptr;
}

template <class Reader>
XML_Status readXml(const XmlParser& parser, Reader& reader, const QByteArray& document) {
    XML_SetUserData(parser.get(), &reader);
    XML_SetElementHandler(
        parser.get(),
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            static_cast<Reader*>(data)->started(std::string_view(name), attributes);
        },
        [](void* data, const XML_Char*) { static_cast<Reader*>(data)->ended(); });
    XML_SetCharacterDataHandler(parser.get(), [](void* data, const XML_Char* text, int length) {
        static_cast<Reader*>(data)->text(std::string_view(text, std::size_t(length)));
    });
    return XML_Parse(parser.get(), document.constData(), int(document.size()), XML_TRUE);
}

}  // namespace controls
