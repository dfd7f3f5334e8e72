/*
 * Implements the folder and file choosing routines and the list of remembered data sources. Each
 * Sp_vyhso routine builds a PozadavekVyhledani, and zobraz creates a TS_VyhlSoub1Model, which
 * loads the list from ZdrojeAdr.Nbx. zobraz hands the model to the chooser installed in one
 * file-level pointer, then turns Vybrano, JeAlias, Adresar and EditLine into a string answer. A
 * confirmed Vybrat records the path in the list, and when the folder holds LHC.DB it fills the
 * entry from it and saves the list. ZalozNovyZdroj copies template files into a newly made data
 * folder.
 */
#include "datasources_picker/Sp_vyhso.h"

#include "framework/E_Class.h"
#include "framework/U_string.h"
#include "framework/reflect_builder.h"
#include "platform/clock.h"
#include "platform/cz.h"
#include "platform/dates.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tables/cursor.h"
#include "tables/session.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace lhp::datasources {

using namespace lhp::literals;

// ---- the remembered sources -------------------------------------------------------------------------------------

std::string TZdroje::GetSDateTime() const
{
    return formatDateTime(MDateTime);
}

// New elements of this list are named with the prefix "Zdroje" and made as TZdroje.
TZdrojeMN::TZdrojeMN()
{
    PredponaName = "Zdroje";
    TridaPrvku = &TZdroje::staticClassInfo();
}

// The static_cast relies on every element being a TZdroje, the class TridaPrvku sets.
std::vector<TZdroje*> TZdrojeMN::Zdroje() const
{
    std::vector<TZdroje*> out;
    for (TElement* e : Prvky()) {
        out.push_back(static_cast<TZdroje*>(e));
    }
    return out;
}

NBX_PROPERTIES(TZdroje, p)
{
    p.field("LHC_KOD", &TZdroje::LHC_KOD);
    p.field("LHC_NAZ", &TZdroje::LHC_NAZ);
    p.field("ZDROJ_ADR", &TZdroje::ZDROJ_ADR);
    p.field("MDateTime", &TZdroje::MDateTime);
    // Both computed properties are read-only and not stored, so the saved file carries only the
    // four fields above.
    p.readOnly("SDateTime", &TZdroje::GetSDateTime).stored(false);
    p.readOnly("DateTimeJakoMinusFloat", &TZdroje::GetDateTimeJakoMinusFloat).stored(false);
}

NBX_PROPERTIES(TZdrojeMN, p)
{
    (void)p;
}

std::string souborZdroju()
{
    return paths::programDir() + "\\ZdrojeAdr.Nbx";
}

TZdrojeMN* NactiZdroje()
{
    const std::string file = souborZdroju();
    if (paths::resolve(file)) {
        TElement* read = nullptr;
        try {
            read = ELesObec::NactiZBloku(file, false);
        } catch (const std::exception&) {
            read = nullptr; // a damaged list is an empty one; the file stays for the user
        }
        if (auto* list = dynamic_cast<TZdrojeMN*>(read)) {
            return list;
        }
        // Something read that is not a TZdrojeMN is destroyed, and an empty list is returned
        // instead.
        destroy(read);
    }
    return new TZdrojeMN();
}

// ---- the installed chooser ---------------------------------------------------------------------------------------

namespace {
// The pointer is not owned: setVyhledaniSouboru and the scope guard only replace it, and nothing
// here deletes it.
VyhledaniSouboru* installedChooser = nullptr;

// Drops one trailing separator unless the path is a single character. For example "C:\" becomes
// "C:", while "\" stays.
std::string withoutTrailingSeparator(std::string folder)
{
    if (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) {
        folder.pop_back();
    }
    return folder;
}

// For example "D:\Data\Novy\" is cut to "D:\Data\Novy" and then to "D:\Data". A path with no
// separator gives an empty string.
std::string parentOf(const std::string& folder)
{
    const std::string f = withoutTrailingSeparator(folder);
    const size_t cut = f.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : f.substr(0, cut);
}

// True only for a regular file that paths::resolve finds; a filesystem error counts as false
// through ec.
bool holdsFile(const std::string& folder, std::string_view file)
{
    const auto found = paths::resolve(withoutTrailingSeparator(folder) + "\\" + std::string(file));
    std::error_code ec;
    return found && std::filesystem::is_regular_file(*found, ec);
}

bool isFolder(const std::string& folder)
{
    const auto found = paths::resolve(folder);
    std::error_code ec;
    return found && std::filesystem::is_directory(*found, ec);
}
} // namespace

VyhledaniSouboru& vyhledaniSouboru()
{
    if (!installedChooser) {
        throw std::logic_error("no file chooser installed");
    }
    return *installedChooser;
}

void setVyhledaniSouboru(VyhledaniSouboru* chooser)
{
    installedChooser = chooser;
}

// The chooser installed before is kept, so nested scopes restore in reverse order.
ScopedVyhledaniSouboru::ScopedVyhledaniSouboru(VyhledaniSouboru& chooser) : previous_(installedChooser)
{
    installedChooser = &chooser;
}

ScopedVyhledaniSouboru::~ScopedVyhledaniSouboru()
{
    installedChooser = previous_;
}

// ---- the window's model -----------------------------------------------------------------------------------------

TS_VyhlSoub1Model::TS_VyhlSoub1Model(PozadavekVyhledani pozadavek)
    : pozadavek_(std::move(pozadavek)), zdroje_(NactiZdroje())
{
    Adresar = pozadavek_.Start;
    EditLine = pozadavek_.Start;
}

TS_VyhlSoub1Model::~TS_VyhlSoub1Model()
{
    destroy(zdroje_);
}

void TS_VyhlSoub1Model::ZmenAdresar(const std::string& folder)
{
    Adresar = folder;
    EditLine = folder;
}

void TS_VyhlSoub1Model::ZvolSoubor(const std::string& file)
{
    EditLine = file;
}

// The order matters. Templates are copied into a new folder first, then the choice is marked, then
// a list entry is matched by its trimmed path through text::sameText.
void TS_VyhlSoub1Model::Vybrat(const std::string& editLine)
{
    EditLine = editLine;
    if (novyAdresar_) {
        Sp_vyhso::ZalozNovyZdroj(EditLine);
    }
    vybrano_ = true;

    const std::string wanted = U_string::TrimSpaces(EditLine);
    TZdroje* entry = nullptr;
    std::vector<TZdroje*> all = zdroje_->Zdroje();
    for (TZdroje* z : all) {
        if (text::sameText(U_string::TrimSpaces(z->ZDROJ_ADR), wanted)) {
            entry = z;
            break;
        }
    }
    // An unmatched path gets a new entry while fewer than kMaxZdroju (9) exist, named by count
    // plus one. With 3 entries, the new one is "Zdroje 4".
    if (!entry && static_cast<int>(all.size()) < TZdrojeMN::kMaxZdroju) {
        entry = new TZdroje();
        entry->SetName(zdroje_->PredponaName + " " + std::to_string(all.size() + 1));
        zdroje_->NextElement(entry);
    }
    // With the list full, the entry chosen longest ago is reused, because it has the largest
    // negated time. Times 10 and 20 give -10 > -20, so the entry at 10 is overwritten; ties keep
    // the earlier row. entry is therefore never null below.
    if (!entry) {
        for (TZdroje* z : all) {
            if (!entry || z->GetDateTimeJakoMinusFloat() > entry->GetDateTimeJakoMinusFloat()) {
                entry = z;
            }
        }
    }
    entry->ZDROJ_ADR = EditLine;

    if (!holdsFile(wanted, "LHC.DB")) {
        return; // a plain folder or file: the choice counts, the list change stays in the window
    }
    // LHC.DB is opened read-only, and its first row gives the code and name; an empty table leaves
    // them as they were. Only this path stamps the time and saves the list.
    tables::TableSession session;
    tables::Cursor lhc(session);
    lhc.setTableName(withoutTrailingSeparator(wanted) + "\\LHC.DB");
    lhc.setReadOnly(true);
    lhc.open();
    if (!lhc.isEmpty()) {
        lhc.first();
        if (auto* f = lhc.findField("LHC_KOD")) entry->LHC_KOD = f->asInteger();
        if (auto* f = lhc.findField("LHC_NAZ")) entry->LHC_NAZ = f->asString();
    }
    lhc.close();
    entry->MDateTime = currentClock().now();
    zdroje_->UlozDoBloku(souborZdroju(), 0);
}

void TS_VyhlSoub1Model::Alias()
{
    vybrano_ = true;
    alias_ = true;
}

void TS_VyhlSoub1Model::Opustit()
{
    vybrano_ = false;
}

// A row outside the list is ignored, and the removal is made only in memory.
void TS_VyhlSoub1Model::UberRadek(int row)
{
    std::vector<TZdroje*> all = zdroje_->Zdroje();
    if (row >= 0 && row < static_cast<int>(all.size())) {
        zdroje_->FreeElement(all[static_cast<size_t>(row)]);
    }
}

// When the folder cannot be made, nothing changes. On success the flag makes the following Vybrat
// fill the folder from the templates.
bool TS_VyhlSoub1Model::NovyAdresar(const std::string& parent, const std::string& name)
{
    const std::string folder = parent + "/" + U_string::TrimSpaces(name);
    if (!paths::createFolders(folder)) {
        return false;
    }
    novyAdresar_ = true;
    ZmenAdresar(folder);
    return true;
}

// ---- the choosing routines ----------------------------------------------------------------------------------------

namespace {

struct Vysledek {
    bool vybrano = false;
    bool alias = false;
    std::string adresar;
    std::string editLine;
};

// The request is taken by value so its start can be replaced. Without an installed chooser,
// std::logic_error is thrown before the model loads the list.
Vysledek zobraz(PozadavekVyhledani pozadavek)
{
    // A start that is not there opens the window at the root of the C: drive.
    if (!paths::resolve(pozadavek.Start)) {
        pozadavek.Start = "C:\\";
    }
    VyhledaniSouboru& chooser = vyhledaniSouboru();
    TS_VyhlSoub1Model model(std::move(pozadavek));
    chooser.vyber(model);
    // The model is destroyed on return, freeing its list, so only these four values leave.
    return Vysledek{model.Vybrano(), model.JeAlias(), model.Adresar, model.EditLine};
}

// Alias also sets vybrano, so the alias test is reached only for a confirmed choice.
std::string folderAnswer(const Vysledek& v)
{
    if (!v.vybrano) return std::string(kNicSeNevybralo);
    if (v.alias) return std::string(kAlias);
    return v.adresar;
}

// The file routines answer with the edit line and ignore the alias flag.
std::string editAnswer(const Vysledek& v)
{
    return v.vybrano ? v.editLine : std::string(kNicSeNevybralo);
}

} // namespace

namespace Sp_vyhso {

std::string VyberAdresar(bool novyAdresar, const std::string& start, const std::string& titulek, int rezim,
    bool alias, const std::string& maska)
{
    PozadavekVyhledani p;
    p.Titulek = titulek;
    p.Maska = maska;
    p.Start = start;
    p.Rezim = rezim;
    p.AliasViditelny = alias;
    p.NovyAdresarViditelny = novyAdresar;
    return folderAnswer(zobraz(std::move(p)));
}

// Same as VyberAdresar, with no ALIAS button and the mask "*.DB".
std::string VyberAdresarDB(bool novyAdresar, const std::string& start, const std::string& titulek, int rezim)
{
    return VyberAdresar(novyAdresar, start, titulek, rezim, false, "*.DB");
}

std::string VyberJenAdresar(const std::string& start, const std::string& titulek, const std::string& maska,
    int rezim)
{
    return VyberAdresar(false, start, titulek, rezim, false, maska);
}

std::string VyberSouborZAdresare(const std::string& start, const std::string& titulek, const std::string& maska,
    int rezim)
{
    PozadavekVyhledani p;
    p.Titulek = titulek;
    p.Maska = maska;
    p.Start = start;
    p.Rezim = rezim;
    return editAnswer(zobraz(std::move(p)));
}

std::string VyberSoubor(const std::string& start, const std::string& titulek, const std::string& maska, int rezim)
{
    PozadavekVyhledani p;
    p.Titulek = titulek;
    p.Maska = maska;
    p.Start = start;
    p.Rezim = rezim;
    p.VyberSouboru = true;
    return editAnswer(zobraz(std::move(p)));
}

// Both folders must resolve. Each regular file is copied with overwrite, and subfolders are
// skipped. A failed file does not stop the rest but makes the answer false, as does an error
// walking the folder, kept in ec.
bool KopirujSoubory(const std::string& from, const std::string& to)
{
    const auto source = paths::resolve(from);
    const auto target = paths::resolve(to);
    if (!source || !target) {
        return false;
    }
    bool ok = true;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(*source, ec)) {
        std::error_code fileEc;
        if (!entry.is_regular_file(fileEc)) {
            continue;
        }
        // The target name joins the to text with the entry's native file name turned back by
        // paths::fromNative, then resolved for creation.
        const auto dest = paths::resolveForCreate(to + "\\" + paths::fromNative(entry.path().filename()));
        if (!dest ||
            !std::filesystem::copy_file(entry.path(), *dest, std::filesystem::copy_options::overwrite_existing,
                fileEc)) {
            ok = false;
        }
    }
    return ok && !ec;
}

// A folder that already holds oddeleni.db asks before overwriting, and an answer of no leaves it
// untouched. The results of the copies are not checked.
void ZalozNovyZdroj(const std::string& folder)
{
    if (holdsFile(folder, "oddeleni.db")) {
        QuestionForm form;
        form.Caption = std::string("Dotaz na přepsání zdroje"_cz);
        form.Label1 = std::string("Adresář "_cz) + folder + std::string(" už obsahuje .DB soubory."_cz);
        form.Label2 = std::string("Mám je přepsat ?"_cz);
        if (!notifier().askForm(form).Odpoved) {
            return;
        }
    }
    const std::string templates = paths::programDir() + "\\PRAZDDATA";
    // RUR is looked for beside the new folder. For example "D:\Data\Novy" gives "D:\Data\RUR".
    const std::string rur = parentOf(folder) + "\\RUR";
    if (!isFolder(rur)) {
        // This nested choice goes through the same installed chooser in mode 1, with its own model
        // and its own freshly loaded list.
        const std::string chosen = VyberJenAdresar(templates + "\\RUR",
            std::string("U nově založeného zdroje chybí adresář RUR. Vyhledej RUR"_cz), "*.*", 1);
        if (chosen != kNicSeNevybralo && paths::createFolders(rur)) {
            KopirujSoubory(chosen, rur);
        }
    }
    KopirujSoubory(templates + "\\ZDROJ", folder);
}

} // namespace Sp_vyhso

void registerDataSourceClasses(TNebixClasses& registry)
{
    registry.AddClass(&TZdroje::staticClassInfo());
    registry.AddClass(&TZdrojeMN::staticClassInfo());
}

// The flag is set before registering, so later calls return at once.
void registerDataSourceClasses()
{
    static bool done = false;
    if (done) return;
    done = true;
    registerDataSourceClasses(E_Class::GlobalRegistry());
}

} // namespace lhp::datasources
