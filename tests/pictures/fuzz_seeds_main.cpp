// Writes the seed corpus of the quotation fuzz targets: one small picture of each format, the
// small decode bombs and pictures with odd headers for fuzz_picture, the PCX ones among them for
// fuzz_pcx. Usage: quotation_fuzz_seeds <corpus directory>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "picture_fixtures.h"

namespace {

bool writeSeed(const QDir& directory, const std::string& name, const runtime::ByteSet& bytes) {
    QFile file(directory.filePath(QString::fromStdString(name)));
    if (!file.open(QIODevice::WriteOnly)) return false;
    return file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) ==
           qint64(bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc < 2) return 2;
    const QDir corpus(QString::fromLocal8Bit(argv[1]));
    const QString targets[] = {QStringLiteral("fuzz_picture"), QStringLiteral("fuzz_pcx")};
    for (const QString& target : targets)
        if (!corpus.mkpath(target)) return 1;
    const QDir picture(corpus.filePath(targets[0])), pcx(corpus.filePath(targets[1]));
    bool written = true;
    std::vector<fixtures::NamedPicture> seeds = fixtures::onePictureOfEachFormat();
    for (auto more : {fixtures::decodeBombs(false), fixtures::oddHeaderPictures(false)})
        seeds.insert(seeds.end(), more.begin(), more.end());
    for (const auto& [name, bytes] : seeds) {
        written = writeSeed(picture, name, bytes) && written;
        if (name.rfind("pcx", 0) == 0) written = writeSeed(pcx, name, bytes) && written;
    }
    return written ? 0 : 1;
}
