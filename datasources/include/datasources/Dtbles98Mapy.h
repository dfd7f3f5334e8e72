#pragma once
// Column <-> property <-> mark tables of the current layout's data tables. Each row says how its column reaches
// the element (setter, stored field, not at all, or a special the readers handle in code), how the element
// reaches the column, the conversion on the way, and the "_br" twin with the properties whose marks it carries.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lhp::datasources::mapy {

enum class Cteni : uint8_t { Setter, Pole, Zadne, Zvlastni };
enum class Zapis : uint8_t { Getter, Pole, Zadny, Zvlastni };

enum class Prevod : uint8_t {
    Zadny,
    RoundTo6,       // floats read rounded to 6 decimals
    CislaJakoInt,   // written: the digits of the text as an integer, 0 when none
    CislaJakoText0, // written: the digits of the text, "0" when none
    TerTyp,         // read: "0" (blanks removed) reads empty; written: digits, "0" when none
    RokOkno,        // two-digit years of the stock survey
    PskP0,          // read rounded to 6 decimals, written rounded to cents away from zero
    Imise,          // written: "0/1" becomes "01"
    BezMezer,       // written with every blank removed
    Orizni,         // written without leading and trailing blanks
    NulaPrazdna,    // written: "0" (the getter's form of no value) as an empty text
};

enum Priznak : uint16_t {
    Volitelny = 1 << 0,        // the column may be missing
    EdiceZeverirAvar = 1 << 1, // edition columns: only while the module's flag is on
    EdiceSLPSedlin = 1 << 2,
    EdiceDUBRIN = 1 << 3,
    EdiceTarbinPark = 1 << 4,
    JenSoucasnaEtaz = 1 << 5,  // read only while the storey table is of the current layout
    JenZapis = 1 << 6,         // never read
    JenDvojce = 1 << 7,        // no column of its own: only the twin
    NedodelaneCteni = 1 << 8,  // the read accessor has no body yet: not read, not written
    NedodelanyZapis = 1 << 9,  // the write accessor has no body yet: the column keeps its stored bytes
    JenBZL = 1 << 10,          // plot rows of one plot kind only
    JenJP = 1 << 11,
    JenOST = 1 << 12,
};

struct Sloupec {
    std::string_view sloupec;   // "" for a twin-only row; "%" stands for BZL, JP or OST in the plot table
    std::string_view vlastnost; // the element's published property
    Cteni cteni;
    Zapis zapis;
    Prevod prevod;
    std::string_view dvojce;       // "" when the column has no twin
    std::string_view znackaCteni;  // the mark the twin is read into ("" = none)
    std::string_view znackaZapis;  // the mark the twin is written from ("" = none)
    uint16_t priznaky;
};

struct Mapa {
    std::string_view soubor; // the table file, as the catalogue names it
    std::string_view trida;  // the element class
    std::span<const Sloupec> sloupce;
};

std::span<const Sloupec> oddeleni();
std::span<const Sloupec> dilec();
std::span<const Sloupec> porost();
std::span<const Sloupec> plocha(); // BEZLESI, JINE_POZ, OST_POZ
std::span<const Sloupec> stanoviste();
std::span<const Sloupec> skupina();
std::span<const Sloupec> etaz();
std::span<const Sloupec> drevina();
std::span<const Sloupec> poskozeni();
std::span<const Sloupec> zalesneni();
std::span<const Sloupec> kategorie();
// NAVRH rows: the storey's cleaning (12), tending (11) and regeneration (10) values, the species' own tending and
// regeneration values.
std::span<const Sloupec> etazProrezavka();
std::span<const Sloupec> etazVychova();
std::span<const Sloupec> etazObnova();
std::span<const Sloupec> drevinaVychova();
std::span<const Sloupec> drevinaObnova();
std::span<const Sloupec> zvlSt();

// Every table with its class, for the checks against the catalogue and the classes.
std::span<const Mapa> vsechnyMapy();

// Twins and columns of the data tables no reader or writer uses, with the reason.
struct Nepouzity {
    std::string_view soubor;
    std::string_view sloupec;
    std::string_view duvod;
};
std::span<const Nepouzity> nepouzite();

// "%" of a plot row replaced by the plot's suffix ("BZL", "JP", "OST").
std::string dosad(std::string_view text, std::string_view plot);

} // namespace lhp::datasources::mapy
