#include "MainWindowStart.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "codelists/mat1.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "datasources/CiselnikyRur.h"
#include "datasources/HlaseniNacteni.h"
#include "datasources/Ovr.h"
#include "datasources/Ovr98.h"
#include "datasources_gis_gui/KontrolaPloch.h"
#include "datasources_picker/Sp_vyhso.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "framework/MainTool.h"
#include "framework/World.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/notifier.h"
#include "platform/pump.h"
#include "ui/EKursor.h"
#include "ui/MainWindowSettings.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"
#include "tables/session.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/CodeListCombo.h"
#include "ui_gui/MainForm.h"

namespace lhp {

using namespace lhp::literals;
using datasources::TLesniCelek;

namespace {

// The value following `option` on the program's command line.
std::optional<std::string> optionValue(std::string_view option)
{
    const std::vector<std::string>& args = TOldMainTool::CommandLine();
    for (std::size_t i = 1; i + 1 < args.size(); ++i)
        if (args[i] == option) return args[i + 1];
    return std::nullopt;
}

// An absolute, normalised folder without a trailing separator (so the sections named by it stay stable).
std::string normalisedFolder(const QString& folder)
{
    return paths::fromNative(std::filesystem::path(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()).toStdString()));
}

// A folder dialog that also takes a folder not made yet: one typed into its name line is answered as it stands
// (relative to the folder shown), and the caller creates it; one made with the dialog's own button is picked as any.
class NewFolderDialog : public QFileDialog {
public:
    NewFolderDialog(QWidget* parent, const QString& title, const QString& start) : QFileDialog(parent, title, start)
    {
        setFileMode(QFileDialog::Directory);
        setOption(QFileDialog::ShowDirsOnly, true);
        // The program's own dialog: a system dialog would refuse a name it cannot find.
        setOption(QFileDialog::DontUseNativeDialog, true);
    }
    // The folder answered; empty when the dialog was cancelled.
    QString chosen() const
    {
        if (result() != QDialog::Accepted) return {};
        if (!typedNew_.isEmpty()) return typedNew_;
        const QStringList files = selectedFiles();
        return files.isEmpty() ? QString() : files.front();
    }

protected:
    void accept() override
    {
        // A folder that is there is answered by the dialog itself: it alone knows where a name it completed while
        // it was typed points.
        const QStringList selected = selectedFiles();
        const bool existing = !selected.isEmpty() && QFileInfo(selected.front()).isDir();
        const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = edit ? edit->text().trimmed() : QString();
        if (!existing && !typed.isEmpty()) {
            const QString path = QDir::cleanPath(QDir::isAbsolutePath(typed) ? typed : directory().absoluteFilePath(typed));
            if (!QFileInfo::exists(path)) {
                typedNew_ = path;
                QDialog::accept();
                return;
            }
        }
        typedNew_.clear();
        QFileDialog::accept();
    }

private:
    QString typedNew_;
};

// The program's choice of a data folder until the picker window is built: --data answers without showing anything,
// otherwise a plain folder dialog (cancel chooses nothing).
class ProgramFolderChoice : public datasources::VyhledaniSouboru {
public:
    void vyber(datasources::TS_VyhlSoub1Model& model) override
    {
        auto data = optionValue("--data");
        if (data && !dataAnswered_) {
            // Only the start's request: later choices are the user's.
            dataAnswered_ = true;
            const std::string folder = normalisedFolder(QString::fromLocal8Bit(*data));
            chosen_ = folder;
            model.ZmenAdresar(folder);
            model.Vybrat(folder);
            return;
        }
        const datasources::PozadavekVyhledani& request = model.Pozadavek();
        if (request.VyberSouboru) {
            // A file is asked for: a file dialog filtered by the request's mask.
            const QString file = QFileDialog::getOpenFileName(QApplication::activeWindow(),
                                                              qt::toQString(request.Titulek),
                                                              qt::toQString(request.Start),
                                                              qt::toQString(request.Maska) + ";;*");
            if (file.isEmpty()) {
                model.Opustit();
            } else {
                model.Vybrat(paths::fromNative(std::filesystem::path(file.toStdString())));
            }
            return;
        }
        NewFolderDialog dialog(QApplication::activeWindow(), qt::toQString(request.Titulek),
                               qt::toQString(request.Start));
        dialog.exec();
        const QString chosen = dialog.chosen();
        if (chosen.isEmpty()) {
            chosen_ = std::string();
            model.Opustit();
        } else {
            const std::string folder = normalisedFolder(chosen);
            chosen_ = folder;
            model.ZmenAdresar(folder);
            model.Vybrat(folder);
        }
    }
    // A new program run answers --data again.
    void reset()
    {
        dataAnswered_ = false;
        chosen_.reset();
    }
    // The folder chosen last; empty when the choice was cancelled, nothing when none was asked for.
    const std::optional<std::string>& chosen() const { return chosen_; }
    // The data folder was named on the command line.
    bool dataZPrikazoveRadky() const { return dataAnswered_; }

private:
    bool dataAnswered_ = false;
    std::optional<std::string> chosen_;
};

ProgramFolderChoice& programFolderChoice()
{
    static ProgramFolderChoice choice;
    return choice;
}

// Why the chosen folder gave no data, naming it: no folder chosen, a folder that is not there, an empty one, the
// data set's own folder instead of its data folder ZDROJ, or a folder of other files.
std::string bezDat(const std::optional<std::string>& chosen)
{
    if (!chosen || chosen->empty()) return std::string("Nebyl vybrán žádný adresář s daty LHP."_cz);
    const std::string& folder = *chosen;
    const std::string named = std::string("V adresáři \""_cz) + folder + "\"";
    std::error_code ec;
    const auto native = paths::resolve(folder);
    if (!native || !std::filesystem::is_directory(*native, ec))
        return std::string("Adresář \""_cz) + folder + std::string("\" neexistuje."_cz);
    if (std::filesystem::is_empty(*native, ec)) return named + std::string(" nejsou data LHP: adresář je prázdný."_cz);
    if (paths::resolve(folder + "\\ZDROJ\\OST_POZ.DB"))
        return named + std::string(" nejsou data LHP; data této sady jsou v jeho podadresáři ZDROJ."_cz);
    return named + std::string(" nejsou data LHP"_cz);
}

// Closes the window without the close handling (nothing of the unit is written).
void closeWithout(TMainForm& form) { form.close(); }

bool& startFailed()
{
    static bool failed = false;
    return failed;
}

// The sharing check: another user's entry asks whether to log in all the same; the user's entry is written.
bool prihlaseni(TMainForm& form, TLesniCelek& unit)
{
    if (!form.Switches().KontrolaSdileni()) return true;
    return prihlasDoSdileni(unit.adresarObecnychDatLHP, form.Switches().JmenoProSdileni, [](const std::string& entry) {
        QuestionForm q;
        q.Caption = "Dotaz přihlášení"_cz;
        q.Label1 = "Na datech už je přihlášen uživatel:"_cz;
        q.Label2 = entry;
        q.Label3 = "Chceš se přesto přihlásit?"_cz;
        q.CaptionNe = "ukončit"_cz;
        q.FocusAno = true;
        const bool login = notifier().askForm(q).Odpoved;
        messagePump().processPending();
        return login;
    });
}

// The kinds of data the program only reads, in the words the planner sees; empty for the kind it saves.
std::string nazevDruhuJenProCteni(TDruhZdroje druh)
{
    switch (druh & 0x7F) {
    case druh_zdroje::StareTextoveZaznamy: return std::string("starší textové záznamy LHP160"_cz);
    case druh_zdroje::StaryParadox: return std::string("starší rozložení tabulek Paradox Pim97"_cz);
    case druh_zdroje::StandardBezPor: return std::string("výměnný standard IS 97"_cz);
    case druh_zdroje::StandardSPor: return std::string("výměnný standard IS 98"_cz);
    case druh_zdroje::Standard2000: return std::string("výměnný standard 2000"_cz);
    case druh_zdroje::OracleLHP: return std::string("databáze LHP Oracle"_cz);
    case druh_zdroje::OracleZUR: return std::string("databáze ZUR Oracle"_cz);
    default: return {};
    }
}

// Places that cannot be written are said once, at start, in one message, and not again at close: data that cannot
// be written are opened for reading (the caption says so, nobody is entered in their sharing file, nothing asks to
// save them); a program folder that cannot be written keeps its settings as they are. Data of a kind the program
// only reads are said the same way. Tests cannot take the right to write from root, so the folders are judged by
// the folder write test and by the settings write that the folder choice tried.
void ohlasMistaJenProCteni(TMainForm& form, const TLesniCelek& unit)
{
    std::vector<std::string> lines;
    std::string duvod;
    const std::string druh = nazevDruhuJenProCteni(unit.VlastniDruhZdroje());
    if (!druh.empty()) {
        // Whether its folder can be written does not matter: this kind is never written.
        lines.push_back(std::string("Data \""_cz) + unit.adresarObecnychDatLHP + "\" (" + druh +
                        std::string(") program umí jen číst: data jsou otevřena jen pro čtení, změny se neuloží."_cz));
        duvod = std::string("data ("_cz) + druh + std::string(") program umí jen číst."_cz);
    } else if (!mat1::IsFolderWritable(unit.adresarObecnychDatLHP + "\\")) {
        lines.push_back(std::string("Do adresáře dat \""_cz) + unit.adresarObecnychDatLHP +
                        std::string("\" nelze zapisovat: data jsou otevřena jen pro čtení, změny se neuloží."_cz));
        duvod = std::string("do adresáře dat \""_cz) + unit.adresarObecnychDatLHP + std::string("\" nelze zapisovat."_cz);
    }
    const std::string program = paths::programDir();
    const bool programJenProCteni = !mat1::IsFolderWritable(program + "\\");
    if (programJenProCteni) {
        lines.push_back(std::string("Do adresáře programu \""_cz) + program +
                        std::string("\" nelze zapisovat: nastavení programu (kel.ini) se neuloží."_cz));
    } else if (!unit.ChybaZapisuNastaveni.empty()) {
        lines.push_back(unit.ChybaZapisuNastaveni + std::string(": nastavení programu se neuloží."_cz));
    }
    form.setDataJenProCteni(!duvod.empty(), duvod);
    form.setNastaveniJenProCteni(programJenProCteni || !unit.ChybaZapisuNastaveni.empty());
    if (lines.empty()) return;
    std::string text = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) text += "\n" + lines[i];
    notifier().showMessage(MessageKind::Warning, text);
}

// The unit in the object model, which owns it.
TLesniCelek* newUnit()
{
    auto* unit = new TLesniCelek();
    if (WCSWorld && WCSWorld->ObjectModel()) WCSWorld->ObjectModel()->NextElement(unit);
    return unit;
}

// The program's cursor rules; a data set that brings rules of its own replaces them.
void nactiPravidlaKurzoru(const std::string& folder)
{
    EKursor::NactiPohybKurzoru(folder + "\\PohKurz.qel");
}

void nahradPravidlaKurzoru(const std::string& rurFolder)
{
    if (rurFolder.empty() || !paths::resolve(rurFolder + "\\PohKurz.qel")) return;
    if (TElement* rules = EKursor::RuleSet()) WCSWorld->ObjectModel()->FreeElement(rules);
    nactiPravidlaKurzoru(rurFolder);
}

// The start actions run like any action of a control: a fault in one is reported and the start goes on.
void provedAkceNaPocatku()
{
    try {
        EKursor::ProvedAkcePoExitu(EKursor::kStartKey);
    } catch (const EFrameworkError& e) {
        notifier().showMessage(MessageKind::Error, e.message());
    }
}

// The current-layout tables brought up to date, in this order; each upgrade adds only what a table lacks, so
// those the module's creation already ran cost only their checks.
void upravTabulky(datasources::TOvr98& module)
{
    module.PridejSloupceBarev();
    module.PridejStareOzn();
    module.PridejCIL_HS();
    module.PridejStanovisteAOchrPrir();
    module.PridejTBH();
}

// The national-park edition's window is 40 pixels higher; its contents keep their places and sizes.
void vyssiOknoProNarodniPark(TMainForm& form)
{
    const bool scale = form.scaleOnResize();
    form.setScaleOnResize(false);
    form.resize(form.width(), form.height() + 40);
    QCoreApplication::sendPostedEvents(&form, QEvent::Resize);
    form.setScaleOnResize(scale);
    QWidget* panel = form.Panel1();
    panel->resize(panel->width(), panel->height() + 40);
}

// A code-list combo filled by the start. A table that cannot be read leaves it empty with one message naming the
// table (the value-list fill shows its own).
void naplnCombo(TMainForm& form, const char* name, const std::string& path, const char* text, const char* key = nullptr)
{
    auto* combo = qobject_cast<TComboBoxMuj*>(form.control(name));
    if (!combo) return;
    if (key) {
        combo->NactiZTabulkyIJinySloupec(path, text, key);
        return;
    }
    try {
        combo->NactiZTabulky(path, text);
    } catch (const std::exception& e) {
        combo->clear();
        notifier().showMessage(MessageKind::Error, e.what());
    }
}

// The combos whose tables depend on the data set: the program's protected-status list, the RUR folder's owners,
// forest managers and management sets (only where the kind has a RUR folder), and the SLP edition's technology
// types.
void naplnComboDatSady(TMainForm& form, TLesniCelek& unit, const datasources::TOvr98* module)
{
    const std::string program = paths::programDir();
    const std::string rur = unit.GetRURNazev();
    naplnCombo(form, "CobZVL_STATUT",
               program + (module && module->CiselnikZvlStBezOchrPrir ? "\\ciselnik\\ZVL_STBzOchr.DB"
                                                                     : "\\ciselnik\\ZVL_STAT.DB"),
               "POPIS", "KOD");
    if (!rur.empty()) {
        naplnCombo(form, "CobMAJ_KOD", rur + "\\MAJETKY.DB", "MAJ_NAZ", "MAJ_KOD");
        naplnCombo(form, "CobOLH", rur + "\\OLH.DB", "POPIS", "KOD");
        naplnCombo(form, "CobHS", rur + "\\Tab_HS.DB", "CISLO_HS");
    }
    if (unit.GetLHC()->VerzeProSLPSedlin) {
        if (auto* combo = qobject_cast<TComboBoxMuj*>(form.control("CobTER_TYP"))) combo->SetZpPrevodu(3);
        naplnCombo(form, "CobTER_TYP", program + "\\ciselnik\\TechnTyp.DB", "POPIS", "Kod");
    }
}

// The cadastre lists follow the code's length: six-digit codes come with the program, longer ones with the RUR
// folder.
void naplnComboKatastru(TMainForm& form, TLesniCelek& unit)
{
    TPorostniSkupina* psk = unit.GetLHC()->PorostniSkupinaKdyzJe();
    if (!psk) return;
    const std::string program = paths::programDir();
    if (psk->GetKU_KOD() <= 1000000) {
        naplnCombo(form, "CobKU_KOD", program + "\\ciselnik\\KU6.DB", "POPIS", "KOD");
        naplnCombo(form, "CobLES_URAD", program + "\\ciselnik\\ORP.DB", "POPIS");
    } else if (!unit.GetRURNazev().empty()) {
        naplnCombo(form, "CobKU_KOD", unit.GetRURNazev() + "\\KATASTRY.DB", "POPIS", "KOD");
        naplnCombo(form, "CobLES_URAD", program + "\\ciselnik\\Cis_LDU.DB", "POPIS");
    }
}

// Ends a start that has opened nothing: the window closes without its close handling; unless the user chose to end
// (declined the login), the program's exit code tells a failure. A user already entered in
// the sharing file leaves the data free again, so that the next start does not report a login that never was.
void ukonci(TMainForm& form, TLesniCelek*& unit, bool& prihlasen, bool failure = true)
{
    form.setCloseHandling(false);
    startFailed() = failure;
    if (prihlasen) {
        try {
            IniFile(unit->adresarObecnychDatLHP + "\\Sdileni.ini").writeString("Sdileno", "Prihlasen", "NENI");
        } catch (const EFrameworkError& e) {
            notifier().showMessage(MessageKind::Error, e.message());
        } catch (const std::exception& e) {
            notifier().showMessage(MessageKind::Error, std::string("Sdílení dat nelze uvolnit: "_cz) + e.what());
        }
        prihlasen = false;
    }
    if (unit) {
        if (form.unit() == unit) form.setUnit(nullptr);
        destroy(std::exchange(unit, nullptr));
    }
    closeWithout(form);
}

// Steps 1 to 25; false when the start ended early and closed the window. `unit` and `prihlasen` tell the caller
// what to undo when a step fails.
bool otevri(TMainForm& form, TLesniCelek*& unit, bool& prihlasen)
{
    // What the table engine reports while it opens the data (a write another run left half done, finished or
    // undone before anything is read) is kept in the protocol window.
    const auto protokol = [](const std::string& text) {
        if (auto* tool = WCSWorld ? as<TOldMainTool>(WCSWorld->MainTool()) : nullptr) tool->WriteProtocolLine(text);
    };
    tables::TableSession::setDefaultNoticeSink(protokol);
    // So is what a load reports about many of its rows, as one list.
    datasources::setProtokolNacteni(protokol);
    form.NactiPrepinace();
    unit = newUnit();
    nactiPravidlaKurzoru(paths::programDir());
    unit->NastavZdrojDat();
    if (unit->adresarObecnychDatLHP.empty()) {
        notifier().showMessage(MessageKind::Error, bezDat(programFolderChoice().chosen()));
        ukonci(form, unit, prihlasen);
        return false;
    }
    unit->OverDruhZdroje();
    unit->AdresarDatZadan = programFolderChoice().dataZPrikazoveRadky();
    ohlasMistaJenProCteni(form, *unit);
    if (!form.DataJenProCteni() && !prihlaseni(form, *unit)) {
        ukonci(form, unit, prihlasen, false);
        return false;
    }
    prihlasen = form.Switches().KontrolaSdileni() && !form.DataJenProCteni();
    unit->BezBarev = false;
    // Each kind opens only the module it reads through: the current layout its data module (brought up to date),
    // the older layout its own; the text kinds none, and with it no RUR folder.
    const TDruhZdroje druh = unit->VlastniDruhZdroje() & 0x7F;
    datasources::TOvr98* module = nullptr;
    if (druh == druh_zdroje::Paradox98) {
        module = &unit->Ovr98();
        // A data module that could not be made (a code list of the program missing) has said why; nothing of the
        // unit can be read without it.
        if (!module->ChybaVytvoreni().empty()) {
            ukonci(form, unit, prihlasen);
            return false;
        }
        upravTabulky(*module);
        if (module->VerzeProZeverirAvar) vyssiOknoProNarodniPark(form);
    } else if (druh == druh_zdroje::StaryParadox) {
        const datasources::TOvr& older = unit->Ovr();
        if (!older.ChybaVytvoreni().empty()) {
            ukonci(form, unit, prihlasen);
            return false;
        }
    }
    unit->ObnovSeznamOddeleni();
    // Only the writable Paradox layout lists its compartments before the first load; the read-only kinds fill
    // their list when the first load indexes their files.
    if (druh == druh_zdroje::Paradox98 && unit->SeznamOddeleni().Lines.empty()) {
        // Data without a compartment get their first one, stored at once.
        form.setUnit(unit);
        form.PridejOddeleni();
        unit->ObnovSeznamOddeleni();
    }
    const std::string rur = unit->GetRURNazev();
    nahradPravidlaKurzoru(rur);
    if (!rur.empty()) {
        if (auto* ciselNebix = as<codelists::TCiselNebix>(unit->CiselNebix())) ciselNebix->LoadRurTables(rur, true);
        unit->PoznNmdDto().LoadFromFolder(rur);
    }
    if (auto* ciselNebix = as<codelists::TCiselNebix>(unit->CiselNebix()); ciselNebix && module) {
        datasources::NactiCiselNebix_DB98(*ciselNebix, *module);
    }
    unit->NactiHlavickuLHC();
    if (module && unit->GetLHC()->VerzeProDubrin) module->PridejFACE();
    if (module && module->VerzeProZeverirAvar) module->PridejPrirStan();
    naplnComboDatSady(form, *unit, module);
    // The compartment of the last run when the data still hold it, else the unit from its start (its header and
    // first compartment). The text kinds keep no position.
    const LastPosition position = rur.empty() ? LastPosition{} : LastPosition::read(rur, unit->adresarObecnychDatLHP);
    const bool found = !rur.empty() && unit->PrepniOddeleni(mat1::DigitsToInt(position.Oddeleni)) != nullptr;
    if (!found) unit->NactiCelek();
    unit->GetLHC()->OddeleniMN()->NastavNaPrvniRekurz();
    if (TOddeleni* odd = unit->GetLHC()->OddeleniKdyzJe()) odd->NastavBarvyDleZpZad();
    provedAkceNaPocatku();
    if (found) {
        form.setUnit(unit);
        form.NavratNaPosledniPozici(position);
    }
    naplnComboKatastru(form, *unit);
    form.setUnit(unit);
    form.setCloseHandling(true);
    form.ZobrazAktualni();
    form.Edit1()->setText(qt::toQString("První zobrazení"_cz));
    return true;
}

// No failure of a step reaches the event loop: it ends the start like data that cannot be opened.
void runStart(TMainForm& form)
{
    if (form.unit()) return;
    TLesniCelek* unit = nullptr;
    bool prihlasen = false;
    try {
        if (!otevri(form, unit, prihlasen)) return;
    } catch (const datasources::VolbaDatZrusena&) {
        // The older module has said that its folder was not chosen.
        ukonci(form, unit, prihlasen);
        return;
    } catch (const EFrameworkError& e) {
        notifier().showMessage(MessageKind::Error, e.message());
        ukonci(form, unit, prihlasen);
        return;
    } catch (const std::exception& e) {
        notifier().showMessage(MessageKind::Error, std::string("Při otevírání dat nastala chyba: "_cz) + e.what());
        ukonci(form, unit, prihlasen);
        return;
    }

    if (auto grab = optionValue("--grab")) {
        form.grab().save(QString::fromLocal8Bit(*grab), "PNG");
        form.close();
    }
}

} // namespace

void installMainWindowStart()
{
    programFolderChoice().reset();
    startFailed() = false;
    datasources::setVyhledaniSouboru(&programFolderChoice());
    datasources::setKontrolaNacitanychPloch(&datasources::kontrolaPlochOkno());
    TMainForm::setStartSequence(runStart);
}

bool mainWindowStartFailed() { return startFailed(); }

} // namespace lhp
