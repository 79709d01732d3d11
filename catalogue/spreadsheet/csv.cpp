/*
 * Turns catalogue tables into CSV text and back, and moves text between UTF-8 and GBK. appendCell
 * quotes cells for writing. parseCsv walks the text once with one byte cursor and one line
 * counter, and builds records whose cells remember whether they were quoted, so an unquoted \N can
 * later read as NULL. Base64 carries picture bytes inside cells, and firstNonUtf8 finds where text
 * stops being UTF-8. GBK conversion goes through GbkTables, built from the C library's iconv
 * converters on first use so that later calls are table lookups; plain ASCII text skips the tables
 * entirely.
 */
#include "catalogue/spreadsheet/csv.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace catalogue::spreadsheet {
namespace {

// Decides whether a bare cell would read back differently. An empty cell stays bare and parseCsv
// reads it back as an empty unquoted cell. The text \N is quoted so Cell::isNull does not take it
// for NULL. Spaces at either end also force quotes. A comma, quote, CR or LF would otherwise end
// the cell or the record early.
bool needsQuotes(std::string_view cell) {
    if (cell.empty()) return false;
    if (cell == kNullCell) return true;  // the text \N, not NULL
    if (cell.front() == ' ' || cell.back() == ' ') return true;
    return cell.find_first_of(",\"\r\n") != std::string_view::npos;
}

// One converter per direction, opened once; strict: no character is replaced or left out.
class Converter {
  public:
    // iconv_open gives (iconv_t)-1 on failure; valid() tests for that, so convert then returns
    // none and the destructor closes nothing.
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::optional<std::string> convert(std::string_view in) {
        if (!valid()) return std::nullopt;
        // Resets the shift state, so state left by an earlier failed call cannot leak into this
        // conversion.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // Starts at twice the input plus four bytes. For example, one two-byte GBK pair gets 8
        // bytes, room for its three-byte UTF-8 form; the loop below grows the buffer when even
        // that is short.
        std::string out(in.size() * 2 + 4, '\0');
        char* source = const_cast<char*>(in.data());
        std::size_t sourceLeft = in.size();
        char* target = out.data();
        std::size_t targetLeft = out.size();
        while (sourceLeft > 0) {
            // A result other than -1 means all input was consumed. E2BIG only means the output is
            // full. Any other error, such as an invalid or incomplete sequence, makes the whole
            // conversion fail; this is what keeps the converter strict.
            if (iconv(m_cd, &source, &sourceLeft, &target, &targetLeft) != std::size_t(-1)) break;
            if (errno != E2BIG) return std::nullopt;
            // The written length is saved before resize because resize may move the buffer, which
            // would leave target pointing into freed memory.
            const std::size_t used = std::size_t(target - out.data());
            out.resize(out.size() * 2);
            target = out.data() + used;
            targetLeft = out.size() - used;
        }
        // The flush call with null input writes any closing shift sequence the target encoding
        // needs.
        if (iconv(m_cd, nullptr, nullptr, &target, &targetLeft) == std::size_t(-1))
            return std::nullopt;
        out.resize(std::size_t(target - out.data()));
        return out;
    }

  private:
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t m_cd;
};

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Byte length of a UTF-8 character from its lead byte. It gives 0 for continuation bytes
// 0x80–0xBF, for 0xC0 and 0xC1 (which can only start overlong forms) and for 0xF5 and up (past
// U+10FFFF).
std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

// With quoted set, quotes are written even when needsQuotes would not ask for them. Inner quotes
// are doubled, so a"b becomes "a""b".
void appendCell(std::string& line, std::string_view cell, bool quoted) {
    if (!quoted && !needsQuotes(cell)) {
        line.append(cell);
        return;
    }
    line += '"';
    for (char c : cell) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

// Parses with one cursor, at, and a line counter that steps at every LF, including LFs inside
// quoted cells. A record's line is therefore the line it starts on, and each error names the line
// where it is found.
ParsedCsv parseCsv(std::string_view text) {
    ParsedCsv parsed;
    std::size_t line = 1;
    std::size_t at = 0;
    const std::size_t end = text.size();
    while (at < end) {
        // An empty line is no record.
        if (text[at] == '\n' || (text[at] == '\r' && at + 1 < end && text[at + 1] == '\n')) {
            // Skips the two bytes of CR LF, or the single LF. A lone CR is not a line break here;
            // it becomes text of the first cell.
            at += text[at] == '\r' ? 2 : 1;
            ++line;
            continue;
        }
        Record record;
        record.line = line;
        // Reads one cell per pass. more turns false when the cell ends at a line break or at the
        // end of the text.
        for (bool more = true; more;) {
            Cell cell;
            if (at < end && text[at] == '"') {
                cell.quoted = true;
                // Remembers the line the quote opened on, so an unclosed-quote error points there
                // rather than at the end of the file.
                const std::size_t opened = line;
                ++at;
                for (;;) {
                    if (at >= end) {
                        // The column is the 1-based number of the cell being read, because the
                        // cells before it are already in the record.
                        parsed.error = ParseError{opened, record.cells.size() + 1, "引号没有闭合"};
                        return parsed;
                    }
                    const char c = text[at++];
                    if (c == '"') {
                        // A doubled quote inside quotes is one literal quote: "a""b" reads as a"b.
                        if (at < end && text[at] == '"') {
                            cell.text += '"';
                            ++at;
                            continue;
                        }
                        break;
                    }
                    // A line break inside quotes stays in the cell text, CR included, and advances
                    // the line count.
                    if (c == '\n') ++line;
                    cell.text += c;
                }
                // After the closing quote only a comma, an LF, a CR LF or a CR at the very end may
                // follow. For example, "ab"c is rejected at cell 1.
                if (at < end && text[at] != ',' && text[at] != '\n' &&
                    !(text[at] == '\r' && at + 1 < end && text[at + 1] == '\n') &&
                    !(text[at] == '\r' && at + 1 == end)) {
                    parsed.error = ParseError{line, record.cells.size() + 1, "闭合引号后还有文字"};
                    return parsed;
                }
            } else {
                // A bare cell runs up to a comma, an LF, or a CR that ends the text or comes
                // before an LF. A quote in the middle of a bare cell is plain text.
                const std::size_t start = at;
                while (at < end && text[at] != ',' && text[at] != '\n' &&
                       !(text[at] == '\r' && (at + 1 == end || text[at + 1] == '\n')))
                    ++at;
                cell.text.assign(text.substr(start, at - start));
            }
            record.cells.push_back(std::move(cell));
            // A trailing comma still yields one more cell: "a," at the end of the text gives cells
            // a and an empty one, because the loop runs again with at == end.
            if (at < end && text[at] == ',') {
                ++at;
            } else {
                more = false;
                if (at < end) {
                    // Steps over CR LF or LF. A CR as the last byte would move two bytes, so the
                    // cursor is clamped to the end.
                    at += text[at] == '\r' ? 2 : 1;
                    if (at > end) at = end;
                    ++line;
                }
            }
        }
        parsed.records.push_back(std::move(record));
    }
    return parsed;
}

// Packs every three bytes into 24 bits and writes four 6-bit characters. For example, M a n (0x4D
// 0x61 0x6E) gives v = 0x4D616E, written as TWFu.
std::string toBase64(const unsigned char* data, std::size_t size) {
    std::string out;
    // The reserve is the padded length, (size+2)/3*4; for example, 4 bytes need 8 characters.
    out.reserve((size + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const unsigned v = unsigned(data[i]) << 16 | unsigned(data[i + 1]) << 8 | data[i + 2];
        out += kBase64[v >> 18];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += kBase64[v & 63];
    }
    // A tail of one byte becomes two characters plus "=="; a tail of two bytes becomes three
    // characters plus "=".
    if (i < size) {
        unsigned v = unsigned(data[i]) << 16;
        if (i + 1 < size) v |= unsigned(data[i + 1]) << 8;
        out += kBase64[v >> 18];
        out += kBase64[(v >> 12) & 63];
        out += i + 1 < size ? kBase64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<ByteSet> fromBase64(std::string_view text) {
    // Reverse lookup table, built once. Every byte outside the 64-character alphabet maps to -1.
    static const std::array<int, 256> value = [] {
        std::array<int, 256> table{};
        table.fill(-1);
        for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kBase64[i])] = i;
        return table;
    }();
    ByteSet out;
    out.reserve(text.size() / 4 * 3);
    unsigned bits = 0;
    int count = 0;
    std::size_t padding = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int v = value[static_cast<unsigned char>(c)];
        if (v < 0 || padding > 0) return std::nullopt;
        bits = bits << 6 | unsigned(v);
        // Four characters hold 24 bits, which make three bytes.
        if (++count == 4) {
            out.push_back(static_cast<unsigned char>(bits >> 16));
            out.push_back(static_cast<unsigned char>(bits >> 8));
            out.push_back(static_cast<unsigned char>(bits));
            bits = 0;
            count = 0;
        }
    }
    // One leftover character holds 6 bits, not a whole byte. More than two '=' never occur in
    // valid base64.
    if (count == 1 || padding > 2) return std::nullopt;
    // Two characters give 12 bits and keep the top 8 as one byte; three characters give 18 bits
    // and two bytes. For example, TQ gives bits = 19<<6|16 = 1232, and 1232>>4 = 77, the byte M.
    if (count == 2) out.push_back(static_cast<unsigned char>(bits >> 4));
    if (count == 3) {
        out.push_back(static_cast<unsigned char>(bits >> 10));
        out.push_back(static_cast<unsigned char>(bits >> 2));
    }
    // Padding, when present, must complete the last group of four: TQ== has count 2 and padding 2.
    // A tail without padding is accepted.
    if (padding > 0 && (count + padding) != 4) return std::nullopt;
    return out;
}

// Returns the offset of the lead byte of the first bad sequence. For example, a\xC3( gives 1,
// because ( is not a continuation byte.
std::optional<std::size_t> firstNonUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8Length(bytes[i]);
        if (length == 0 || i + length > text.size()) return i;
        for (std::size_t k = 1; k < length; ++k)
            if ((bytes[i + k] & 0xC0) != 0x80) return i;
        // Overlong forms, surrogates and code points above U+10FFFF.
        if (length == 3 && ((bytes[i] == 0xE0 && bytes[i + 1] < 0xA0) ||
                            (bytes[i] == 0xED && bytes[i + 1] >= 0xA0)))
            return i;
        if (length == 4 && ((bytes[i] == 0xF0 && bytes[i + 1] < 0x90) ||
                            (bytes[i] == 0xF4 && bytes[i + 1] >= 0x90)))
            return i;
        i += length;
    }
    return std::nullopt;
}

namespace {

// GBK's double-byte characters both ways, taken once from the C library's converter: a pair is
// kept only when it comes back as the same bytes, so text converted with these tables always
// returns unchanged.
class GbkTables {
  public:
    // Both tables have 65536 entries. m_toUtf8 is indexed by lead<<8|trail, and m_toGbk by code
    // point. An empty string or a 0 means no mapping.
    GbkTables() : m_toUtf8(0x10000), m_toGbk(0x10000) {
        Converter out("UTF-8", "GBK");
        Converter back("GBK", "UTF-8");
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                const char pair[2] = {char(lead), char(trail)};
                const std::optional<std::string> utf8 = out.convert({pair, 2});
                // Only two- and three-byte UTF-8 results are kept, so every stored code point is
                // below 0x10000 and fits m_toGbk.
                if (!utf8 || utf8->size() < 2 || utf8->size() > 3) continue;
                // The round-trip test keeps only the pair that converts back to itself, so each
                // code point is stored with exactly one GBK pair.
                if (back.convert(*utf8) != std::string(pair, 2)) continue;
                const unsigned codePoint = decode(*utf8);
                if (codePoint == 0) continue;
                m_toUtf8[lead << 8 | trail] = {*utf8};
                m_toGbk[codePoint] = std::uint16_t(lead << 8 | trail);
            }
        }
    }

    // Built on the first call and shared by all later calls, so the 32,000-odd iconv round trips
    // happen at most once per run.
    static const GbkTables& get() {
        static const GbkTables tables;
        return tables;
    }

    // Bytes below 0x80 are copied as they are. Any other byte takes the next byte as its trail. A
    // lead byte at the end, or an unknown pair, returns false with out only partly filled.
    bool toUtf8(std::string& out, std::string_view gbk) const {
        out.clear();
        for (std::size_t i = 0; i < gbk.size(); ++i) {
            const auto lead = static_cast<unsigned char>(gbk[i]);
            if (lead < 0x80) {
                out += char(lead);
                continue;
            }
            if (i + 1 >= gbk.size()) return false;
            const std::string& utf8 =
                m_toUtf8[unsigned(lead) << 8 | static_cast<unsigned char>(gbk[++i])];
            if (utf8.empty()) return false;
            out += utf8;
        }
        return true;
    }

    // A four-byte UTF-8 character is rejected, because the tables hold only two- and three-byte
    // characters.
    std::optional<std::string> toGbk(std::string_view utf8) const {
        std::string out;
        out.reserve(utf8.size());
        const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
        for (std::size_t i = 0; i < utf8.size();) {
            if (bytes[i] < 0x80) {
                out += char(bytes[i++]);
                continue;
            }
            const std::size_t length = utf8Length(bytes[i]);
            if (length < 2 || length > 3 || i + length > utf8.size()) return std::nullopt;
            const unsigned codePoint = decode(utf8.substr(i, length));
            const std::uint16_t gbk = codePoint < m_toGbk.size() ? m_toGbk[codePoint] : 0;
            // 0 marks a code point with no GBK pair.
            if (gbk == 0) return std::nullopt;
            out += char(gbk >> 8);
            out += char(gbk & 0xFF);
            i += length;
        }
        return out;
    }

  private:
    // The code point of one well-formed UTF-8 character of two or three bytes; 0 otherwise.
    static unsigned decode(std::string_view utf8) {
        // For example, \xC3\xA9 gives (0x03<<6)|0x29 = 233, which is U+00E9.
        const auto* b = reinterpret_cast<const unsigned char*>(utf8.data());
        if (utf8.size() == 2 && (b[1] & 0xC0) == 0x80) return (b[0] & 0x1Fu) << 6 | (b[1] & 0x3Fu);
        if (utf8.size() == 3 && (b[1] & 0xC0) == 0x80 && (b[2] & 0xC0) == 0x80)
            return (b[0] & 0x0Fu) << 12 | (b[1] & 0x3Fu) << 6 | (b[2] & 0x3Fu);
        return 0;
    }

    std::vector<std::string> m_toUtf8;
    std::vector<std::uint16_t> m_toGbk;
};

// Lets ASCII-only text bypass GbkTables, so its construction never runs for such text.
bool plainAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

// out is replaced, not extended: the ASCII path assigns, and toUtf8 clears it first.
bool appendUtf8(std::string& text, std::string_view gbk) {
    if (plainAscii(gbk)) {
        text.assign(gbk);
        return true;
    }
    return GbkTables::get().toUtf8(text, gbk);
}

std::optional<std::string> gbkToUtf8(std::string_view gbk) {
    std::string text;
    if (!appendUtf8(text, gbk)) return std::nullopt;
    return text;
}

// ASCII text is returned unchanged without building the tables.
std::optional<Text> utf8ToGbk(std::string_view utf8) {
    if (plainAscii(utf8)) return Text(utf8);
    return GbkTables::get().toGbk(utf8);
}

// Steps through the text one character at a time. A malformed byte is taken alone; utf8ToGbk
// rejects it, so that byte is returned. The result is empty when every character converts.
std::string firstCharacterWithoutGbk(std::string_view utf8) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = utf8Length(bytes[i]);
        if (length == 0 || i + length > utf8.size()) length = 1;
        const std::string_view character = utf8.substr(i, length);
        if (!utf8ToGbk(character)) return std::string(character);
        i += length;
    }
    return {};
}

// Counts the LFs before the offset. An offset past the end gives the number of lines in the whole
// text; for example, a\nb at offset 2 gives 2.
std::size_t lineAt(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

}  // namespace catalogue::spreadsheet
