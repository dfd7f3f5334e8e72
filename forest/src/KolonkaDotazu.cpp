/*
 * Describes one column of a query and registers its attributes so they can be read and written by
 * name. Kolonka, Objekt, Podminka and DelkaFtString are published as plain fields. Exportovat and
 * TypeKind_nazev go through getters and setters, so any value set by name is normalised first. The
 * type kind is stored as a small number and shown as a name from kTypeKindNames. The list class
 * TKolonkaDotazuMN sets its element class and name prefix when it is constructed.
 */
#include "forest/KolonkaDotazu.h"

#include <array>
#include <string_view>

#include "framework/U_string.h"
#include "framework/reflect_builder.h"
#include "platform/text.h"

namespace lhp {

namespace {

// The names of the run-time type kinds as the column lists spell them, by kind number.
constexpr std::array<std::string_view, 18> kTypeKindNames{
    "Unknown", "Integer", "Char",    "Enumeration", "Float",  "String", "Set",       "Class", "Method",
    "WChar",   "LString", "WString", "Variant",     "Array",  "Record", "Interface", "Int64", "DynArray"};

} // namespace

void TKolonkaDotazu::SetExportovat(const std::string& value)
{
    // Trimming comes before the first-letter test. For example, " ano " becomes "ANO" and gives
    // "ANO", and any text starting with a or A (even "axe") does too. Empty or other text gives
    // "NE".
    const std::string t = text::toUpperAscii(U_string::TrimSpaces(value));
    exportovat_ = !t.empty() && t.front() == 'A' ? "ANO" : "NE";
}

std::string TKolonkaDotazu::GetTypeKind_nazev() const
{
    // A kind past the table yields an empty name and is not used as an index. For example, 17
    // gives "DynArray" and 18 gives "".
    return typeKind_ < kTypeKindNames.size() ? std::string(kTypeKindNames[typeKind_]) : std::string();
}

void TKolonkaDotazu::SetTypeKind_nazev(const std::string& value)
{
    // The match is exact and case-sensitive, so "String" sets 5. An unknown name returns without a
    // change and leaves the earlier kind in place.
    for (std::size_t i = 0; i < kTypeKindNames.size(); ++i)
        if (kTypeKindNames[i] == value) {
            typeKind_ = static_cast<uint8_t>(i);
            return;
        }
}

TKolonkaDotazuMN::TKolonkaDotazuMN()
{
    TridaPrvku = &TKolonkaDotazu::staticClassInfo();
    PredponaName = "KOL_DOT";
}

NBX_PROPERTIES(TKolonkaDotazu, p)
{
    p.field("Kolonka", &TKolonkaDotazu::Kolonka);
    p.field("Objekt", &TKolonkaDotazu::Objekt);
    p.field("Podminka", &TKolonkaDotazu::Podminka);
    p.prop("Exportovat", &TKolonkaDotazu::GetExportovat, &TKolonkaDotazu::SetExportovat);
    p.prop("TypeKind_nazev", &TKolonkaDotazu::GetTypeKind_nazev, &TKolonkaDotazu::SetTypeKind_nazev);
    p.field("DelkaFtString", &TKolonkaDotazu::DelkaFtString);
}

NBX_PROPERTIES(TKolonkaDotazuMN, p)
{
    p.field("Nazev", &TKolonkaDotazuMN::Nazev);
    p.field("OdkudPochazi", &TKolonkaDotazuMN::OdkudPochazi);
}

} // namespace lhp
