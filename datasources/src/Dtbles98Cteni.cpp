// Values and marks of one row into one element, driven by the column tables.
#include "Dtbles98Cteni.h"

#include "codelists/mat1.h"
#include "datasources/DatasetHelpers.h"
#include "datasources/Ovr98.h"
#include "forest_base/ELesObec.h"
#include "framework/U_props.h"
#include "tables/cursor.h"

#include <cctype>
#include <limits>
#include <stdexcept>

namespace lhp::datasources::cteni {

using namespace mapy;
using tables::Cursor;
using tables::Field;

namespace {

// A name the element's class lacks throws logic_error naming both, so a table row with a wrong
// property stops the read instead of being skipped.
const PropInfo& vlastnost(const TObecnyLesniPrvek& e, std::string_view name)
{
    const ClassInfo& cls = e.classInfo();
    const int i = cls.indexOfProp(name);
    if (i < 0) throw std::logic_error(std::string(cls.name()) + " has no property " + std::string(name));
    return *cls.prop(i);
}

// Pole rows use the raw writer when there is one; otherwise the ordinary writer is used, and a
// property with neither is left unchanged without error.
void zapisHodnotu(TObecnyLesniPrvek& e, const PropInfo& info, Cteni jak, const PropValue& v)
{
    if (jak == Cteni::Pole && info.hasRaw())
        info.rawWrite(info, e, v);
    else if (info.canWrite())
        info.write(info, e, v);
}

} // namespace

// Drops only ' ', not tabs: "1 2 3" gives "123".
std::string bezMezer(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// Trims spaces only; an all-space text gives "": " ab " gives "ab".
std::string orizni(std::string_view text)
{
    const auto a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    const auto b = text.find_last_not_of(' ');
    return std::string(text.substr(a, b - a + 1));
}

// Non-digits, minus included, are skipped, so "A-12b3" gives 123 and the result is never negative;
// the check after each digit keeps long long far from overflow.
int32_t cislice(std::string_view text)
{
    long long n = 0;
    bool any = false;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        any = true;
        n = n * 10 + (c - '0');
        if (n > std::numeric_limits<int32_t>::max()) throw std::out_of_range("digits out of range");
    }
    return any ? static_cast<int32_t>(n) : 0;
}

// 49 becomes 2049 and 50 becomes 1950; 1987 and negatives come back as they are.
int32_t rokCteni(int32_t stored)
{
    if (stored >= 0 && stored < 50) return stored + 2000;
    if (stored >= 50 && stored <= 99) return stored + 1900;
    return stored;
}

// No edition bit means every edition; otherwise one match suffices, so a row marked SLP and ZA
// reads under either.
bool edicePlati(const Sloupec& row, const TOvr98& module)
{
    const uint16_t edice = row.priznaky & (EdiceZeverirAvar | EdiceSLPSedlin | EdiceDUBRIN | EdiceTarbinPark);
    if (!edice) return true;
    return ((edice & EdiceZeverirAvar) && module.VerzeProZeverirAvar) ||
           ((edice & EdiceSLPSedlin) && module.VerzeProSLPSedlin) || ((edice & EdiceDUBRIN) && module.VerzeProDUBRIN) ||
           ((edice & EdiceTarbinPark) && module.VerzeProTarbinPark);
}

// A restricted row needs the plot to be exactly "BZL", "JP" or "OST" with its bit set, so under an
// empty plot it never applies.
bool radekPlati(const Sloupec& row, std::string_view plot)
{
    const uint16_t only = row.priznaky & (JenBZL | JenJP | JenOST);
    if (!only) return true;
    return (plot == "BZL" && (only & JenBZL)) || (plot == "JP" && (only & JenJP)) ||
           (plot == "OST" && (only & JenOST));
}

// The slot follows the property's kind, not the column's type: an Alpha column read into an
// integer property gives its digits. A conversion acts only in its own slot, so RoundTo6 on an
// ordinal property does nothing.
void nastavZPole(TObecnyLesniPrvek& e, std::string_view prop, Field& f, Cteni jak, Prevod prevod)
{
    const PropInfo& info = vlastnost(e, prop);
    PropValue v;
    v.slot = slotForKind(info.kind);
    const bool textColumn = f.type() == tables::FieldType::Alpha;
    switch (v.slot) {
    case ValueSlot::ordinal:
        v.ordinal = textColumn ? cislice(f.asString()) : f.asInteger();
        // A year never given is no year, not the first of the two-digit window.
        if (prevod == Prevod::RokOkno && !f.isNull()) v.ordinal = rokCteni(v.ordinal);
        break;
    case ValueSlot::int64: v.int64 = textColumn ? cislice(f.asString()) : f.asLargeInt(); break;
    case ValueSlot::floating:
        v.floating = f.asFloat();
        if (prevod == Prevod::RoundTo6 || prevod == Prevod::PskP0) v.floating = mat1::RoundTo6(v.floating);
        break;
    case ValueSlot::string:
        v.string = f.asString();
        // "0" with spaces around it also becomes "".
        if (prevod == Prevod::TerTyp && bezMezer(v.string) == "0") v.string.clear();
        break;
    default: throw std::logic_error("property " + std::string(prop) + " cannot take a column");
    }
    zapisHodnotu(e, info, jak, v);
}

// Goes through the same raw or ordinary writer choice as reading, so an unwritable property keeps
// its value.
void vynuluj(TObecnyLesniPrvek& e, std::string_view prop, Cteni jak)
{
    const PropInfo& info = vlastnost(e, prop);
    PropValue v;
    v.slot = slotForKind(info.kind);
    zapisHodnotu(e, info, jak, v);
}

// Each '%' in column and property becomes the plot: with plot "JP", row "%_VYUZ" reads column
// JP_VYUZ into property JP_VYUZ. Current-storey rows are skipped under the old storey layout.
void nactiSloupce(TObecnyLesniPrvek& e, Cursor& c, std::span<const Sloupec> rows, const TOvr98& module,
                  std::string_view plot)
{
    for (const Sloupec& row : rows) {
        if (row.cteni != Cteni::Setter && row.cteni != Cteni::Pole) continue;
        if (row.priznaky & (JenZapis | JenDvojce | NedodelaneCteni)) continue;
        if (!radekPlati(row, plot) || !edicePlati(row, module)) continue;
        if ((row.priznaky & JenSoucasnaEtaz) && module.StaraEtaz) continue;
        const std::string col = dosad(row.sloupec, plot);
        Field* f = c.findField(col);
        if (!f) {
            if (row.priznaky & Volitelny) continue;
            f = &c.fieldByName(col); // the engine's error names the column
        }
        nastavZPole(e, dosad(row.vlastnost, plot), *f, row.cteni, row.prevod);
    }
}

// Resets the same Setter and Pole rows, but without plot, edition or storey tests and without '%'
// substitution.
void vynulujSloupce(TObecnyLesniPrvek& e, std::span<const Sloupec> rows)
{
    for (const Sloupec& row : rows) {
        if (row.cteni != Cteni::Setter && row.cteni != Cteni::Pole) continue;
        if (row.priznaky & (JenZapis | JenDvojce | NedodelaneCteni)) continue;
        vynuluj(e, row.vlastnost, row.cteni);
    }
}

int32_t kodZnacky(Cursor& c, std::string_view twin)
{
    Field* f = c.findField(twin);
    if (!f || f->isNull()) return 0;
    return f->asInteger();
}

// A NULL twin still sets the mark, from code 0.
void nactiZnacku(TObecnyLesniPrvek& e, std::string_view mark, Cursor& c, std::string_view twin)
{
    Field* f = c.findField(twin);
    if (!f) return; // rows older than the column
    e.NastavBarvuProperty(mark, ELesObec::CisloNaBarvu(f->isNull() ? 0 : f->asInteger()));
}

// Unlike nactiSloupce, twin-only and Zvlastni rows are read here too; a row needs only a read mark
// and a twin.
void nactiZnacky(TObecnyLesniPrvek& e, Cursor& c, std::span<const Sloupec> rows, const TOvr98& module,
                 std::string_view plot)
{
    e.ZajistiVlastnosti();
    for (const Sloupec& row : rows) {
        if (row.znackaCteni.empty() || row.dvojce.empty() || (row.priznaky & JenZapis)) continue;
        if (!radekPlati(row, plot) || !edicePlati(row, module)) continue;
        if ((row.priznaky & JenSoucasnaEtaz) && module.StaraEtaz) continue;
        nactiZnacku(e, dosad(row.znackaCteni, plot), c, dosad(row.dvojce, plot));
    }
}

std::string celeOznaceni(TObecnyLesniPrvek& e)
{
    return U_props::GetPropValueByName(&e, "CeleOznaceni");
}

} // namespace lhp::datasources::cteni
