// The main window as built at the design size, dumped control by control and compared with a hand-written list:
// every run-time control's class, place, visibility, bound property and entry limits; every combo's width limits,
// conversion mode, drop-down rows and table; every set grid's visible columns.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "forest_base/ELesObec.h"
#include "forest/LesniPrvky.h"
#include "framework_testsupport/golden.h"
#include "dataset_generator.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"
#include "program_folder.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/CodeListCombo.h"
#include "ui_gui/MainForm.h"
#include "ui_gui/NameCombo.h"

using namespace lhp;

namespace {

// Converts text held in the program's single-byte encoding (cp1250, as the parameter says) into
// UTF-8 through the Qt bridge, so grid captions in the dump compare with the UTF-8 golden file.
std::string utf8(const std::string& cp1250) { return qt::toQString(cp1250).toStdString(); }

// The Qt meta-object class name with a leading "lhp::" removed, e.g. "lhp::TComboBoxCiselnik"
// becomes "TComboBoxCiselnik", so each dump line starts with the bare class name.
std::string className(const QObject* o)
{
    std::string name = o->metaObject()->className();
    // Five is the length of "lhp::"; names in any other namespace are kept whole.
    if (name.starts_with("lhp::")) name.erase(0, 5);
    return name;
}

// Position relative to the parent, size, and the widget's own hidden flag. isHidden() does not
// depend on whether the window itself is shown, so the dump is the same for a window that was
// never shown.
std::string placeOf(const QWidget* w)
{
    return "at=" + std::to_string(w->x()) + "," + std::to_string(w->y()) + " size=" + std::to_string(w->width()) +
           "x" + std::to_string(w->height()) + (w->isHidden() ? " hidden" : " shown");
}

// "<PocetZnaku>/<TypPolozky>/<DesMista>", a dash for what is not set (0, a blank type).
std::string limitsOf(int pocetZnaku, char typPolozky, int desMista)
{
    // Each part falls back to a dash on its own, e.g. limitsOf(5, ' ', 2) gives "limits=5/-/2".
    return "limits=" + (pocetZnaku == 0 ? std::string("-") : std::to_string(pocetZnaku)) + "/" +
           (typPolozky == ' ' ? std::string("-") : std::string(1, typPolozky)) + "/" +
           (desMista == 0 ? std::string("-") : std::to_string(desMista));
}

std::string sourceOf(const QObject* combo)
{
    // "zdroj" is read as a dynamic Qt property; a combo that never had it set gives an invalid
    // QVariant and is dumped as "source=start".
    const QVariant source = combo->property("zdroj");
    return "source=" + (source.isValid() ? source.toString().toStdString() : std::string("start"));
}

std::string labelOf(const TMainForm& form, const std::string& name)
{
    // A control with no label gives label="" rather than a null dereference.
    const QLabel* l = form.label(name);
    return "label=\"" + (l ? l->text().toStdString() : std::string()) + "\"";
}

const char* positionName(TPoziceTisku p)
{
    // The three enumerators each map to a word; any other value stored in the enum prints "?".
    switch (p) {
    case TPoziceTisku::naLevo: return "left";
    case TPoziceTisku::naPravo: return "right";
    case TPoziceTisku::uprostred: return "centre";
    }
    return "?";
}

// The dump: sections in a fixed order (selectors, one-property grids, code-list combos, in-place editors, set
// grids), controls sorted by name inside each. The controls are found by walking the window, not by its tables.
std::vector<std::string> dumpWindow(const TMainForm& form)
{
    // One map per section, keyed by object name, so the dump order is alphabetical inside a
    // section whatever order components() returns. A second control with the same name in the same
    // section replaces the first one's lines.
    std::map<std::string, std::vector<std::string>> sections[5];
    for (QObject* o : form.components()) {
        const std::string name = o->objectName().toStdString();
        const std::string head = className(o) + " " + name + " ";
        // Each control lands in the first branch whose class it casts to; a control of none of
        // these five kinds is not dumped at all.
        if (qobject_cast<TComboBoxMujName*>(o) || qobject_cast<TComboBoxMujOdd*>(o)) {
            // Both selector classes are used through the QComboBox interface here.
            auto* c = static_cast<QComboBox*>(o);
            // The height a row of the drop-down list asks for (the window has no unit yet, so a row of its own).
            QStandardItemModel rows;
            // A one-row model with the text "1" stands in for the compartment list, which is empty
            // before a unit is set, so the delegate has an index to size.
            rows.appendRow(new QStandardItem(QStringLiteral("1")));
            QStyleOptionViewItem option;
            // The style option takes the view's font, palette and style, so the measured height is
            // the one the drop-down list would use.
            option.initFrom(c->view());
            const int itemHeight = c->view()->itemDelegate()->sizeHint(option, rows.index(0, 0)).height();
            sections[0][name] = {head + placeOf(c) + " rows=" + std::to_string(c->maxVisibleItems()) +
                                 " itemHeight=" + std::to_string(itemHeight)};
        } else if (auto* f = qobject_cast<TStringGridMujJednoPole*>(o)) {
            const FieldBinding& b = f->Binding;
            // Dumped as "-" only when both parts are negative; otherwise both print, e.g. width 8
            // and precision 2 give "8/2", and width -1 with precision 2 gives "-1/2".
            const std::string number = b.DoubleWidth < 0 && b.DoublePrec < 0
                                           ? std::string("-")
                                           : std::to_string(b.DoubleWidth) + "/" + std::to_string(b.DoublePrec);
            sections[1][name] = {head + labelOf(form, name) + " " + placeOf(f) + " property=" + b.JmenoProperty +
                                 " " + limitsOf(b.Rules.PocetZnaku, b.Rules.TypPolozky, b.Rules.DesMista) +
                                 " float=" + number};
        } else if (auto* c = qobject_cast<TComboBoxCiselnik*>(o)) {
            // "over" names the field this code-list combo sits over, or "-" when Pole() is null.
            sections[2][name] = {head + "over=" + (c->Pole() ? c->Pole()->objectName().toStdString() : "-") + " " +
                                 placeOf(c) + " min=" + std::to_string(c->MinWidth) +
                                 " max=" + std::to_string(c->MaxWidth) + " maxLeft=" + std::to_string(c->MaxLeft) +
                                 " mode=" + std::to_string(c->ZpPrevodu()) +
                                 " rows=" + std::to_string(c->maxVisibleItems()) + " " + sourceOf(c)};
        } else if (auto* e = qobject_cast<TComboBoxCiselnikProGrid*>(o)) {
            // An in-place editor names its grid and the grid column it edits, or "-" when it has
            // no grid.
            sections[3][name] = {head + "grid=" + (e->Grid() ? e->Grid()->objectName().toStdString() : "-") +
                                 " column=" + e->JmenoHlProperty + " height=" + std::to_string(e->height()) +
                                 (e->isHidden() ? " hidden" : " shown") + " mode=" + std::to_string(e->ZpPrevodu()) +
                                 " " + sourceOf(e)};
        } else if (auto* g = qobject_cast<TStringGridMuj*>(o)) {
            // A set grid gets a header line and then one indented line per bound column, all kept
            // together under the grid's name.
            std::vector<std::string> lines{head + labelOf(form, name) + " " + placeOf(g) +
                                           " rowHeight=" + std::to_string(g->DefaultRowHeight) +
                                           " titleRow=" + std::to_string(g->PrvniRadaHeigth) +
                                           " rowsFitText=" + (g->FVyskaRadkuDleTextu ? "yes" : "no") +
                                           " highlight=" + std::to_string(g->FZvyrazneni)};
            // Columns are listed in binding order, not sorted, since their order is part of what
            // the grid shows.
            for (int i = 0; i < g->Binding.ColumnCount(); ++i) {
                const TVlastnostiSloupcu* col = g->Binding.Column(i);
                lines.push_back("  column " + col->JmenoProperty + " \"" + utf8(col->Popis) +
                                "\" width=" + std::to_string(col->Sirka) + " " + positionName(col->PoziceTisku) + " " +
                                limitsOf(col->PocetZnaku, col->TypPolozky, col->DesMista));
            }
            sections[4][name] = lines;
        }
    }
    std::vector<std::string> dump;
    // Sections are emitted in array order (selectors first, set grids last) and names in map order
    // inside each, giving one flat list of lines to compare.
    for (const auto& section : sections)
        for (const auto& [name, lines] : section) dump.insert(dump.end(), lines.begin(), lines.end());
    return dump;
}

TEST(mainwindow_build, TheBuiltWindowEqualsTheHandWrittenList)
{
    // The recorder is made before the window, so every message raised while building, dumping or
    // destroying it is collected.
    test::RecorderNotifier notes;
    std::vector<std::string> dump;
    {
        // The folder and the window live only inside this block; both are gone before the messages
        // are checked, so teardown messages count as failures too.
        test::ProgramFolder folder("", true);
        TMainForm form;
        dump = dumpWindow(form);
    }
    EXPECT_TRUE(notes.messages().empty());

    // The hand-written list lives in the golden directory given at build time; a missing file
    // stops the test before any comparison.
    const auto golden = std::filesystem::path(LHP_GUI_GOLDEN_DIR) / "mainwindow.txt";
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
    // describeDifferences returns an empty string when the dump and the golden lines match.
    const std::string diff = test::describeDifferences(dump, test::readGoldenLines(golden));
    // The full dump is written only on a mismatch, beside the other test outputs.
    if (!diff.empty()) {
        // The whole dump beside the test, for a person to compare.
        std::ofstream out(std::filesystem::path(LHP_GUI_TEST_OUTPUT_DIR) / "mainwindow_dump.txt");
        for (const std::string& line : dump) out << line << "\n";
    }
    EXPECT_TRUE(diff.empty()) << diff;
}

} // namespace
