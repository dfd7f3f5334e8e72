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
#include <vector>

#include "codelists/mat1.h"
#include "datasources/Ovr98.h"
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
            model.ZmenAdresar(folder);
            model.Vybrat(folder);
            return;
        }
        const datasources::PozadavekVyhledani& request = model.Pozadavek();
        const QString chosen = QFileDialog::getExistingDirectory(
            QApplication::activeWindow(), qt::toQString(request.Titulek), qt::toQString(request.Start));
        if (chosen.isEmpty()) {
            model.Opustit();
        } else {
            const std::string folder = normalisedFolder(chosen);
            model.ZmenAdresar(folder);
            model.Vybrat(folder);
        }
    }
    // A new program run answers --data again.
    void reset() { dataAnswered_ = false; }

private:
    bool dataAnswered_ = false;
};

ProgramFolderChoice& programFolderChoice()
{
    static ProgramFolderChoice choice;
    return choice;
}

// Closes the window without the close handling (nothing of the unit is written).
void closeWithout(TMainForm& form) { form.close(); }

// The sharing check: another user's entry asks whether to log in all the same; the user's entry is written.
bool prihlaseni(TMainForm& form, TLesniCelek& unit)
{
    if (!form.Switches().KontrolaSdileni()) return true;
    const std::string file = unit.adresarObecnychDatLHP + "\\Sdileni.ini";
    const std::string entry = IniFile(file).readString("Sdileno", "Prihlasen", "NENI");
    if (entry != "NENI") {
        QuestionForm q;
        q.Caption = "Dotaz přihlášení"_cz;
        q.Label1 = "Na datech už je přihlášen uživatel:"_cz;
        q.Label2 = entry;
        q.Label3 = "Chceš se přesto přihlásit?"_cz;
        q.CaptionNe = "ukončit"_cz;
        q.FocusAno = true;
        const bool login = notifier().askForm(q).Odpoved;
        messagePump().processPending();
        if (!login) return false;
    }
    IniFile(file).writeString("Sdileno", "Prihlasen", sharingEntry(currentClock().now(), form.Switches().JmenoProSdileni));
    return true;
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

void runStart(TMainForm& form)
{
    if (form.unit()) return;
    form.NactiPrepinace();
    TLesniCelek* unit = newUnit();
    nactiPravidlaKurzoru(paths::programDir());
    try {
        unit->NastavZdrojDat();
        if (unit->adresarObecnychDatLHP.empty()) {
            notifier().showMessage(MessageKind::Error, "V adresáři \"\" nejsou data LHP"_cz);
            destroy(unit);
            closeWithout(form);
            return;
        }
        unit->OverDruhZdroje();
        if (!prihlaseni(form, *unit)) {
            destroy(unit);
            closeWithout(form);
            return;
        }
        unit->BezBarev = false;
        // A data module that could not be made (a code list of the program missing) has said why; nothing of
        // the unit can be read without it.
        if (!unit->Ovr98().ChybaVytvoreni().empty()) {
            destroy(unit);
            closeWithout(form);
            return;
        }
        unit->NactiHlavickuLHC();
        const std::vector<std::string>& list = unit->SeznamOddeleni().Lines;
        if (list.empty()) {
            notifier().showMessage(
                MessageKind::Error,
                "Data neobsahují žádné oddělení; založení prvního oddělení zatím není k dispozici."_cz);
            destroy(unit);
            closeWithout(form);
            return;
        }
        nahradPravidlaKurzoru(unit->GetRURNazev());
        // The position of the last run, else the unit from its start.
        const LastPosition position = LastPosition::read(unit->GetRURNazev(), unit->adresarObecnychDatLHP);
        const int last = mat1::DigitsToInt(position.Oddeleni);
        const bool found = last != 0 && unit->PrepniOddeleni(last);
        if (found || unit->PrepniOddeleni(mat1::DigitsToInt(list.front())))
            unit->GetLHC()->OddeleniMN()->NastavNaPrvniRekurz();
        provedAkceNaPocatku();
        if (found) {
            form.setUnit(unit);
            form.NavratNaPosledniPozici(position);
        }
    } catch (const EFrameworkError& e) {
        notifier().showMessage(MessageKind::Error, e.message());
        destroy(unit);
        closeWithout(form);
        return;
    }
    form.setUnit(unit);
    form.setCloseHandling(true);
    form.ZobrazAktualni();
    form.Edit1()->setText(qt::toQString("První zobrazení"_cz));

    if (auto grab = optionValue("--grab")) {
        form.grab().save(QString::fromLocal8Bit(*grab), "PNG");
        form.close();
    }
}

} // namespace

void installMainWindowStart()
{
    programFolderChoice().reset();
    datasources::setVyhledaniSouboru(&programFolderChoice());
    TMainForm::setStartSequence(runStart);
}

} // namespace lhp
