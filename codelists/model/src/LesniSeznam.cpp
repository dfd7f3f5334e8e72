/*
 * Wraps a string list so that the item AktualniPolozka can be tested against it, builds such
 * wrappers from an ini section, and keeps three lower bounds that sort plain numbers into ranges.
 * The bounds live in the current context's NumberingLimits. ReadLowerBounds fills them from an ini
 * file in the Windows folder, WriteLowerBounds stores them back, and the Is...Number tests read
 * whatever was last read or set.
 */
#include "codelists_model/LesniSeznam.h"

#include "codelists_model/Context.h"
#include "forest_base/ELesObec.h"
#include "framework/IniFileTool.h"
#include "framework/U_string.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>
#include <memory>

namespace lhp::codelists {

using namespace lhp::literals;

void TLesniStringListElement::SetStringListElement(TStringListElement* list)
{
    list_ = list;
    if (list) NextElement(list);
}

// Item names compare case-insensitively; without a list the answer is false.
bool TLesniStringListElement::GetAktualniJeVSeznamu() const
{
    const TStringListElement* list = list_.get();
    if (!list) return false;
    for (int i = 0; i < list->Count(); ++i)
        if (text::sameText(list->GetItemName(i), AktualniPolozka)) return true;
    return false;
}

// AktualniPolozka is uppercased in place, so reading this property changes the field; the value
// must be exactly "ANO".
bool TLesniStringListElement::GetAktualniJeVSeznamuAMaAno()
{
    AktualniPolozka = text::toUpper(AktualniPolozka);
    const TStringListElement* list = list_.get();
    if (!list) return false;
    for (int i = 0; i < list->Count(); ++i)
        if (text::toUpper(list->GetItemName(i)) == AktualniPolozka && list->GetValue(i) == "ANO") return true;
    return false;
}

NBX_PROPERTIES(TLesniStringListElement, p)
{
    p.prop("StringListElement", &TLesniStringListElement::GetStringListElement,
        &TLesniStringListElement::SetStringListElement);
    p.field("AktualniPolozka", &TLesniStringListElement::AktualniPolozka);
    p.readOnly("AktualniJeVSeznamu", &TLesniStringListElement::GetAktualniJeVSeznamu).stored(false);
    p.readOnly("AktualniJeVSeznamuAMaAno", &TLesniStringListElement::GetAktualniJeVSeznamuAMaAno).stored(false);
}

// const is cast away only to call SeznamExportStandard, whose result is then narrowed with as<>.
TLesniStringListElement* seznamExportStandardOf(const TObecnyLesniPrvek& element)
{
    return as<TLesniStringListElement>(const_cast<TObecnyLesniPrvek&>(element).SeznamExportStandard());
}

namespace Lesrecur {

namespace {

// A file name as a message shows it: the file's path on disk when it is there, else its folder's and its own name,
// else the name with this system's separators.
std::string shownFileName(const std::string& name)
{
    if (const auto file = paths::resolve(name)) return paths::fromNative(*file);
    const auto cut = name.find_last_of("\\/");
    // A separator at the very start is not taken as a folder cut, so such a name goes to the plain
    // fallback.
    if (cut != std::string::npos && cut > 0)
        if (const auto folder = paths::resolve(name.substr(0, cut)))
            return paths::fromNative(*folder / paths::toNative(name.substr(cut + 1)));
    std::string text = name;
#ifndef _WIN32
    // Off Windows, backslashes become slashes so the shown name reads as a path there.
    std::replace(text.begin(), text.end(), '\\', '/');
#endif
    return text;
}

} // namespace

// The out-parameter always receives a new wrapper. When the section yields no list, the wrapper
// has none and its tests answer false, and the message goes to chybi if one is given, else to the
// notifier.
void ListFromIniSection(TLesniStringListElement*& wrapper, const std::string& fileName, const std::string& section,
                        const std::function<void(const std::string&)>& chybi)
{
    wrapper = new TLesniStringListElement();
    auto tool = std::make_unique<TIniFileTool>();
    tool->SetFileName(fileName);
    tool->Section = section;
    TStringListElement* list = tool->GetValuesElement();
    if (list) {
        wrapper->SetStringListElement(list);
        return;
    }
    const std::string text = std::string("Chybí soubor \""_cz) + shownFileName(fileName) + std::string("\" nebo v něm sekce \""_cz) +
                             section + "\".";
    if (chybi)
        chybi(text);
    else
        notifier().showMessage(MessageKind::Information, text);
}

} // namespace Lesrecur

namespace Sp_oznbz {

namespace {

constexpr const char* kSection = "Global";
constexpr const char* kBezlesi = "SpodniMezBezlesi";
constexpr const char* kJine = "SpodniMezJine";
constexpr const char* kOstatni = "SpodniMezOstatni";

std::string settingsFile()
{
    return paths::windowsDir() + "\\DIZARARU.INI";
}

// A missing key gives the fallback through readString's default, and so does a value that ValIntEx
// does not read whole.
int32_t readLimit(const IniFile& ini, const char* key, int32_t fallback)
{
    const U_string::ValIntResult r = U_string::ValIntEx(ini.readString(kSection, key, std::to_string(fallback)));
    return r.whole ? r.value : fallback;
}

// Without leading and trailing characters up to the blank, as the standard trim has it.
std::string trimLimitText(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
    return std::string(text.substr(b, e - b));
}

// The text as a whole number, or nothing: digits alone once trimmed, and read whole from the untrimmed text.
bool plainNumber(std::string_view text, int64_t& n)
{
    const std::string trimmed = trimLimitText(text);
    if (trimmed.empty()) return false;
    // Only digits may remain after trimming, so signed, spaced or blank texts are refused.
    for (char c : trimmed)
        if (c < '0' || c > '9') return false;
    const U_string::ValIntResult r = U_string::ValIntEx(text);
    if (!r.whole) return false;
    n = r.value;
    return true;
}

} // namespace

void ReadLowerBounds()
{
    // The defaults 100, 500 and 900 apply key by key.
    const IniFile ini(settingsFile());
    NumberingLimits& l = context().limits();
    l.bezlesi = readLimit(ini, kBezlesi, 100);
    l.jine = readLimit(ini, kJine, 500);
    l.ostatni = readLimit(ini, kOstatni, 900);
}

void WriteLowerBounds()
{
    IniFile ini(settingsFile());
    const NumberingLimits& l = context().limits();
    ini.writeString(kSection, kBezlesi, std::to_string(l.bezlesi));
    ini.writeString(kSection, kJine, std::to_string(l.jine));
    ini.writeString(kSection, kOstatni, std::to_string(l.ostatni));
}

bool IsBezlesiNumber(std::string_view text)
{
    int64_t n = 0;
    const NumberingLimits& l = context().limits();
    // The ranges are half-open: with bounds 100, 500 and 900, the values 100 to 499 pass
    // IsBezlesiNumber, 500 to 899 pass IsJinyPozemekNumber, 900 and up pass IsOstatniNumber, and
    // below 100 none passes.
    return plainNumber(text, n) && l.bezlesi <= n && n < l.jine;
}

bool IsJinyPozemekNumber(std::string_view text)
{
    int64_t n = 0;
    const NumberingLimits& l = context().limits();
    return plainNumber(text, n) && l.jine <= n && n < l.ostatni;
}

bool IsOstatniNumber(std::string_view text)
{
    int64_t n = 0;
    return plainNumber(text, n) && n >= context().limits().ostatni;
}

int32_t LimitFromText(std::string_view text)
{
    // There is no digits-only test here, so anything ValIntEx reads whole is accepted; a blank
    // text throws.
    const U_string::ValIntResult r = U_string::ValIntEx(text);
    if (!r.whole || trimLimitText(text).empty())
        throw EFrameworkError("\"" + std::string(text) + std::string("\" není platné celé číslo."_cz));
    return r.value;
}

} // namespace Sp_oznbz

} // namespace lhp::codelists
