// The program's chooser answers a request for a file with a file dialog filtered by the request's mask.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "../src/MainWindowStart.h"
#include "datasources_picker/Sp_vyhso.h"
#include "modal_driver.h"
#include "platform/paths.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"
#include "ui/Zaloha.h"

#include <QPushButton>
#include <QToolButton>

namespace lhp::test {
namespace {

TEST(program_file_choice, AFileRequestIsAnsweredByAFileDialogFilteredByTheMask)
{
    TempDir dir;
    dir.writeFile("KATEGPOR.DB", "x");
    dir.writeFile("notes.txt", "x");
    installMainWindowStart();
    const std::string folder = paths::fromNative(dir.path()) + "/";
    std::string filters;
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters().join("|").toStdString();
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString((dir.path() / "KATEGPOR.DB").string()));
        QTest::keyClick(name, Qt::Key_Return);
    });
    const std::string chosen = datasources::Sp_vyhso::VyberSoubor(folder, "Najdi soubor", "*.db", 1);
    EXPECT_EQ(chosen, paths::fromNative(dir.path() / "KATEGPOR.DB"));
    EXPECT_EQ(filters, "*.db|*");

    whenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(datasources::Sp_vyhso::VyberSoubor(folder, "Najdi soubor", "*.db", 1), "NicSeNevybralo");
    datasources::setVyhledaniSouboru(nullptr);
}

// The backup's folder dialog takes a folder that is not there yet, typed (nested, relative to the folder shown) or
// made with the dialog's own button; the backup creates the typed one and writes its archive into it.
TEST(program_file_choice, TheBackupFolderMayBeANewOneTypedOrMadeInTheDialog)
{
    TempDir dir;
    dir.writeFile("ZDROJ/LHC.DB", "x");
    dir.writeFile("RUR/RUR.INI", "");
    installMainWindowStart();
    RecorderNotifier notes;
    const std::string rur = paths::fromNative(dir.path() / "RUR");
    const std::string data = paths::fromNative(dir.path() / "ZDROJ");
    const std::filesystem::path typed = dir.path() / "zalohy" / "nova";
    // The answer is whatever the dialog took; the buttons of the program's own dialog are Czech when the program's
    // texts are installed, so none is checked here.
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        dialog->setDirectory(QString::fromStdString(dir.path().string()));
        QTest::keyClicks(name, QStringLiteral("zalohy/nova"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    ASSERT_EQ(Zalohuj(rur, data, paths::fromNative(dir.path())), std::optional<int>(0));
    EXPECT_TRUE(std::filesystem::is_directory(typed));
    EXPECT_TRUE(std::filesystem::is_regular_file(typed / "PimData.zip"));
    ASSERT_FALSE(notes.messages().empty());
    EXPECT_EQ(notes.messages().front(), paths::fromNative(typed));

    // Made with the dialog's "new folder" button and then chosen.
    std::filesystem::path made;
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        dialog->setDirectory(QString::fromStdString(dir.path().string()));
        auto* newFolder = dialog->findChild<QToolButton*>("newFolderButton");
        ASSERT_NE(newFolder, nullptr);
        ASSERT_TRUE(newFolder->isEnabled());
        newFolder->click();
        QApplication::processEvents();
        // The button makes the folder at once (under its proposed name, which the user may then edit).
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.is_directory() && entry.path().filename() != "ZDROJ" && entry.path().filename() != "RUR" &&
                entry.path().filename() != "zalohy")
                made = entry.path();
        ASSERT_FALSE(made.empty());
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(made.string()));
        QTest::keyClick(name, Qt::Key_Return);
    });
    ASSERT_EQ(Zalohuj(rur, data, paths::fromNative(dir.path())), std::optional<int>(0));
    EXPECT_TRUE(std::filesystem::is_regular_file(made / "PimData.zip"));
    datasources::setVyhledaniSouboru(nullptr);
}

} // namespace
} // namespace lhp::test
