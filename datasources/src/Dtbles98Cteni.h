#pragma once
// Reading one row's values and marks into one element through the column tables (Dtbles98Mapy.h).
#include "datasources/Dtbles98Mapy.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lhp {
class TObecnyLesniPrvek;
}
namespace lhp::tables {
class Cursor;
class Field;
} // namespace lhp::tables

namespace lhp::datasources {
class TOvr98;
}

namespace lhp::datasources::cteni {

std::string bezMezer(std::string_view text);
std::string orizni(std::string_view text);
// The digits of a text as an integer, 0 when it has none; out_of_range past the integer range.
int32_t cislice(std::string_view text);
// A stored two-digit survey year: below 50 in this century, 50 to 99 in the last one.
int32_t rokCteni(int32_t stored);

bool edicePlati(const mapy::Sloupec& row, const TOvr98& module);
bool radekPlati(const mapy::Sloupec& row, std::string_view plot);

// One column into one property: NULL reads 0, 0.0 or "", text columns give integer properties their digits.
void nastavZPole(TObecnyLesniPrvek& e, std::string_view prop, tables::Field& f, mapy::Cteni jak,
                 mapy::Prevod prevod);
// The property's empty value (0, 0.0, "").
void vynuluj(TObecnyLesniPrvek& e, std::string_view prop, mapy::Cteni jak);

// The rows read in table order; a missing column raises the engine's error unless the row is optional.
void nactiSloupce(TObecnyLesniPrvek& e, tables::Cursor& c, std::span<const mapy::Sloupec> rows,
                  const TOvr98& module, std::string_view plot = "");
void vynulujSloupce(TObecnyLesniPrvek& e, std::span<const mapy::Sloupec> rows);

// The twin's code (NULL and a missing twin read 0).
int32_t kodZnacky(tables::Cursor& c, std::string_view twin);
// The mark of `mark` from the twin; nothing when the table has no such twin.
void nactiZnacku(TObecnyLesniPrvek& e, std::string_view mark, tables::Cursor& c, std::string_view twin);
// The mark list made when missing, then every twin of the rows.
void nactiZnacky(TObecnyLesniPrvek& e, tables::Cursor& c, std::span<const mapy::Sloupec> rows,
                 const TOvr98& module, std::string_view plot = "");

std::string celeOznaceni(TObecnyLesniPrvek& e);

} // namespace lhp::datasources::cteni
