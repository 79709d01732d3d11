#include "controls/gbk_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace controls {

// Making a converter looks GBK up in ICU, which costs more than converting a part's name: one
// stateless converter per thread serves every call.

QString fromGbk(std::string_view bytes) {
    thread_local QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

runtime::Text toGbk(const QString& text) {
    thread_local QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    return runtime::Text(bytes.constData(), std::size_t(bytes.size()));
}

}  // namespace controls
