// Renaming through the key fields of the main window: a key another element holds is refused and the field shows
// the key the element keeps, the element neither marked nor edited.
#include <gtest/gtest.h>

#include <QTest>

#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform_qt/qstring_bridge.h"
#include "program_run.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/MainForm.h"

using namespace lhp::literals;

namespace lhp::test {
namespace {

using key_rename = ProgramRun;

// (The compartment's number is not a key typed into the element: leaving its field renumbers the compartment or
// shows the one of that number, which the main window's renumbering tests cover.)
TEST_F(key_rename, TheSubCompartmentFieldRefusesAKeyAnotherElementHolds)
{
    ownDemo();
    struct Case {
        const char* field;
        const char* typed;
        const char* kept;
        std::string_view message;
    };
    const Case cases[] = {
        {"stGrm1DIL", "B", "A", "Označení \"B\" už existuje. Stávající označení zůstává."_cz},
        {"stGrm1DIL", "", "A", "Označení nesmí být prázdné. Stávající označení zůstává."_cz},
    };
    EXPECT_EQ(run([&] {
        TMainForm* form = mainForm();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.field) + " '" + c.typed + "'");
            notes.clear();
            TStringGridMujJednoPole* f = form->field(c.field);
            ASSERT_EQ(qt::fromQString(f->text()), c.kept);
            TObecnyLesniPrvek* element = f->Binding.element();
            ASSERT_NE(element, nullptr);
            ASSERT_FALSE(element->BylEditovan);
            const TColor mark = f->Binding.Mark();
            f->setFocus();
            f->selectAll();
            QTest::keyClick(f, Qt::Key_Delete);
            QTest::keyClicks(f, QString::fromLatin1(c.typed));
            QTest::keyClick(f, Qt::Key_Return);
            form->Repaint();
            EXPECT_EQ(notes.messages(), std::vector<std::string>{std::string(c.message)});
            EXPECT_EQ(qt::fromQString(f->text()), c.kept);
            // A refused key leaves the element as it was: not marked as typed, not edited.
            EXPECT_EQ(f->Binding.Mark(), mark);
            EXPECT_NE(f->Binding.Mark(), clAqua);
            EXPECT_FALSE(element->BylEditovan);
        }
        TLHC* l = form->unit()->GetLHC();
        EXPECT_EQ(l->OddeleniKdyzJe()->ODD, 1);
        EXPECT_EQ(l->DilecKdyzJe()->DIL, "A");
        EXPECT_EQ(l->OddeleniKdyzJe()->DilecMN()->PocetPrvku(), 2);
        // The other sub-compartment is still reached by its key.
        EXPECT_NE(l->OddeleniKdyzJe()->DilecJmenem("B"), nullptr);
        form->setCloseHandling(false);
        form->close();
    }),
              0);
}

} // namespace
} // namespace lhp::test
