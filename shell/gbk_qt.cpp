/*
 * Converts between the program's GBK bytes and Qt strings, with a new Qt codec on each call so
 * that no conversion state carries over.
 */
#include "shell/gbk_qt.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace shell {

QString fromGbk(std::string_view text) {
    QStringDecoder decoder("GBK");
    return decoder(QByteArrayView(text.data(), qsizetype(text.size())));
}

runtime::Text toGbk(const QString& text) {
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder(text);
    return runtime::Text(bytes.constData(), std::size_t(bytes.size()));
}

}  // namespace shell
