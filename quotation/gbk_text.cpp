/*
 * Converts between GBK bytes and QString, using a new Qt decoder or encoder on each call, so no
 * conversion state carries over from one call to the next.
 */
#include "quotation/gbk_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace quotation {

QString fromGbk(std::string_view bytes) {
    QStringDecoder decoder("GBK");
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

runtime::Text toGbk(const QString& text) {
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder.encode(text);
    return runtime::Text(bytes.constData(), std::size_t(bytes.size()));
}

}  // namespace quotation
