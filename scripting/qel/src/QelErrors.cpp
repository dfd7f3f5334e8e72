/*
 * Maps numeric error codes to message text for the run-time table and the compiler table, and
 * builds the QEL exception types from them. Codes are 1-based and limited to 1 through 25.
 * TCompilerError adds extra text and a source position to the compiler message.
 */
#include "scripting/qel/QelErrors.h"

#include <array>

#include "platform/cz.h"

namespace lhp {

using namespace lhp::literals;

namespace {

constexpr std::array<std::string_view, 25> kRunTime = {
    "Nevyčíslitelný výraz"_cz,
    "Nevyjádřitelná proměnná"_cz,
    "Typová neshoda"_cz,
    "Objekt není TElement"_cz,
    "Špatné jméno property"_cz,
    "Prvek neexistuje"_cz,
    "Přiřazení nelze provést"_cz,
    "Input musí být prvek nikoliv hodnota"_cz,
    "Není zadaný žádný nástroj"_cz,
    "Není boolean"_cz,
    "Není ordinární typ"_cz,
    "Vnitřní chyba"_cz,
    "Špatný typ pro case"_cz,
    "Objekt není TEntity"_cz,
    "Nepoužitelný typ property"_cz,
    "Příliš hluboké vnoření volání"_cz,
};

constexpr std::array<std::string_view, 25> kCompiler = {
    "Očekávám "_cz,
    "Zde nesmí být "_cz,
    "Chyba v syntaxi"_cz,
    "Není povoleno použití proměnné volané odkazem"_cz,
    "Příliš mnoho proměnných"_cz,
    "Není ordinální typ"_cz,
    "Nepovolený typ"_cz,
    "Typová neshoda"_cz,
    "Nedává ukazatel na prvek"_cz,
    "Neznámý typ"_cz,
    "Proměnná již existuje"_cz,
    "Properta již byla zadána"_cz,
    "Neznámý nástroj"_cz,
    "Properta neexistuje"_cz,
    "Neznámý identifikátor"_cz,
    "Neuzavřený řetězec"_cz,
    "Neočekávaný konec souboru"_cz,
    "Příliš mnoho parametrů"_cz,
    "Kolize mezi NameDivider a OwnerDivider"_cz,
    "Tento znak není povolen: "_cz,
    "Identifikátor byl již použit"_cz,
    "Příliš hluboké vnoření výrazu nebo příkazu"_cz,
};

// Turns a 1-based code into an index: code 1 reads entry 0 and code 25 reads entry 24. Any code
// outside that range throws ERangeError.
std::string_view entry(const std::array<std::string_view, 25>& table, int code)
{
    if (code < 1 || code > 25) {
        throw ERangeError("Range check error");
    }
    return table[static_cast<std::size_t>(code - 1)];
}

} // namespace

std::string_view qelRunTimeText(int code) { return entry(kRunTime, code); }
std::string_view qelCompilerText(int code) { return entry(kCompiler, code); }

// Takes the message from the run-time table, so the code must be valid for it.
TLangError::TLangError(int code) : TLangError(code, std::string(qelRunTimeText(code))) {}

TLangError::TLangError(int code, std::string message) : EFrameworkError(std::move(message)), Code(code) {}

// The message is the compiler text followed by text. For example, code 1 with ")" yields the first
// compiler entry with ")" appended. The parameters take the column before the line.
TCompilerError::TCompilerError(int code, std::string_view text, int column, int line)
    : TLangError(code, std::string(qelCompilerText(code)) + std::string(text)), SourceLine(line), SourceColumn(column)
{
}

} // namespace lhp
