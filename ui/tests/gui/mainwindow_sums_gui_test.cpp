// What the main window shows follows what the planner types: the stand's and the group's areas after a group is
// added, resized or deleted, and each refusal of a typed key said once, in a field or in a grid cell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codelists/mat1.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform_qt/qstring_bridge.h"
#include "testsupport/recorder_notifier.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/MainForm.h"
#include "ui_gui/UiNotifier.h"
#include "dialog_demo.h"
#include "unit_fixture.h"

using namespace lhp;
using namespace lhp::literals;

namespace mainwindow_sums_tests {

double cislo(const QString& text) { return QString(text).trimmed().replace(',', '.').toDouble(); }

// Types a value into a field as the planner does: click, select all, type, Enter.
void napis(TStringGridMujJednoPole* f, const QString& text)
{
    QTest::mouseClick(f, Qt::LeftButton);
    f->selectAll();
    QTest::keyClick(f, Qt::Key_Delete);
    QTest::keyClicks(f, text);
    QTest::keyClick(f, Qt::Key_Return);
}

TPorost* porostJmenem(TOddeleni* odd, const std::string& dil, const std::string& por)
{
    for (TElement* d : odd->DilecMN()->Prvky())
        if (auto* dilec = as<TDilec>(d); dilec && dilec->DIL == dil)
            for (TElement* p : dilec->PorostMN()->Prvky())
                if (auto* porost = as<TPorost>(p); porost && porost->POR == por) return porost;
    return nullptr;
}

TEST(mainwindow_sums, TheStandsAreaFollowsEveryGroupAddedResizedOrDeleted)
{
    test::RecorderNotifier notes;
    test::DialogDemo demo;
    demo.nactiPrvni();
    demo.ukaz();
    TMainForm* form = demo.form.get();
    TLHC* lhc = demo.unit->GetLHC();
    // What the window shows against what a fresh load of the saved compartment gives.
    const auto porovnej = [&](const char* krok) {
        SCOPED_TRACE(krok);
        TPorost* por = lhc->PorostKdyzJe();
        ASSERT_NE(por, nullptr);
        const std::string dil = lhc->DilecKdyzJe()->DIL;
        const std::string porJmeno = por->POR;
        const double ukazanaPlocha = cislo(form->field("StGrm1POR_P")->text());
        const double ukazanaVymera = cislo(form->field("StGrm1POR_V")->text());
        ASSERT_TRUE(form->UlozAktualniOddeleni());
        std::unique_ptr<TOddeleni, test::UnitDeleter> znovu(demo.unit->NactiOddeleni(1));
        ASSERT_NE(znovu, nullptr);
        TPorost* nacteny = porostJmenem(znovu.get(), dil, porJmeno);
        ASSERT_NE(nacteny, nullptr);
        EXPECT_NEAR(ukazanaPlocha, nacteny->GetPOR_P(), 0.005);
        EXPECT_NEAR(ukazanaVymera, nacteny->GetPOR_V(), 0.00005);
        if (TPorostniSkupina* s = lhc->PorostniSkupinaKdyzJe()) {
            TPorostniSkupina* ns = nullptr;
            for (TElement* e : nacteny->PorostniSkupinaMN()->Prvky())
                if (auto* g = as<TPorostniSkupina>(e); g && g->PSK == s->PSK) ns = g;
            ASSERT_NE(ns, nullptr);
            EXPECT_NEAR(cislo(form->field("StGrm1PSK_P")->text()), ns->GetPlocha(), 0.005);
            EXPECT_NEAR(cislo(form->field("StGrm1PSK_V")->text()), ns->Vymera, 0.00005);
        }
    };
    porovnej("as loaded");
    const double naZacatku = cislo(form->field("StGrm1POR_P")->text());

    // A group added by its button copies the current one, area included; its designation typed.
    QTest::mouseClick(form->control("ButPrPSK"), Qt::LeftButton);
    napis(form->field("StGrm1PSK"), QStringLiteral("9"));
    porovnej("added");
    const double poPridani = cislo(form->field("StGrm1POR_P")->text());
    EXPECT_GT(poPridani, naZacatku);

    // The new group resized: 3.5 ha typed into its area.
    napis(form->field("StGrm1PSK_P"), QStringLiteral("3.5"));
    EXPECT_EQ(cislo(form->field("StGrm1PSK_P")->text()), 3.5);
    porovnej("resized");
    EXPECT_NE(cislo(form->field("StGrm1POR_P")->text()), poPridani);

    // The new group deleted with Ctrl+Delete in its designation, the question answered yes.
    QuestionAnswer ano;
    ano.Odpoved = true;
    notes.scriptFormAnswer(ano);
    QTest::mouseClick(form->field("StGrm1PSK"), Qt::LeftButton);
    QTest::keyClick(form->field("StGrm1PSK"), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_NEAR(cislo(form->field("StGrm1POR_P")->text()), naZacatku, 0.005);
    porovnej("deleted");
}

// The boxes shown while `act` runs, each closed as it opens: their texts in order.
std::vector<std::string> boxesWhile(const std::function<void()>& act)
{
    std::vector<std::string> texts;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&texts] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts.push_back(qt::fromQString(box->text()));
            box->accept();
        }
    });
    closer.start(20);
    act();
    for (int i = 0; i < 10; ++i) QTest::qWait(20);
    closer.stop();
    return texts;
}

TEST(mainwindow_messages, EachRefusalOfATypedKeyShowsOneBox)
{
    test::DialogDemo demo;
    demo.nactiPrvni();
    demo.ukaz();
    TMainForm* form = demo.form.get();
    // Real boxes, as the planner meets them: each takes the focus from the field while it is open.
    UiNotifier boxes(form);
    ScopedNotifier installed(boxes);
    TLHC* lhc = demo.unit->GetLHC();
    TPorost* por = lhc->PorostKdyzJe();
    ASSERT_NE(por, nullptr);
    ASSERT_GE(por->PorostniSkupinaMN()->PocetPrvku(), 2);
    const std::string druhaSkupina =
        mat1::RemoveBlanks(as<TPorostniSkupina>(por->PorostniSkupinaMN()->Prvky()[1])->PSK);
    const std::string prvniSkupina = mat1::RemoveBlanks(lhc->PorostniSkupinaKdyzJe()->PSK);
    ASSERT_NE(prvniSkupina, druhaSkupina);
    ASSERT_GE(lhc->OddeleniKdyzJe()->DilecMN()->PocetPrvku(), 2);
    const std::string druhyDilec = as<TDilec>(lhc->OddeleniKdyzJe()->DilecMN()->Prvky()[1])->DIL;
    ASSERT_EQ(lhc->DilecKdyzJe()->DIL, "A");

    const struct {
        const char* field;
        std::string typed;
        std::string kept;
        std::string message;
    } cases[] = {
        {"stGrm1DIL", druhyDilec, "A",
         std::string("Označení \""_cz) + druhyDilec + std::string("\" už existuje. Stávající označení zůstává."_cz)},
        {"stGrm1DIL", "", "A", std::string("Označení nesmí být prázdné. Stávající označení zůstává."_cz)},
        {"StGrm1PSK", druhaSkupina, prvniSkupina,
         std::string("Porostní skupina \""_cz) + mat1::NormalizePSK(druhaSkupina) +
             std::string("\" už existuje. Stávající skupina nebude přejmenována."_cz)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " '" + c.typed + "'");
        TStringGridMujJednoPole* f = form->field(c.field);
        ASSERT_NE(f, nullptr);
        const std::vector<std::string> shown =
            boxesWhile([&] { napis(f, qt::toQString(c.typed)); });
        EXPECT_EQ(shown, std::vector<std::string>{c.message});
        EXPECT_EQ(mat1::RemoveBlanks(qt::fromQString(f->text())), mat1::RemoveBlanks(c.kept));
    }
}

// A key typed into a grid cell and refused is said once: not again by the box's own taking of the focus, nor each
// time the planner leaves the grid afterwards. The cell shows what the row keeps.
TEST(mainwindow_messages, EachRefusalInAGridCellShowsOneBox)
{
    test::DialogDemo demo;
    demo.nactiPrvni();
    demo.ukaz();
    TMainForm* form = demo.form.get();
    UiNotifier boxes(form);
    ScopedNotifier installed(boxes);
    TEtaz* etaz = demo.unit->GetLHC()->EtazKdyzJe();
    ASSERT_NE(etaz, nullptr);
    ASSERT_GE(etaz->DrevinaMN()->PocetPrvku(), 2);
    auto* prvni = as<TDrevina>(etaz->DrevinaMN()->Prvky()[0]);
    const std::string drevina = prvni->FDR_ZKR;
    const std::string druha = mat1::RemoveBlanks(as<TDrevina>(etaz->DrevinaMN()->Prvky()[1])->FDR_ZKR);
    ASSERT_NE(mat1::RemoveBlanks(drevina), druha);
    const TColor barva = prvni->BarvaProperty("DR_ZKR");
    TStringGridMuj* g = form->grid("stGrmDrevina");
    TStringGridMujJednoPole* jinde = form->field("StGrm1PSK_P");
    ASSERT_TRUE(g && jinde);
    const int sloupec = g->Binding.SloupecDleProperty("DR_ZKR");
    ASSERT_GE(sloupec, 0);
    const int radek = 1;  // the first species, prvni
    // The window active again after a box, as the desktop makes it: the focus moves only in an active window.
    const auto aktivni = [&] {
        if (QApplication::activeWindow() == form) return;
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    };
    const auto doBunky = [&] {
        aktivni();
        QTest::mouseClick(g, Qt::LeftButton, {}, g->CellRect(sloupec, radek).center());
        ASSERT_EQ(QApplication::focusWidget(), g);
    };
    const auto ven = [&] {
        aktivni();
        QTest::mouseClick(jinde, Qt::LeftButton);
        aktivni();
        ASSERT_NE(QApplication::focusWidget(), g);
    };
    const std::string zprava =
        std::string("Označení \""_cz) + druha + std::string("\" už existuje. Stávající označení zůstává."_cz);

    const struct {
        const char* how;
        bool enter;  // the typing ends with Enter; else by leaving the grid
    } cases[] = {{"left", false}, {"Enter", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const std::vector<std::string> shown = boxesWhile([&] {
            doBunky();
            QTest::keyClicks(g, qt::toQString(druha));
            if (c.enter) QTest::keyClick(g, Qt::Key_Return);
            ven();
            doBunky();
            ven();
            doBunky();
            QTest::keyClick(g, Qt::Key_Return);
            ven();
        });
        EXPECT_EQ(shown, std::vector<std::string>{zprava});
        EXPECT_EQ(prvni->FDR_ZKR, drevina);
        EXPECT_EQ(mat1::RemoveBlanks(g->Binding.Cell(sloupec, radek)), mat1::RemoveBlanks(drevina));
        // Nothing was taken: the cell keeps its mark.
        EXPECT_EQ(prvni->BarvaProperty("DR_ZKR"), barva);
    }
}

} // namespace mainwindow_sums_tests
