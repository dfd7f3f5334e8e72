#include "app/Program.h"

#include "MainWindowStart.h"

#include <QApplication>
#include <QPointer>

#include <memory>

#include "codelists_model/Context.h"
#include "codelists_model/Register.h"
#include "codelists_model/editors/SPKatPor.h"
#include "ui/OchranaPrirody.h"
#include "datasources/Ovr98.h"
#include "datasources_gui/Utabulka.h"
#include "datasources_picker/Sp_vyhso.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "framework/E_Class.h"
#include "framework/MainTool.h"
#include "framework/Services.h"
#include "framework/World.h"
#include "framework_gui/ProgressForms.h"
#include "framework_gui/QtGraphics.h"
#include "framework_gui/QtPrinters.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/pump.h"
#include "platform_qt/application.h"
#include "platform_qt/window_placement.h"
#include "scripting/CommandLine.h"
#include "ui/Registration.h"
#include "ui_gui/MainForm.h"
#include "ui_gui/UiNotifier.h"
#include "datasources_oracle/ServeroveDatabaze.h"
#include "datasources_oracle_gui/OracleOkna.h"
#include "sql/Sql.h"

namespace lhp {

namespace {
QPointer<TMainForm>& mainForm()
{
    static QPointer<TMainForm> form;
    return form;
}

struct ProgramCodeLists {
    codelists::CodeListContext context;
    codelists::ScopedCodeListContext use {context};
};

std::unique_ptr<ProgramCodeLists>& programCodeLists()
{
    static std::unique_ptr<ProgramCodeLists> codeLists;
    return codeLists;
}
} // namespace

void registerProgramClasses()
{
    registerFrameworkClasses();
    registerForestBaseClasses();
    // The other subsystems append their registration functions here, in their documented order.
    codelists::registerCodeListClasses();
    registerForestClasses();
    datasources::registerDataSourceClasses();
    registerScriptingClasses();
    registerUiClasses();
}

QMainWindow* programMainForm() { return mainForm().data(); }

int runProgram(int argc, char** argv, Services& services)
{
    // The editors' folders belong to one run: a second run in the same process (tests) starts without them.
    struct ClearEditorPaths {
        ~ClearEditorPaths()
        {
            codelists::SPKatPor::ClearEditorPaths();
            CestaSCHUOchrPrir().clear();
        }
    } clearEditorPaths;
    registerProgramClasses();
    installDesignFonts();
    qt::installCzechQtTexts();
    qt::installWindowPlacement();

    std::unique_ptr<ScopedNotifier> useNotifier;
    if (services.notifier) useNotifier = std::make_unique<ScopedNotifier>(*services.notifier);
    std::unique_ptr<ScopedMessagePump> usePump;
    if (services.pump) usePump = std::make_unique<ScopedMessagePump>(*services.pump);

    // The code lists' shared state and the volume tables exist before the main tool; without every volume table
    // the program does not start. The state outlives this call: tables of the world's elements use its session
    // until the world ends, and only the next run replaces it.
    programCodeLists().reset();
    programCodeLists() = std::make_unique<ProgramCodeLists>();
    codelists::CodeListContext& codeLists = programCodeLists()->context;
    // The one table session of the code lists and the data module: what its tables cannot throw (a row dropped
    // when its cursor is freed, a table reloaded after another program changed it) is still the user's to know.
    codeLists.session().setErrorSink([](const std::string& text) { notifier().showMessage(MessageKind::Error, text); });
    codeLists.session().setNoticeSink(
        [](const std::string& text) { notifier().showMessage(MessageKind::Information, text); });
    // Database aliases live in kel.ini beside the program: the desktop engine's folders and the server databases.
    const std::string kel = paths::programDir() + "\\kel.ini";
    codeLists.session().setAliasSettings(kel, "ALIASES");
    sql::setAliasSettings(kel, "ALIASES");
    datasources::setServeroveZdroje(&oracle::serveroveDatabaze());
    oracle::setOracleDialogy(&oracle_gui::qtOracleDialogy());
    try {
        codeLists.ult().LoadTables(paths::programDir() + "/ObjULT");
    } catch (const EFrameworkError& e) {
        notifier().showMessage(MessageKind::Error, e.message());
        return 1;
    }
    codeLists.mzd().markLoadedEmpty();
    // A code table the data module has just created is shown for the user to fill.
    datasources::installVyplnTabulku(&datasources::UkazTabulku);

    TOldMainTool::CommandLine().assign(argv, argv + argc);
    installMainWindowStart();
    // Closing the main window ends the program even while the protocol or a progress window is open.
    QApplication::setQuitOnLastWindowClosed(false);

    if (services.windows && !services.windows->mainFormFactory) {
        services.windows->mainFormFactory = [](TOldMainTool& tool) {
            auto* form = new TMainForm();
            form->setAttribute(Qt::WA_DeleteOnClose);
            form->MainTool = &tool;
            form->MainToolFlag = false;
            mainForm() = form;
            if (auto* app = as<InMemoryApplication>(&applicationFacade())) app->setMainForm(form);
            QObject::connect(form, &TMainForm::closed,
                             [] { QCoreApplication::exit(mainWindowStartFailed() ? 1 : 0); });
        };
    }

    FrameworkServices framework;
    framework.windows = services.windows;
    framework.pluginLoader = services.pluginLoader;
    framework.cursorLoader = services.cursorLoader;
    framework.processLauncher = services.processLauncher;
    static QtGraphics qtGraphics;  // the program's bitmaps unless the caller brings its own
    framework.graphics = services.graphics ? services.graphics : &qtGraphics;
    static QtPrinterBackend qtPrinters;  // every printer Qt knows, and PDF files
    framework.printers = &qtPrinters;
    framework.quit = [](int code) { QCoreApplication::exit(code); };
    ScopedFrameworkServices useFramework(framework);

    new TMainTool(TOldMainTool::CreateWorld {});  // the world's main tool for the whole run
    auto* tool = as<TOldMainTool>(WCSWorld->MainTool());
    tool->Execute();
    if (tool->StartFailed()) {
        delete mainForm().data();
        return 1;
    }
    // Showing the window runs its start first; a start that closed the window has ended the run before any message
    // loop.
    if (TMainForm* form = mainForm()) form->show();
    if (TMainForm* form = mainForm(); !form || form->isClosed()) {
        const int code = mainWindowStartFailed() ? 1 : 0;
        delete form;
        return code;
    }
    if (services.started) services.started();
    const int code = QApplication::exec();
    delete mainForm().data();
    return code;
}

} // namespace lhp
