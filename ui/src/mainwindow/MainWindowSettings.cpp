/*
 * Maps the DATABASE section of an ini file to and from MainWindowSwitches and the shared forest
 * switches. It also registers a user in a data folder's Sdileni.ini under a folder lock, and keeps
 * the last selected records per data folder in RUR.INI.
 */
#include "ui/MainWindowSettings.h"

#include "codelists/mat1.h"
#include "forest/Prepinace.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tables/folder_lock.h"

#include <filesystem>

namespace lhp {

using namespace lhp::literals;

namespace {

constexpr std::string_view kSection = "DATABASE";

// Case-insensitive: anything but ANO reads as false, including a missing key whose default is NE.
bool upperAno(const IniFile& kel, std::string_view key, std::string_view defaultValue)
{
    return text::toUpper(kel.readString(kSection, key, defaultValue)) == "ANO";
}

const char* anoNe(bool value) { return value ? "ANO" : "NE"; }

} // namespace

void MainWindowSwitches::read(const IniFile& kel)
{
    // All five flags are cleared first, then at most one is set; an unknown stored value sets none
    // of them.
    PoOddeleni = PoDilci = PoPorostu = PoSkupine = JenTlacit = false;
    // The raw text is kept so that UkladatNaDiskPo can write an unknown value back unchanged.
    UkladatNaDiskPoPrecteno = kel.readString(kSection, "UkladatNaDiskPo", "Oddeleni");
    const std::string& s = UkladatNaDiskPoPrecteno;
    PoOddeleni = s == "Oddeleni";
    PoDilci = s == "Dilci";
    PoPorostu = s == "Porostu";
    PoSkupine = s == "PorSkupine";
    JenTlacit = s == "JenTlacit";
    const std::string depth = kel.readString(kSection, "NacitatPlochyNajednouDo", "oddeleni");
    // Anything unrecognised, "oddeleni" included, gives depth 0.
    HloubkaNacitaniPloch = depth == "dilec" ? 1 : depth == "porost" ? 2 : depth == "skupina" ? 3 : 0;
    (void)kel.readString(kSection, "NacitatOddeleni", "PostupneRychle");  // compartments always load whole
    PtatSeNaUkladani = upperAno(kel, "PtatSeNaUkladani", "ANO");
    ZablokovatZmenyVPHS = upperAno(kel, "ZablokovatZmenyVPHS", "NE");
    nesklepStOzn = upperAno(kel, "nesklepStOzn", "NE");
    nesklepOchrPrir = upperAno(kel, "nesklepOchrPrir", "NE");
    forest::ForestSwitches& model = forest::switches();
    model.UkladatMZD999 = upperAno(kel, "UkladatMZD999", "NE");
    model.DoplnujTextyZKategPor = upperAno(kel, "DoplnujTextyZKategPor", "NE");
    // Blanks are removed and the text is upper-cased before KontrolaSdileni tests it;
    // JmenoProSdileni is read only when that test passes.
    kontrolovatSdileni = text::toUpper(mat1::RemoveBlanks(kel.readString(kSection, "kontrolovatSdileni", "NE")));
    if (KontrolaSdileni()) JmenoProSdileni = kel.readString(kSection, "JmenoProSdileni", "Neuvedeno");
}

std::string MainWindowSwitches::UkladatNaDiskPo() const
{
    // A set flag overrides the text that was read; when several flags are set the last check wins,
    // so PoDilci with JenTlacit gives "JenTlacit".
    std::string value = UkladatNaDiskPoPrecteno;
    if (PoOddeleni) value = "Oddeleni";
    if (PoDilci) value = "Dilci";
    if (PoPorostu) value = "Porostu";
    if (PoSkupine) value = "PorSkupine";
    if (JenTlacit) value = "JenTlacit";
    return value;
}

void MainWindowSwitches::write(IniFile& kel) const
{
    static constexpr const char* kDepth[] = {"oddeleni", "dilec", "porost", "skupina"};
    // A depth outside 0 to 3 is written as "oddeleni".
    kel.writeString(kSection, "NacitatPlochyNajednouDo",
                    kDepth[HloubkaNacitaniPloch >= 0 && HloubkaNacitaniPloch <= 3 ? HloubkaNacitaniPloch : 0]);
    kel.writeString(kSection, "UkladatNaDiskPo", UkladatNaDiskPo());
    // Always written as NarazCele, since read ignores whatever is stored under this key.
    kel.writeString(kSection, "NacitatOddeleni", "NarazCele");
    kel.writeString(kSection, "PtatSeNaUkladani", anoNe(PtatSeNaUkladani));
    const forest::ForestSwitches& model = forest::switches();
    kel.writeString(kSection, "doplnujTextyZKategPor", anoNe(model.DoplnujTextyZKategPor));
    kel.writeString(kSection, "ZablokovatZmenyVPHS", anoNe(ZablokovatZmenyVPHS));
    kel.writeString(kSection, "nesklepStOzn", anoNe(nesklepStOzn));
    kel.writeString(kSection, "nesklepOchrPrir", anoNe(nesklepOchrPrir));
    kel.writeString(kSection, "UkladatMZD999", anoNe(model.UkladatMZD999));
}

std::string sharingEntry(DateTime when, const std::string& user)
{
    // The numbers are not zero-padded, so minute 7 prints as "7".
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    date::decodeDate(when, year, month, day);
    date::decodeTime(when, hour, minute, second, ms);
    return std::string("Čas přihlášení: "_cz) + std::to_string(day) + "." + std::to_string(month) + "." +
           std::to_string(year) + "   " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
           std::to_string(second) + "   " + " Uzivatel: " + user;
}

bool prihlasDoSdileni(const std::string& dataFolder, const std::string& user,
                      const std::function<bool(const std::string& entry)>& prihlasitPresto,
                      std::chrono::milliseconds wait)
{
    // The lock uses the resolved folder, or the native form of the text when it does not resolve;
    // the ini path is built from the text as given.
    const std::filesystem::path folder = paths::resolve(dataFolder).value_or(paths::toNative(dataFolder));
    IniFile sharing(dataFolder + "\\Sdileni.ini");
    std::string entry;
    {
        const tables::FolderLock lock(folder, wait);
        entry = sharing.readString("Sdileno", "Prihlasen", "NENI");
        // NENI means nobody is registered, and the user is written in while the lock is still
        // held.
        if (entry == "NENI") {
            sharing.writeString("Sdileno", "Prihlasen", sharingEntry(currentClock().now(), user));
            return true;
        }
    }
    // Nobody waits on a question: the lock is free while the user decides.
    if (!prihlasitPresto(entry)) return false;
    // The lock is taken again for the write, and the entry is overwritten even if someone else
    // registered while the question was open.
    const tables::FolderLock lock(folder, wait);
    sharing.writeString("Sdileno", "Prihlasen", sharingEntry(currentClock().now(), user));
    return true;
}

LastPosition LastPosition::read(const std::string& rurFolder, const std::string& dataFolder)
{
    // The data folder names the section, so each data folder keeps its own position; missing keys
    // give "0" or an empty string.
    const IniFile rur(rurFolder + "\\RUR.INI");
    LastPosition p;
    p.Oddeleni = rur.readString(dataFolder, "Aktual_ODDELENI", "0");
    p.Dilec = rur.readString(dataFolder, "Aktual_DILEC", "");
    p.Porost = rur.readString(dataFolder, "Aktual_POROST", "");
    p.Skupina = rur.readString(dataFolder, "Aktual_SKUPINA", "");
    return p;
}

void LastPosition::write(const std::string& rurFolder, const std::string& dataFolder) const
{
    IniFile rur(rurFolder + "\\RUR.INI");
    rur.writeString(dataFolder, "Aktual_ODDELENI", Oddeleni);
    rur.writeString(dataFolder, "Aktual_DILEC", Dilec);
    rur.writeString(dataFolder, "Aktual_POROST", Porost);
    rur.writeString(dataFolder, "Aktual_SKUPINA", Skupina);
}

} // namespace lhp
