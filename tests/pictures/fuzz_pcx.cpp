// libFuzzer target: our PCX reader alone. A picture that decodes must have the size its header
// gives and one of the two pixel formats the reader makes.
#include <cstdint>
#include <cstdlib>

#include "pictures/pcx_decoder.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

unsigned word(const std::uint8_t* p) {
    return p[0] | (p[1] << 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QImage image = pictures::decodePcx(data, size);
    if (image.isNull()) return 0;
    check(size >= 128);
    check(unsigned(image.width()) == word(data + 8) - word(data + 4) + 1);
    check(unsigned(image.height()) == word(data + 10) - word(data + 6) + 1);
    check(image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono);
    return 0;
}
