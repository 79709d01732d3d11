// A catalogue that a shop should not have but might: names with quotes, backslashes and GBK
// characters whose second byte is "\", a 64 KB name, a zero byte, bytes that are not GBK, NULL in
// every column, prices that are no numbers or are written in full-width digits, a preset table
// without bz, an empty one, 100 000 parts in one category and the pictures of hostile_pictures.h.
//
// Texts in the constants below are GBK bytes, as the program reads them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/text.h"

namespace faults {

using runtime::Text;

// Fills the database partdb of the server at the address (recreated first) as its
// administrator. Takes some seconds: the pictures are 40 MB of SQL and nc has 100 000 rows.
void loadHostileCatalogue(std::string_view host);

// CHECKSUM TABLE of every table of partdb: (table, checksum) in table order.
std::vector<std::pair<std::string, std::string>> catalogueChecksums(std::string_view host);

// Names and prices in the category tables.
struct PricedName {
    Text name;
    Text price;  // as stored; empty for NULL
};

// cpu: every row in the server's order, as the window lists them (NULL name: empty text).
std::vector<PricedName> cpuRows();
Text longName();          // 32 768 times 龍: 65 536 bytes
Text nameWithZeroByte();  // 零 0x00 字节; read as text it ends at the zero byte
Text quotedName();        // Tom's 酷睿 i5
Text backslashName();     // C:\处理器\ (as GBK)
Text fiveCName();         // 乗昞誠 i7: three characters whose second byte is 0x5C

// srq: names (VARBINARY) that are not valid GBK, and the valid 乗 (81 5C).
std::vector<PricedName> srqRows();

// nc: 100 000 distinct names, 内存条 000001 to 内存条 100000, priced 1 to 100 000.
inline constexpr int kManyParts = 100'000;
Text manyPartsName(int number);

// xk: (mc, dj, pf).
struct GraphicsCard {
    Text name, price, score;
};
std::vector<GraphicsCard> graphicsCards();

// jx: one case per hostile picture, named as the picture, dj "1"; and 无图机箱 with tp NULL.
Text caseWithoutPicture();

// The preset tables: bgpzd has rows A1 (the hostile names), A2 (NULL in every column) and A3
// (benchmark notes); txpzd has no bz column; yxpzd has a row per hostile picture; tjpzd is empty.
struct PresetRowTexts {
    Text dh;
    std::vector<Text> columns;  // cpu .. dy, bz (bz missing for txpzd)
};
std::vector<PresetRowTexts> presetRows(std::string_view table);

}  // namespace faults
