// The spreadsheet side of a catalogue table: CSV as spreadsheets write and read it (RFC 4180:
// cells separated by commas, a cell with a comma, a quote or a line break between double quotes
// with its quotes doubled), base64 for bytes, and the text encodings a file may come in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text.h"

namespace catalogue::spreadsheet {

using runtime::ByteSet;
using runtime::Text;

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A NULL stands in its cell as \N, unquoted (the way mariadb-dump and LOAD DATA write it); the
// text \N itself is written between quotes.
inline constexpr std::string_view kNullCell = "\\N";

// Appends the cell, quoted when it has to be (or when quoted is asked for), then nothing else.
void appendCell(std::string& line, std::string_view cell, bool quoted = false);

struct Cell {
    std::string text;     // the cell's text, its quotes taken off
    bool quoted = false;  // whether it stood between quotes
    // The cell is NULL: \N without quotes.
    bool isNull() const { return !quoted && text == kNullCell; }
};

struct Record {
    std::size_t line = 0;  // the file's line (from 1) the record starts on
    std::vector<Cell> cells;
};

struct ParseError {
    std::size_t line = 0;
    std::size_t column = 0;  // the cell (from 1)
    std::string what;
};

// The records of a CSV text (UTF-8, without byte order mark). A line break is CR LF or LF; a
// last line without a break counts; empty lines are skipped. An error for a quote that is never
// closed or text after a closing quote.
struct ParsedCsv {
    std::vector<Record> records;
    std::optional<ParseError> error;
};
ParsedCsv parseCsv(std::string_view text);

std::string toBase64(const unsigned char* data, std::size_t size);
inline std::string toBase64(const ByteSet& bytes) {
    return toBase64(bytes.data(), bytes.size());
}
// None for a text that is not base64 (white space is skipped).
std::optional<ByteSet> fromBase64(std::string_view text);

// The offset of the first byte that does not belong to well-formed UTF-8; none when all do.
std::optional<std::size_t> firstNonUtf8(std::string_view text);

// GBK bytes as UTF-8 and back; none when a byte sequence is not GBK or a character has no GBK form.
std::optional<std::string> gbkToUtf8(std::string_view gbk);
std::optional<Text> utf8ToGbk(std::string_view utf8);
// gbkToUtf8 into the text (replacing what it held); false when the bytes are not GBK.
bool appendUtf8(std::string& text, std::string_view gbk);
// The first character of UTF-8 text that GBK cannot hold, for an error message.
std::string firstCharacterWithoutGbk(std::string_view utf8);

// The line (from 1) that holds the byte at the offset.
std::size_t lineAt(std::string_view text, std::size_t offset);

}  // namespace catalogue::spreadsheet
