#include "MainWindowStart.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "codelists/mat1.h"
#include "datasources/Dtbles98.h"
#include "datasources/LhcHeader.h"
#include "datasources/Ovr98.h"
#include "forest/LesniPrvky.h"
#include "framework/MainTool.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"
#include "tables/cursor.h"
#include "ui_gui/MainForm.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// The value following `option` on the program's command line.
std::optional<std::string> optionValue(std::string_view option)
{
    const std::vector<std::string>& args = TOldMainTool::CommandLine();
    for (std::size_t i = 1; i + 1 < args.size(); ++i)
        if (args[i] == option) return args[i + 1];
    return std::nullopt;
}

// The loaded unit until the unit class with its data-source dispatch takes over: the current-layout module,
// the LHC with the one compartment in memory.
class Ovr98WindowUnit : public MainWindowUnit {
public:
    explicit Ovr98WindowUnit(std::string folder) : folder_(std::move(folder)), module_(2) {}
    ~Ovr98WindowUnit() override
    {
        if (lhc_) destroy(lhc_);
    }

    bool open()
    {
        module_.FormCreate();
        if (!module_.ChybaVytvoreni().empty()) return false;
        lhc_ = new TLHC();
        module_["TB_LHC"].cursor().first();
        datasources::NactiLHC_DB98(*lhc_, module_);
        lhc_->VerzeProSLPSedlin = module_.VerzeProSLPSedlin;
        lhc_->VerzeProDubrin = module_.VerzeProDUBRIN;
        lhc_->VerzeProTarbin = module_.VerzeProTarbinPark;
        return true;
    }

    TLHC* LHC() override { return lhc_; }
    std::string adresarObecnychDatLHP() const override { return folder_; }
    std::string RURNazev() const override { return module_.AdresarRUR(); }
    std::vector<std::string> SeznamOddeleni() const override
    {
        std::vector<std::string> list;
        tables::Cursor& c = module_["TB_ODD"].cursor();
        for (c.first(); !c.eof(); c.next())
            list.push_back(mat1::PadLeft(std::to_string(c.fieldByName("ODD").asInteger()), 3, ' '));
        return list;
    }
    TOddeleni* NactiOddeleni(int number) override
    {
        return datasources::NactiOddeleni_DB98(std::to_string(number), module_);
    }

private:
    std::string folder_;
    mutable datasources::TOvr98 module_;
    TLHC* lhc_ = nullptr;
};

std::unique_ptr<Ovr98WindowUnit>& windowUnit()
{
    static std::unique_ptr<Ovr98WindowUnit> unit;
    return unit;
}

// The unit's first compartment current, with the first element of every level below it.
bool openFirstCompartment(Ovr98WindowUnit& unit)
{
    const std::vector<std::string> list = unit.SeznamOddeleni();
    if (list.empty()) return false;
    if (TOddeleni* odd = unit.NactiOddeleni(mat1::DigitsToInt(list.front()))) {
        unit.LHC()->OddeleniMN()->NextElement(odd);
        unit.LHC()->OddeleniMN()->NastavNaPrvniRekurz();
    }
    return true;
}

// Closes the window without the close handling (nothing of the unit is written).
void closeWithout(TMainForm& form) { form.close(); }

void runStart(TMainForm& form)
{
    std::string folder;
    if (auto data = optionValue("--data")) {
        folder = paths::fromNative(std::filesystem::path(
            QDir::cleanPath(QFileInfo(QString::fromLocal8Bit(*data)).absoluteFilePath()).toStdString()));
    } else {
        const QString chosen = QFileDialog::getExistingDirectory(&form, qt::toQString("Výběr dat LHP"_cz),
                                                                 qt::toQString(paths::programDir()));
        folder = chosen.isEmpty() ? std::string()
                                 : paths::fromNative(std::filesystem::path(QDir::cleanPath(chosen).toStdString()));
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty() || !paths::resolve(folder + "/ODDELENI.DB")) {
        notifier().showMessage(MessageKind::Error, "V adresáři \"\" nejsou data LHP"_cz);
        closeWithout(form);
        return;
    }
    {
        IniFile kel(paths::programDir() + "\\kel.ini");
        kel.writeString("DATABASE", "DATA", "PATH=" + folder);
    }
    auto unit = std::make_unique<Ovr98WindowUnit>(folder);
    try {
        if (!unit->open()) {
            closeWithout(form);
            return;
        }
        if (!openFirstCompartment(*unit)) {
            notifier().showMessage(
                MessageKind::Error,
                "Data neobsahují žádné oddělení; založení prvního oddělení zatím není k dispozici."_cz);
            closeWithout(form);
            return;
        }
    } catch (const EFrameworkError& e) {
        notifier().showMessage(MessageKind::Error, e.message());
        closeWithout(form);
        return;
    }
    windowUnit() = std::move(unit);
    form.setUnit(windowUnit().get());
    form.ZobrazAktualni();
    form.Edit1()->setText(qt::toQString("První zobrazení"_cz));

    if (auto grab = optionValue("--grab")) {
        form.grab().save(QString::fromStdString(*grab), "PNG");
        form.close();
    }
}

} // namespace

void installMainWindowStart() { TMainForm::setStartSequence(runStart); }

void releaseMainWindowUnit() { windowUnit().reset(); }

} // namespace lhp
