// The program's chooser answers a request for a file with a file dialog filtered by the request's mask.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "../src/MainWindowStart.h"
#include "datasources_picker/Sp_vyhso.h"
#include "modal_driver.h"
#include "platform/paths.h"
#include "testsupport/temp_dir.h"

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

} // namespace
} // namespace lhp::test
