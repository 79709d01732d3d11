// The program's constant texts are written in UTF-8 in the sources and used as GBK.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "runtime/text.h"

namespace runtime {

namespace {

class Utf8ToGbk {
  public:
    Utf8ToGbk() : m_cd(iconv_open("GBK", "UTF-8")) {
        if (m_cd == reinterpret_cast<iconv_t>(-1)) {
            // Without the C library's GBK converter not one caption could be written.
            std::fputs("peizhi: iconv has no UTF-8 to GBK converter\n", stderr);
            std::abort();
        }
    }
    ~Utf8ToGbk() { iconv_close(m_cd); }
    Utf8ToGbk(const Utf8ToGbk&) = delete;
    Utf8ToGbk& operator=(const Utf8ToGbk&) = delete;

    // A character that GBK lacks, or broken UTF-8, becomes "?".
    Text convert(std::string_view utf8) {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);  // the initial state, whatever came before
        Text out;
        char buffer[256];
        char* in = const_cast<char*>(utf8.data());
        std::size_t inLeft = utf8.size();
        while (inLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            std::size_t rc = iconv(m_cd, &in, &inLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
            out += '?';
            if (errno == EINVAL) break;  // a sequence cut off at the end
            skipCharacter(in, inLeft);
        }
        return out;
    }

  private:
    static void skipCharacter(char*& in, std::size_t& left) {
        do {
            ++in;
            --left;
        } while (left > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }

    iconv_t m_cd;
};

}  // namespace

// Opening a converter looks GBK up in the C library's tables, which costs more than converting a
// caption: one converter per thread serves every call (GBK keeps no shift state between calls).
Text gbk(std::u8string_view utf8) {
    thread_local Utf8ToGbk converter;
    return converter.convert(
        std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

}  // namespace runtime
