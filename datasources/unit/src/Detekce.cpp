// Deciding the data-source kind of the folder the user picks.
#include "datasources_unit/LesniCelek.h"

#include "codelists/mat1.h"
#include "codelists_model/Context.h"
#include "datasources/Ovr98.h"
#include "datasources_picker/Sp_vyhso.h"
#include "forest/LesniPrvky.h"
#include "framework/U_string.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tables/cursor.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>

namespace lhp::datasources {

using namespace lhp::literals;

namespace {

// Alias under which the picked folder is opened as a Paradox database for the readability check;
// CloseDb closes it again on every way out.
constexpr std::string_view kDbZk = "Db_zk";

bool allDigits(std::string_view s)
{
    // True only for a non-empty run of ASCII digits, so a name such as "1234.V" with an empty part
    // is skipped.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<int32_t> toNumber(std::string_view digits)
{
    int32_t value = 0;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    // Empty text, trailing non-digits and values beyond int32_t all give nullopt.
    if (digits.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The picked text without its surrounding blanks and one trailing separator; a bare root keeps its separator.
std::string bezKoncovehoOddelovace(std::string folder)
{
    folder = U_string::TrimSpaces(folder);
    // "\" and "C:\" are bare roots and keep their separator, while "D:\data\" becomes "D:\data".
    const bool bareRoot = folder.size() == 1 || (folder.size() == 3 && folder[1] == ':');
    if (!bareRoot && !folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
        folder.pop_back();
    }
    return folder;
}

std::string soubor(const std::string& folder, std::string_view name)
{
    // Paths are always joined with a backslash, whatever separator the picked text used.
    return folder + "\\" + std::string(name);
}

bool jeSoubor(const std::string& folder, std::string_view name)
{
    const auto p = paths::resolve(soubor(folder, name));
    std::error_code ec;
    // An unresolvable path or a failed status query both count as no file, since the error code is
    // swallowed.
    return p && std::filesystem::is_regular_file(*p, ec);
}

// The names of the folder's entries that end in "V" or "v" (hidden ones too), in byte order.
std::vector<std::string> souboryV(const std::string& folder)
{
    std::vector<std::string> names;
    const auto dir = paths::resolve(folder);
    if (!dir) return names;
    const auto listing = files::listFolder(*dir);
    if (!listing) return names;
    for (const auto& e : listing->entries) {
        const std::string& n = e.entry.Name;
        if (!n.empty() && (n.back() == 'V' || n.back() == 'v')) names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The lines of a text file; nullopt when it cannot be opened.
std::optional<std::vector<std::string>> radky(const std::string& file, size_t most)
{
    const auto p = paths::resolve(file);
    if (!p) return std::nullopt;
    std::ifstream in(*p, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    // Reading stops after `most` lines, and a trailing CR is dropped so CR LF files compare like
    // LF files.
    while (lines.size() < most && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Whether the exchange-standard data file's header names the column: line 1, line 2, the count N, then N names.
bool hlavickaMaSloupec(const std::string& file, std::string_view column)
{
    const auto head = radky(file, 3);
    if (!head || head->size() < 3) return false;
    const auto count = toNumber(U_string::TrimSpaces((*head)[2]));
    if (!count || *count <= 0) return false;
    const auto all = radky(file, 3 + static_cast<size_t>(*count));
    for (size_t i = 3; all && i < all->size(); ++i) {
        if (text::toUpperAscii(U_string::TrimSpaces((*all)[i])) == column) return true;
    }
    return false;
}

} // namespace

// The checks run in a fixed order: server names, then text records, the standard and Paradox. A
// folder that matches several of them ends with the kind of the last match.
void TLesniCelek::NastavZdrojDat()
{
    IniFile kel(paths::programDir() + "\\kel.ini");
    const std::string start = kel.readString("DATABASE", "DATA_OBECNE", "C:");
    const std::string picked =
        Sp_vyhso::VyberAdresar(true, start, std::string("Obecné hledání"_cz), 0, true, "*.*");
    // The kind is reset before the picked text is looked at, so a cancelled dialog leaves the unit
    // undetermined and writes nothing to kel.ini.
    SetDruhZdroje(druh_zdroje::Neurceny);
    if (picked == kNicSeNevybralo) {
        return;
    }
    const std::string folder = bezKoncovehoOddelovace(picked);
    TDruhZdroje kind = druh_zdroje::Neurceny;

    if (folder == kAlias) {
        kind = druh_zdroje::OracleLHP;
    }
    if (folder.find("ZUR-Oracle") != std::string::npos) {
        kind = druh_zdroje::OracleZUR;
    }

    // Text records: "<LHC number>.<part>V".
    std::optional<int32_t> first;
    for (const std::string& name : souboryV(folder)) {
        const size_t dot = name.find('.');
        if (dot == std::string::npos) continue;
        const std::string number = name.substr(0, dot);
        // This is the text between the dot and the final "V". For "1234.05V", dot is 4, so this is
        // substr(5, 2), which gives "05".
        const std::string part = name.substr(dot + 1, name.size() - dot - 2);
        if (!allDigits(number) || !allDigits(part)) continue;
        const auto lhc = toNumber(number);
        if (!lhc) continue;
        // The first valid name in byte order fixes LHC_KOD. Names with another LHC number only
        // raise the notice, and the kind is still set.
        if (!first) {
            first = *lhc;
            GetLHC()->LHC_KOD = *lhc;
        } else if (*lhc != *first) {
            const std::string a = std::to_string(*first);
            notifier().showMessage(MessageKind::Information,
                std::string("V adresáři "_cz) + folder + std::string("jsou data lhc č."_cz) + a +
                    std::string(" i lhc č."_cz) + std::to_string(*lhc) + std::string(". Načítám pouze lhc č."_cz) +
                    a + " .");
        }
        kind = druh_zdroje::StareTextoveZaznamy;
    }

    // The exchange standard.
    if (jeSoubor(folder, "PP.FST")) {
        // A POR column in the JP.FST header marks the 1998 or later layout. The first line of
        // KATALOG.FST then picks Standard2000 only when it is exactly "2000" after trimming. An
        // empty file picks StandardSPor.
        if (hlavickaMaSloupec(soubor(folder, "JP.FST"), "POR")) {
            const std::string katalog = soubor(folder, "KATALOG.FST");
            const auto line = radky(katalog, 1);
            if (!line) {
                // The kind found so far is stored before the throw. The folder is then neither
                // kept in AdresarStandardu nor recorded in kel.ini.
                SetDruhZdroje(kind);
                throw EInOutError(std::string("Soubor "_cz) + katalog + std::string(" nelze číst."_cz));
            }
            kind = (!line->empty() && U_string::TrimSpaces((*line)[0]) == "2000") ? druh_zdroje::Standard2000
                                                                          : druh_zdroje::StandardSPor;
        } else {
            kind = druh_zdroje::StandardBezPor;
        }
        AdresarStandardu = folder;
    }

    // A Paradox data set.
    if (jeSoubor(folder, "OST_POZ.DB")) {
        tables::TableSession& session = codelists::context().session();
        session.removePassword(kOvr98Password);
        session.registerPassword(std::string(kOvr98Password));
        // An alias left open from an earlier pick is closed, so the reopened alias points at this
        // folder.
        if (session.isDatabaseOpen(kDbZk)) session.closeDatabase(kDbZk);
        session.openDatabase(std::string(kDbZk), "PATH=" + folder, true);
        // Closing runs during unwinding too. Its own errors are swallowed so they cannot replace
        // the exception that is already propagating.
        struct CloseDb {
            tables::TableSession& s;
            ~CloseDb()
            {
                try {
                    s.closeDatabase(kDbZk);
                } catch (...) {
                }
            }
        } closeDb{session};
        // The kind is stored before any cursor opens, so a failing open leaves the kind the
        // earlier checks found.
        SetDruhZdroje(kind);
        {
            // Plain read-only cursors: a query snapshot would copy every row of ETAZ for a readability check.
            tables::Cursor lhc(session);
            lhc.setTableName(soubor(folder, "LHC.DB"));
            lhc.setReadOnly(true);
            lhc.open();
            // The LHC_PN_PRO field is what separates the 1998 layout from the older one.
            kind = lhc.findField("LHC_PN_PRO") ? druh_zdroje::Paradox98 : druh_zdroje::StaryParadox;
            SetDruhZdroje(kind);
            int32_t number = 0;
            if (!lhc.isEmpty()) {
                lhc.first();
                std::string digits;
                for (char c : lhc.fieldByName("LHC_KOD").asString()) {
                    if (c >= '0' && c <= '9') digits += c;
                }
                // Only the digits of the first row's LHC_KOD count: "12-34" gives 1234, while an
                // empty table or a code with no digits gives 0.
                number = toNumber(digits).value_or(0);
            }
            GetLHC()->LHC_KOD = number;
        }
        {
            tables::Cursor etaz(session);
            etaz.setTableName(soubor(folder, "ETAZ.DB"));
            etaz.setReadOnly(true);
            // The cursor is opened only to prove ETAZ is readable. A failure throws before kel.ini
            // is written.
            etaz.open();
        }
        // Lock files are removed only for the 1998 layout, and only when the folder can be
        // written.
        if (kind == druh_zdroje::Paradox98 && mat1::IsFolderWritable(folder + "\\")) {
            mat1::DeleteParadoxLocks(folder);
        }
        // DATA and DATA_OBECNE of a Paradox data set are written once, below, with the same values.
    }

    SetDruhZdroje(kind);
    // A program installed where it cannot write still opens the data: only the folder is not remembered for the
    // next start, which the caller reports.
    ChybaZapisuNastaveni.clear();
    // Only EFCreateError is turned into ChybaZapisuNastaveni; any other error from writing kel.ini
    // propagates to the caller.
    try {
        if (kind != druh_zdroje::Neurceny) {
            adresarObecnychDatLHP = folder;
            kel.writeString("DATABASE", "DATA_OBECNE", folder);
        }
        if (kind == druh_zdroje::StaryParadox || kind == druh_zdroje::Paradox98) {
            kel.writeString("DATABASE", "DATA", "PATH=" + folder);
        }
    } catch (const EFCreateError& e) {
        ChybaZapisuNastaveni = e.message();
    }
}

} // namespace lhp::datasources
