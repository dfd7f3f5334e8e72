// The kinds of data the program only reads (the older Paradox layout, the exchange standard, the older text
// records), started as a planner starts them: one message saying so and the caption's mark, nothing about tables
// the kind does not use, no question when a compartment is left or the program closed, the save command saying why
// nothing is saved, and no file of the data changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "codelists/mat1.h"
#include "codelists_model/CiselNebix.h"
#include "dataset_generator.h"
#include "modal_driver.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"
#include "program_run.h"
#include "text_sources.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/Hla2000Form.h"
#include "ui_gui/MainForm.h"

using namespace lhp::literals;

namespace lhp::test {
namespace {

struct read_only_kinds : ProgramRun {
    static std::string caption() { return qt::fromQString(mainForm()->windowTitle()); }
    // The header dialog opened and closed; with a name, the header's name changed in it as a planner changes it.
    static void headerDialog(const char* name)
    {
        whenModal<TFHla2000>([name](TFHla2000* d) {
            if (name) {
                auto* f = d->findChild<TStringGridMujJednoPole*>("LHC_NAZ");
                ASSERT_NE(f, nullptr);
                QTest::mouseClick(f, Qt::LeftButton);
                f->selectAll();
                QTest::keyClicks(f, QString::fromLatin1(name));
                QTest::keyClick(f, Qt::Key_Tab);
            }
            d->close();
        });
        QTest::mouseClick(mainForm()->control("ButHlavLHC"), Qt::LeftButton);
    }
    // A compartment number typed over the shown one and left, which renumbers the compartment.
    static void renumber(const std::string& number)
    {
        TStringGridMujJednoPole* f = mainForm()->field("StGrm1ODD");
        // The window is the active one again once the header dialog has gone.
        mainForm()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainForm()));
        f->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(f->hasFocus());
        f->selectAll();
        QTest::keyClicks(f, QString::fromStdString(number));
        QTest::keyClick(f, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // The shown compartment number typed again (its last digit rubbed out and typed anew) and Return.
    static void retype()
    {
        TStringGridMujJednoPole* f = mainForm()->field("StGrm1ODD");
        const QString number = f->text();
        f->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(f, Qt::Key_End);
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, number.right(1));
        QTest::keyClick(f, Qt::Key_Return);
        QApplication::processEvents();
    }
};

// A folder dialog that opens while the program runs (a question nobody should be asked) is counted and left.
class FolderDialogWatch {
public:
    FolderDialogWatch()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                ++shown;
                d->reject();
            }
        });
        timer_.start(20);
    }
    int shown = 0;

private:
    QTimer timer_;
};

struct Kind {
    const char* name;
    std::function<std::filesystem::path(const std::filesystem::path& root)> make;  // the data folder
    std::string_view words;  // how the message names the kind
};

// The demo unit in an edition of the exchange standard.
std::function<std::filesystem::path(const std::filesystem::path& root)> demoStandard(tools::EdiceStandardu edition)
{
    return [edition](const std::filesystem::path& root) {
        makeDemoUnit(root);
        return tools::writeStandardFiles(root, edition);
    };
}

const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all{
        {"older layout",
         [](const std::filesystem::path& root) {
             tools::DatasetOptions o;
             o.olderLayout = true;
             o.large = true;
             o.counts = {3, 5, 8, 12, 16, 24, 30, 4, 6};
             tools::makeDataset(root, o);
             // As `mkdataset --older-layout --large` makes it: with the regional plan's (empty) model files.
             codelists::TCiselNebix().SaveRurTables(paths::fromNative(root / "RUR"));
             return root / "ZDROJ";
         },
         "starší rozložení tabulek Paradox Pim97"_cz},
        {"exchange standard 97", demoStandard(tools::EdiceStandardu::IS97), "výměnný standard IS 97"_cz},
        {"exchange standard 98", demoStandard(tools::EdiceStandardu::IS98), "výměnný standard IS 98"_cz},
        {"exchange standard 2000", demoStandard(tools::EdiceStandardu::IS2000), "výměnný standard 2000"_cz},
        {"text records",
         [](const std::filesystem::path& root) {
             makeDemoUnit(root);
             return tools::writeTextRecords(root, false);
         },
         "starší textové záznamy LHP160"_cz},
    };
    return all;
}

// Started on the folder named with --data (kel.ini as a new user has it: the older module would ask for its folder):
// the start says only that the data are read only; an age typed stays in memory and is not offered for saving on
// any way out of the compartment; the save command and the header dialog say why nothing is saved; every
// compartment is reached with Alt+PgDn; the shown number typed again is no edit; a number typed over the
// compartment's renumbers nothing and asks nothing (a listed one is shown, an unlisted one refused with the reason);
// the close asks nothing; the data keep their bytes.
TEST_F(read_only_kinds, EachKindSaysOnceThatItIsReadOnlyAndAsksNothing)
{
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        const std::filesystem::path root = dir.path() / k.name;
        data = k.make(root);
        std::filesystem::remove(dir.path() / "kel.ini");
        const auto before = tablesUnder(root);
        notes.clear();
        FolderDialogWatch dialogs;
        std::vector<std::string> atStart, onSave, walked, listed, onHeader, onHeaderAgain, onListed, onUnlisted,
            listedAfter;
        std::string title, edited, headerKept, afterListed, afterUnlisted, standText;
        std::vector<std::string> onRetyped;
        bool editKept = false, retypedEdited = true;
        EXPECT_EQ(run([&] {
            atStart = notes.messages();
            title = caption();
            notes.clear();
            // The shown number typed again is no edit: Alt+PgDn, the same again there, and the first compartment's
            // number typed over the second's show it without a word about changes not stored.
            retype();
            retypedEdited = mainForm()->unit()->GetLHC()->OddeleniKdyzJe()->BylEditovanNeboNoveVytvorenRekurz();
            QTest::keyClick(mainForm()->field("StGrm1ODD"), Qt::Key_PageDown, Qt::AltModifier);
            retype();
            renumber(std::to_string(mat1::DigitsToInt(mainForm()->unit()->SeznamOddeleni().Lines.front())));
            onRetyped = notes.messages();
            notes.clear();
            listed = mainForm()->unit()->SeznamOddeleni().Lines;
            walked.push_back(shown("StGrm1ODD"));
            standText = shown("StGrm1POR_TEXT");
            typeInto("StGrm1VEK", "77");
            edited = shown("StGrm1VEK");
            editKept = mainForm()->unit()->GetLHC()->OddeleniKdyzJe()->BylEditovanNeboNoveVytvorenRekurz();
            QTest::mouseClick(mainForm()->control("ButUlOdd"), Qt::LeftButton);
            onSave = notes.messages();
            notes.clear();
            headerDialog("Jiny nazev");
            onHeader = notes.messages();
            headerKept = mainForm()->unit()->GetLHC()->LHC_NAZ;
            notes.clear();
            headerDialog(nullptr);  // nothing edited: nothing to say
            onHeaderAgain = notes.messages();
            notes.clear();
            for (std::size_t i = 1; i < listed.size(); ++i) {
                TStringGridMujJednoPole* field = mainForm()->field("StGrm1VEK");
                field->setFocus();
                QTest::keyClick(field, Qt::Key_PageDown, Qt::AltModifier);
                walked.push_back(shown("StGrm1ODD"));
            }
            typeInto("StGrm1VEK", "78");
            notes.clear();
            renumber(std::to_string(mat1::DigitsToInt(listed.front())));
            onListed = notes.messages();
            afterListed = shown("StGrm1ODD");
            notes.clear();
            renumber("999");
            onUnlisted = notes.messages();
            afterUnlisted = shown("StGrm1ODD");
            listedAfter = mainForm()->unit()->SeznamOddeleni().Lines;
            notes.clear();
            mainForm()->close();
        }),
                  0);
        const std::string folder = paths::fromNative(data);
        EXPECT_EQ(atStart, std::vector<std::string>{std::string("Data \""_cz) + folder + "\" (" +
                                                    std::string(k.words) +
                                                    std::string(") program umí jen číst: data jsou otevřena jen pro "
                                                                "čtení, změny se neuloží."_cz)});
        EXPECT_EQ(title, "Pim 20" + mat1::MajorVersionText() + " " + folder + std::string(" [jen pro čtení]"_cz));
        EXPECT_FALSE(retypedEdited);
        EXPECT_EQ(onRetyped, std::vector<std::string>{std::string("Oddělení "_cz) + listed.front() +
                                                      std::string(" již je v seznamu. Zobrazuji stávající oddělení."_cz)});
        EXPECT_EQ(edited, "77");
        // The stand text's line-break markers are line breaks on the screen.
        EXPECT_EQ(standText.find("@$&"), std::string::npos) << standText;
        EXPECT_TRUE(editKept);
        EXPECT_EQ(onSave, std::vector<std::string>{std::string("Oddělení se neuloží: data ("_cz) + std::string(k.words) +
                                                   std::string(") program umí jen číst."_cz)});
        const std::string cannot = std::string(") program umí jen číst."_cz);
        EXPECT_EQ(onHeader, std::vector<std::string>{std::string("Hlavička LHC se neuloží: data ("_cz) +
                                                      std::string(k.words) + cannot});
        EXPECT_EQ(headerKept, "Jiny nazev");  // kept in memory for what the planner does next
        EXPECT_TRUE(onHeaderAgain.empty()) << ::testing::PrintToString(onHeaderAgain);
        // The last compartment, edited, renumbered to the first: no question, the first shown.
        const std::string first = std::to_string(mat1::DigitsToInt(listed.front()));
        EXPECT_EQ(onListed, (std::vector<std::string>{
                                std::string("Oddělení se neuloží: data ("_cz) + std::string(k.words) + cannot,
                                std::string("Oddělení "_cz) + listed.front() +
                                    std::string(" již je v seznamu. Zobrazuji stávající oddělení."_cz)}));
        EXPECT_EQ(afterListed, first);
        EXPECT_EQ(onUnlisted, std::vector<std::string>{"Nelze nastavit oddeleni " + first + ": data (" +
                                                       std::string(k.words) + cannot});
        EXPECT_EQ(afterUnlisted, first);
        EXPECT_EQ(listedAfter, listed);
        // Every compartment once, in the list's order.
        ASSERT_GE(listed.size(), 3u);
        std::vector<std::string> expected;
        for (const std::string& entry : listed) expected.push_back(std::to_string(mat1::DigitsToInt(entry)));
        EXPECT_EQ(walked, expected);
        EXPECT_TRUE(notes.messages().empty()) << ::testing::PrintToString(notes.messages());
        EXPECT_TRUE(notes.forms().empty()) << notes.forms().front().Label1;
        EXPECT_EQ(dialogs.shown, 0);
        EXPECT_EQ(tablesUnder(root), before);
        // Nothing was written where an empty folder would put it.
        EXPECT_FALSE(std::filesystem::exists("/RUR.INI"));
    }
}

} // namespace
} // namespace lhp::test
