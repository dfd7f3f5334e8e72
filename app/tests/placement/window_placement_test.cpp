// Where the program's windows open, on two offscreen screens side by side (1366x768, and 1024x768 to its right; see
// screens.json): with the main window on either, every window the planner opens from it lies wholly inside the free
// area of that screen, and every question and box stands centred over the window that raised it. The start of each
// kind of data the program only reads says so before the main window appears.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../demo_unit.h"
#include "app_testsupport/program_harness.h"
#include "codelists_model/CiselNebix.h"
#include "dataset_generator.h"
#include "datasources_unit/LesniCelek.h"
#include "framework/MainTool.h"
#include "framework/TextDevices.h"
#include "framework/World.h"
#include "framework_gui/ExplorerWindow.h"
#include "framework_gui/PropertyWindow.h"
#include "framework_gui/StdtxtForm.h"
#include "modal_driver.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"
#include "scripting_gui/CommandLineDlg.h"
#include "scripting_gui/WatchForm.h"
#include "testsupport/temp_dir.h"
#include "text_sources.h"
#include "ui/CiselnikyRur.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/DBGrid.h"
#include "ui_gui/Dialogs.h"
#include "ui_gui/MainForm.h"
#include "ui_gui/UiNotifier.h"

using namespace lhp::literals;

namespace lhp::test {
namespace {

// Every message box (and folder dialog) that opens is read and closed: its text, where it stood, and whether the
// main window was on the screen then.
class BoxWatch {
public:
    struct Box {
        std::string text;
        QRect frame;
        bool mainShown = false;
    };
    BoxWatch()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                QMainWindow* main = programMainForm();
                boxes.push_back({qt::fromQString(box->text()), box->frameGeometry(), main && main->isVisible()});
                box->buttons().front()->click();
            } else if (auto* folder = qobject_cast<QFileDialog*>(modal)) {
                ++folderDialogs;
                folder->reject();
            }
        });
        timer_.start(10);
    }
    std::vector<Box> boxes;
    int folderDialogs = 0;

private:
    QTimer timer_;
};

std::string utf8(const std::string& cp1250) { return qt::toQString(cp1250).toStdString(); }

// How far the middle of `w` stands from the middle of `over`.
int offCentre(const QWidget& w, const QWidget& over)
{
    return (w.frameGeometry().center() - over.frameGeometry().center()).manhattanLength();
}

// The newest visible top-level window of class T.
template <class T> T* shownWindow()
{
    T* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) found = t;
    return found;
}

class window_placement : public ::testing::Test, public ProgramHarness {
protected:
    TempDir dir;
    UiNotifier notes;  // the program's own boxes and forms: they open as windows
    std::filesystem::path data;

    // One window as it opened: what, where, over which window.
    struct Opened {
        std::string what;
        int screen = -1;
        QRect frame;
        bool inside = false;
    };
    std::vector<Opened> table;

    void SetUp() override
    {
        makeProgramFolder(dir.path(), LHP_RULE_SCRIPT);
        useNotifier(notes);
        windows.scriptDialogFactory = [](TElement* element) { openScriptDialog(element); };
        windows.watchWindowFactory = [] { return createWatchForm(); };
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the test runs on the two screens of screens.json";
    }
    void TearDown() override
    {
        endRun();
        pump.setHook(nullptr);
        paths::resetSettings();
    }
    int run(std::function<void()> steps)
    {
        if (WCSWorld) delete WCSWorld;
        ScopedNotifier use(notes);
        return runOn(data, std::move(steps));
    }

    // Records a window as it opened: it lies wholly inside the free area of `screen` (-1: of the screen it is on),
    // and, when it is a question or a box, centred over `over`.
    void opened(const std::string& what, QWidget& w, int screen, const QWidget* over = nullptr)
    {
        SCOPED_TRACE(what);
        QApplication::processEvents();
        QScreen* expected = screen >= 0 ? QGuiApplication::screens().at(screen)
                                        : QGuiApplication::screenAt(w.frameGeometry().center());
        ASSERT_NE(expected, nullptr) << what << " on no screen";
        const bool inside = expected->availableGeometry().contains(w.frameGeometry());
        EXPECT_TRUE(inside) << what << " at " << w.frameGeometry().x() << "," << w.frameGeometry().y() << " "
                            << w.frameGeometry().width() << "x" << w.frameGeometry().height();
        if (over) {
            EXPECT_LE(offCentre(w, *over), 2) << what << " not over its window";
        }
        const int on = static_cast<int>(QGuiApplication::screens().indexOf(expected));
        table.push_back({what, on, w.frameGeometry(), inside});
    }

    // Opens a modal window by `open`, records it and closes it (`inside` acts on it first).
    void modal(const std::string& what, int screen, const std::function<void()>& open,
               const std::function<void(QDialog*)>& inside = {})
    {
        bool shown = false;
        whenModal<QDialog>([&](QDialog* dialog) {
            shown = true;
            opened(what, *dialog, screen);
            if (inside) inside(dialog);
            dialog->reject();
        });
        open();
        if (!shown) closeEveryModal();
        EXPECT_TRUE(shown) << what;
    }

    // Answers the question form that `ask` raises with "Ne", recording it centred over `over`.
    void question(const std::string& what, int screen, const QWidget& over, const std::function<void()>& ask)
    {
        std::string caption;
        whenModal<TdotazF1>([&](TdotazF1* form) {
            caption = qt::fromQString(form->windowTitle());
            opened(what, *form, screen, &over);
            form->CancelBtn->click();
        });
        ask();
        EXPECT_FALSE(caption.empty()) << what << ": no question";
    }

    static std::vector<std::string> protocolLines()
    {
        auto* tool = as<TOldMainTool>(WCSWorld->MainTool());
        TMemoFormDevice* device = tool ? tool->GetProtocol() : nullptr;
        auto* form = device ? dynamic_cast<TStdtxtForm*>(device->Viewer()) : nullptr;
        std::vector<std::string> lines;
        if (form)
            for (const std::string& line : form->lines())
                if (line.find_first_not_of(' ') != std::string::npos) lines.push_back(line);
        return lines;
    }
};

TEST_F(window_placement, EveryWindowOpensInsideTheScreenOfItsWindowAndEveryQuestionOverIt)
{
    makeDemoUnit(dir.path() / "own");
    data = dir.path() / "own" / "ZDROJ";
    std::vector<std::string> protocol;
    std::string propertiesTitle;
    std::vector<BoxWatch::Box> propertyBoxes, button6Boxes;
    EXPECT_EQ(run([&] {
        TMainForm* form = mainForm();
        ASSERT_NE(form, nullptr);
        notes.setParentWindow(form);
        auto click = [form](const char* button) {
            return [form, button] { QTest::mouseClick(form->control(button), Qt::LeftButton); };
        };
        for (int s = 0; s < 2; ++s) {
            SCOPED_TRACE(s);
            const QRect screen = QGuiApplication::screens().at(s)->availableGeometry();
            // The design's place of the main window, on this screen.
            form->move(screen.topLeft() + QPoint(150, 64));
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
            opened("hlavni okno", *form, s);

            modal("hlavicka", s, click("ButHlavLHC"));
            modal("bezlesi", s, click("ButBezl"));
            modal("co je noveho", s, click("ButCoJeNov"));
            modal("texty skupiny", s, click("ButNMD_DTO"));
            modal("kopie porostu", s, click("ButKopPor"));
            modal("kopie skupiny", s, click("ButKopPSK"));
            modal("ochrana prirody", s, [form] { form->OchranaPrirodySkupiny(); });
            bool asked = false;
            for (std::size_t item = 0; item < ciselnikyrur::kPolozky.size(); ++item) {
                // The first editor with rows also asks whether to delete one: over the editor, not the screen.
                modal("ciselnik " + std::to_string(item), s,
                      [form, item] { form->CisRURPolozka(ciselnikyrur::kPolozky[item]); },
                      [&](QDialog* editor) {
                          TDBGrid* grid = nullptr;
                          for (TDBGrid* g : editor->findChildren<TDBGrid*>())
                              if (!grid && g->isVisible() && g->model() && g->model()->rowCount() > 0) grid = g;
                          if (asked || !grid) return;
                          asked = true;
                          grid->setFocus();
                          question("smazani v ciselniku", s, *editor, [grid] {
                              QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
                          });
                      });
            }
            EXPECT_TRUE(asked) << "no code-list editor with rows";
            // A question of the main window: deleting the whole compartment, answered no.
            question("smazani oddeleni", s, *form, [form] {
                TStringGridMujJednoPole* odd = form->field("StGrm1ODD");
                odd->setFocus();
                QTest::keyClick(odd, Qt::Key_Delete, Qt::ControlModifier);
            });
            // The hidden developer button: two boxes over the window.
            {
                BoxWatch watch;
                qobject_cast<QPushButton*>(form->control("Button6"))->click();
                for (const BoxWatch::Box& box : watch.boxes) {
                    EXPECT_TRUE(screen.contains(box.frame));
                    EXPECT_LE((box.frame.center() - form->frameGeometry().center()).manhattanLength(), 2);
                }
                if (s == 0) button6Boxes = watch.boxes;
            }

            // The explorer from "Nebix-les", its property window of the unit, the QEL editor on it.
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
            QTest::mouseClick(form->control("ButNebix"), Qt::LeftButton);
            drain();
            auto* explorer = shownWindow<ExplorerWindow>();
            ASSERT_NE(explorer, nullptr);
            opened("prohlizec modelu", *explorer, s);
            explorer->TreeView->setCurrentItem(explorer->TreeView->topLevelItem(0));
            {
                BoxWatch watch;
                explorer->findChild<QAction*>("EditProperties")->trigger();
                drain();
                QApplication::processEvents();
                if (s == 0) propertyBoxes = watch.boxes;
            }
            auto* properties = shownWindow<PropertyWindow>();
            ASSERT_NE(properties, nullptr);
            opened("vlastnosti", *properties, s);
            if (s == 0) {
                propertiesTitle = qt::fromQString(properties->windowTitle());
                protocol = protocolLines();
            }
            if (auto* protocolWindow = shownWindow<TStdtxtForm>()) opened("protokol", *protocolWindow, s);
            explorer->activateWindow();
            explorer->findChild<QAction*>("QEL1")->trigger();
            drain();
            auto* editor = shownWindow<TCommandLineDlg>();
            ASSERT_NE(editor, nullptr);
            // The editor opens where its settings put it last (a fresh one at the top left of the first screen).
            opened("editor QEL", *editor, -1);
            for (QWidget* w : std::initializer_list<QWidget*>{editor, properties, explorer}) w->close();
            if (auto* protocolWindow = shownWindow<TStdtxtForm>()) {
                protocolWindow->Modified = false;
                protocolWindow->close();
            }
            drain();
        }
        form->close();
    }),
              0);

    // The property window of the unit: no box, what the data set lacks said once in the protocol with the file
    // it was looked for in, a Czech title.
    EXPECT_EQ(propertiesTitle, "Vlastnosti");
    EXPECT_TRUE(propertyBoxes.empty()) << propertyBoxes.front().text;
    const auto rurIni = paths::resolve(paths::fromNative(dir.path() / "own" / "RUR") + "\\RUR.INI");
    ASSERT_TRUE(rurIni);
    EXPECT_EQ(protocol, std::vector<std::string>{std::string("Chybí soubor \""_cz) + paths::fromNative(*rurIni) +
                                                 std::string("\" nebo v něm sekce "_cz) +
                                                 "\"PolozkyStandardu_ExportDoStandardu\"."});
    // Button6: the current species row with its stock entry, then the name of its entry method.
    ASSERT_EQ(button6Boxes.size(), 2u);
    std::printf("Button6: \"%s\" / \"%s\"\n", utf8(button6Boxes[0].text).c_str(), utf8(button6Boxes[1].text).c_str());

    // The table for the closing note.
    for (const Opened& o : table)
        std::printf("%-22s %s %4d,%-4d %4dx%-4d\n", o.what.c_str(), o.screen == 0 ? "1366x768" : "1024x768",
                    o.frame.x() - (o.screen == 0 ? 0 : 1366), o.frame.y(), o.frame.width(), o.frame.height());
}

// Each kind of data the program only reads says so at its start before the main window appears, over the middle of
// the screen, in one bracket; the window then shows the opened unit.
TEST_F(window_placement, AReadOnlyKindSaysSoBeforeTheMainWindowAppears)
{
    struct Kind {
        const char* name;
        std::function<std::filesystem::path(const std::filesystem::path&)> make;
    };
    auto standard = [](tools::EdiceStandardu edition) {
        return [edition](const std::filesystem::path& root) {
            makeDemoUnit(root);
            return tools::writeStandardFiles(root, edition);
        };
    };
    const Kind kinds[] = {
        {"older layout",
         [](const std::filesystem::path& root) {
             tools::DatasetOptions o;
             o.olderLayout = true;
             tools::makeDataset(root, o);
             codelists::TCiselNebix().SaveRurTables(paths::fromNative(root / "RUR"));
             return root / "ZDROJ";
         }},
        {"IS 97", standard(tools::EdiceStandardu::IS97)},
        {"IS 98", standard(tools::EdiceStandardu::IS98)},
        {"2000", standard(tools::EdiceStandardu::IS2000)},
        {"LHP160",
         [](const std::filesystem::path& root) {
             makeDemoUnit(root);
             return tools::writeTextRecords(root, false);
         }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        data = k.make(dir.path() / k.name);
        std::filesystem::remove(dir.path() / "kel.ini");
        BoxWatch watch;
        bool shownAfter = false;
        std::string title;
        EXPECT_EQ(run([&] {
            shownAfter = mainForm()->isVisible();
            title = qt::fromQString(mainForm()->windowTitle());
            mainForm()->close();
        }),
                  0);
        EXPECT_EQ(watch.folderDialogs, 0);
        ASSERT_EQ(watch.boxes.size(), 1u);
        const BoxWatch::Box& box = watch.boxes.front();
        EXPECT_FALSE(box.mainShown);
        EXPECT_NE(box.text.find("program umí jen číst"_cz), std::string::npos) << box.text;
        EXPECT_EQ(box.text.find("))"), std::string::npos) << box.text;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.contains(box.frame));
        EXPECT_LE((box.frame.center() - screen.center()).manhattanLength(), 2);
        EXPECT_TRUE(shownAfter);
        EXPECT_NE(title, "PIM 2011");
        std::printf("%-12s %s\n", k.name, utf8(box.text).c_str());
    }
}

} // namespace
} // namespace lhp::test
