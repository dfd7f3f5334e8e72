#pragma once
// The catalogue of the data set's tables: per table its folder, key and columns with their types, widths, "_br"
// twins and flags. The data-set generator builds every fixture from it; schema tests and upgrades read it.
//
// Twins: a column flagged kTwin is followed by the INTEGER column "<name>_br" (a key column's twin follows the
// key columns, since a Paradox key leads the record). Columns are listed key columns first, in key order.
#include "tables/schema.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lhp::tables::catalogue {

enum class Folder : uint8_t { Zdroj, Rur, Ciselnik };

enum Flag : uint16_t {
    kGiven = 1 << 0,       // width or type fixed by the data module's own statements or creators
    kOlder = 1 << 1,       // width of the older layout, kept
    kOptional = 1 << 2,    // present only in some data sets
    kTwin = 1 << 3,        // followed by "<name>_br" INTEGER
    kZeverirAvar = 1 << 4, // editions (RUR.INI switches)
    kSLPSedlin = 1 << 5,
    kDUBRIN = 1 << 6,
    kTarbinPark = 1 << 7,
    kUpgrade = 1 << 8,     // added by an upgrade of the current layout
};

struct Column {
    std::string_view name;
    FieldType type;
    uint8_t width; // alpha width; 0 for the other types
    uint16_t flags;
};

struct Table {
    std::string_view file; // with ".DB", as the module names it
    Folder folder;
    std::span<const std::string_view> key;
    std::span<const Column> columns;
    std::string_view indexName; // for messages only
};

std::span<const Table> tables();
// The tables of an older layout's data and RUR folders (data-source kind 1): its own types and widths, ID and VAZBA
// numbers, LHC unkeyed and without LHC_PN_PRO, no "_br" twins, no ZvlSt and no upgrade columns. Its CISELNIK is the
// program's (tables()) plus the one code list only the older module opens (CIS_NALE.DB).
std::span<const Table> olderLayoutTables();
const Table* find(std::string_view file); // case-insensitive; nullptr when absent
std::string_view folderName(Folder folder); // "ZDROJ", "RUR", "CISELNIK"

// The table's columns as created: twins expanded, key columns first.
std::vector<ColumnSpec> columns(const Table& table);

// The [ObecneParametry] keys of RUR.INI with the values a new data set gets.
struct IniEntry {
    std::string_view key;
    std::string_view value;
};
std::span<const IniEntry> rurIniDefaults();

} // namespace lhp::tables::catalogue
