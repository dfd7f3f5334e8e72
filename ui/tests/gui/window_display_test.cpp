// Every window the main window opens, as a new user reads it: a Czech title of its own (no internal name), no
// window below the size its contents need, no text drawn below the readable size, every label, question, grid
// title and button caption whole, wrapped or elided with the whole text in a tooltip; on the demo unit and a large
// one, with the main window at its design size and on a 1366x768 screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dataset_generator.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "modal_driver.h"
#include "platform_qt/qstring_bridge.h"
#include "testsupport/recorder_notifier.h"
#include "ui/CiselnikyRur.h"
#include "ui_gui/MainForm.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/Dialogs.h"
#include "ui_gui/TextFit.h"
#include "ui_gui/UiNotifier.h"
#include "platform/cz.h"
#include "readable_text.h"
#include "unit_fixture.h"

using namespace lhp;
using namespace lhp::literals;

namespace window_display_tests {

// What a window shows that a reader cannot read whole, one line each.
std::vector<std::string> unreadableWindow(QWidget* window)
{
    // Collects one line per fault: an internal or underscored title, a size below the layout's
    // minimum, small fonts, clipped or English button captions, and header titles that do not fit.
    std::vector<std::string> faults;
    const QString title = window->windowTitle();
    // The class name without its namespace: lhp::codelists::TS_OLH gives TS_OLH, and a title equal
    // to it, to S_OLH (its first letter dropped) or to the object name counts as internal.
    const QString className = QString::fromLatin1(window->metaObject()->className()).section(QStringLiteral("::"), -1);
    if (title.isEmpty() || title == window->objectName() || title == className || title == className.mid(1) ||
        title.contains(QLatin1Char('_')))
        faults.push_back("title \"" + title.toStdString() + "\"");
    // minimumSizeHint is invalid when the window's layout gives none, and then its size is not
    // checked.
    const QSize needed = window->minimumSizeHint();
    if (needed.isValid() && (window->width() < needed.width() || window->height() < needed.height()))
        faults.push_back("opens at " + std::to_string(window->width()) + "x" + std::to_string(window->height()) +
                         ", needs " + std::to_string(needed.width()) + "x" + std::to_string(needed.height()));
    // Stock English captions that would show untranslated; a mnemonic's & is removed before
    // comparing, so "&Cancel" matches.
    static const char* const english[] = {"Cancel", "Help", "Close", "Apply", "Yes", "No", "Open", "Save"};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Children hidden within the window are skipped, so a control not shown in its current
        // state is not judged.
        if (!w->isVisibleTo(window)) continue;
        const std::string name = w->objectName().toStdString();
        // pointSizeF is -1 for a font sized in pixels, so only point-sized fonts of buttons,
        // labels and line edits are compared with kReadablePoints.
        if (w->font().pointSizeF() > 0 && w->font().pointSizeF() < kReadablePoints &&
            (qobject_cast<QAbstractButton*>(w) || w->inherits("QLabel") || w->inherits("QLineEdit")))
            faults.push_back(name + " in " + std::to_string(w->font().pointSizeF()) + " pt");
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (textWidth(b->font(), b->text()) > captionRoom(*b)) faults.push_back(name + " caption clipped");
            for (const char* e : english)
                if (b->text().remove(QLatin1Char('&')) == QLatin1String(e)) faults.push_back(name + " \"" + e + "\"");
        }
        if (auto* h = qobject_cast<QHeaderView*>(w); h && h->orientation() == Qt::Horizontal && h->model()) {
            const QFontMetrics metrics(h->font());
            // The style's header margin is taken on both sides of a section's text.
            const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int s = 0; s < h->count(); ++s) {
                if (h->isSectionHidden(s)) continue;
                const QString text = h->model()->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
                const int room = h->sectionSize(s) - margin;
                const bool wraps = h->defaultAlignment() & Qt::TextWordWrap;
                bool whole = metrics.horizontalAdvance(text) <= room;
                // A wrapping title is whole when each word fits the room and the wrapped block
                // fits the header's height less 2 px; words of 50 and 40 px in a 60 px room give
                // two lines, whole only if both lines fit that height.
                if (!whole && wraps) {
                    whole = true;
                    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        whole = whole && metrics.horizontalAdvance(word) <= room;
                    // 1 << 16 serves as an unbounded height, so boundingRect reports the full
                    // wrapped height.
                    whole = whole && metrics.boundingRect(QRect(0, 0, room, 1 << 16), Qt::TextWordWrap, text).height() <=
                                         h->height() - 2;
                }
                if (!whole) faults.push_back(name + " title \"" + text.toStdString() + "\" in " + std::to_string(room) + " px");
            }
        }
    }
    // An empty list means the window reads whole.
    return faults;
}

// The smallest size any text was seen drawn in (pixels, points), for the closing note.
std::pair<int, double> smallestDrawn{1 << 16, 0};

// Texts drawn below the readable size or cut, one line each. Every shown control's font is measured as drawn; a
// label, button caption or grid title must read whole, wrap within its box, or be elided with the whole text in a
// tooltip; a grid's cells are drawn at a readable size (what does not fit them is elided, whole in the tooltip).
std::vector<std::string> smallOrCutTexts(QWidget* window)
{
    std::vector<std::string> faults;
    // Controls without an object name are named by their class in the fault lines.
    auto name = [](const QWidget* w) {
        return (w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString());
    };
    // Tracks the smallest pixel size drawn across all windows and both units, and adds a fault
    // when the font is drawn smaller than its family at the readable size.
    auto small = [&](const QWidget* w, const QFont& font, const std::string& what) {
        if (QFontInfo(font).pixelSize() < smallestDrawn.first)
            smallestDrawn = {QFontInfo(font).pixelSize(), test::drawnPoints(font)};
        if (!test::drawnReadable(font))
            faults.push_back(name(w) + what + " drawn in " + std::to_string(test::drawnPoints(font)) + " pt");
    };
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // The window itself is measured too, so its own font counts.
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // Children that are windows of their own, or hidden in this window, are skipped; the
        // window itself never is.
        if (w != window && (w->isWindow() || !w->isVisibleTo(window))) continue;
        small(w, w->font(), "");
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
            const QRect box = l->contentsRect();
            // Without wrap, a label reads whole when its size hint's width fits; with wrap, its
            // height for its width must fit its height and no single word may be wider than its
            // contents.
            bool whole = l->sizeHint().width() <= l->width();
            if (l->wordWrap()) {
                whole = l->heightForWidth(l->width()) <= l->height();
                for (const QString& word : l->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    whole = whole && textWidth(l->font(), word) <= box.width();
            }
            // An ElidingLabel may be cut, since it shows the whole text in its tooltip.
            if (!whole && !qobject_cast<ElidingLabel*>(l))
                faults.push_back(name(l) + " \"" + l->text().toStdString() + "\" cut in " +
                                 std::to_string(box.width()) + " px");
        }
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            const QString caption = QString(b->text()).remove(QLatin1Char('&'));
            // A clipped caption is a fault only on a plain button whose tooltip does not hold the
            // whole caption.
            if (textWidth(b->font(), caption) > captionRoom(*b) && !qobject_cast<ElidingButton*>(b) &&
                b->toolTip() != caption)
                faults.push_back(name(b) + " caption \"" + caption.toStdString() + "\" cut");
        }
        // The title of the current column is drawn bold.
        if (auto* h = qobject_cast<QHeaderView*>(w); h && h->orientation() == Qt::Horizontal && h->model()) {
            // Each title is measured bold since any column may become the current one.
            QFont bold = h->font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int s = 0; s < h->count(); ++s) {
                if (h->isSectionHidden(s)) continue;
                const QString text = h->model()->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
                const int room = h->sectionSize(s) - margin;
                bool whole = metrics.horizontalAdvance(text) <= room;
                if (!whole && (h->defaultAlignment() & Qt::TextWordWrap)) {
                    // The wrapped block must fit the header's height less 2 px and every word the
                    // section's room, as in unreadableWindow.
                    whole = metrics.boundingRect(QRect(0, 0, room, 1 << 16), Qt::TextWordWrap, text).height() <=
                            h->height() - 2;
                    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        whole = whole && metrics.horizontalAdvance(word) <= room;
                }
                if (!whole)
                    faults.push_back(name(h) + " bold title \"" + text.toStdString() + "\" cut in " +
                                     std::to_string(room) + " px");
            }
        }
        if (auto* g = qobject_cast<TStringGridMuj*>(w)) {
            // Titles are measured only when the title row has height, that is when it is shown.
            if (g->RowHeight(0) > 0) small(g, g->TitleFont, " titles");
            for (int c = 0; c < g->Binding.ColumnCount(); ++c) {
                const QString caption = g->WholeText(c, 0).trimmed();
                // A title of one word too wide for its column is elided, whole in the tooltip; one that wraps must
                // have its lines.
                const bool wraps =
                    std::any_of(caption.begin(), caption.end(), [](QChar ch) { return ch.isSpace(); });
                if (!g->TextWhole(c, 0) && wraps)
                    faults.push_back(name(g) + " title \"" + caption.toStdString() + "\" cut");
                // Row 0 holds the titles; only cells with a non-empty rect are measured, each in
                // the font CellFont picks for its own text.
                for (int r = 1; r < g->Binding.RowCount(); ++r)
                    if (!g->CellRect(c, r).isEmpty()) small(g, g->CellFont(c, g->WholeText(c, r)), " cell");
            }
        }
    }
    // An empty list means every drawn text is readable and whole.
    return faults;
}

// What look records of one window: title and size for the printed table, and the two fault lists.
struct Opened {
    std::string title;
    QSize size;
    std::vector<std::string> faults;
    std::vector<std::string> smallOrCut;
};

// Opens a window by `open` (which blocks in the window's exec), looks at it, saves its picture and closes it.
Opened look(const std::string& what, const std::function<void()>& open)
{
    Opened seen;
    bool shown = false;
    // Registered before open is called, since open blocks in the dialog's exec until the handler
    // rejects it.
    test::whenModal<QDialog>([&](QDialog* dialog) {
        shown = true;
        // Pending events are processed so layouts and fonts are settled before measuring.
        QApplication::processEvents();
        seen = {dialog->windowTitle().toStdString(), dialog->size(), unreadableWindow(dialog),
                smallOrCutTexts(dialog)};
        dialog->grab().save(QString::fromStdString(std::string(LHP_GUI_TEST_OUTPUT_DIR) + "/window_" + what + ".png"));
        // Rejecting returns from the dialog's exec, so open returns.
        dialog->reject();
    });
    open();
    // When no dialog was seen, any modal window left open is closed so the test can go on, and the
    // expectation below reports the name.
    if (!shown) test::closeEveryModal();
    EXPECT_TRUE(shown) << what;
    return seen;
}

// The questions the program asks, with their longest lines.
std::vector<QuestionForm> questions()
{
    // Each question carries long lines so wrapping and the dialog's width are tested on them.
    QuestionForm hs;
    hs.Caption = std::string("Dotaz na změnu hospodářského souboru."_cz);
    hs.Label1 = std::string("Hospodářský soubor 1 byl zadán ručně, ale dle ZodAra zde má být soubor 3."_cz);
    hs.Label2 = std::string("Ma se soubor 1 přepsat na 3?"_cz);
    hs.FocusAno = true;
    QuestionForm save;
    save.Caption = std::string("Dotaz na uložení."_cz);
    save.Label1 = std::string("V oddělení 300 byly provedeny změny."_cz);
    save.Label2 = std::string("Mají se změny uložit ?"_cz);
    save.Label3 = "";
    QuestionForm login;
    login.Caption = std::string("Dotaz přihlášení"_cz);
    login.Label1 = std::string("Na datech už je přihlášen uživatel:"_cz);
    login.Label2 = std::string("Čas přihlášení: 28.12.2023   23:59:59    Uzivatel: Ing. Jaroslava Novotná-Přibylová, "
                               "polesí Žďárské vrchy"_cz);
    login.Label3 = std::string("Chceš se přesto přihlásit?"_cz);
    login.CaptionNe = std::string("ukončit"_cz);
    return {hs, save, login};
}

// A unit of many compartments, stands and groups (three-digit numbers in every key field).
tools::DatasetOptions largeUnit()
{
    // A large data set, so key fields and grids are filled with long values.
    tools::DatasetOptions o;
    o.large = true;
    o.unit = 4711;
    o.counts = {120, 240, 480, 960, 1600, 3200, 0, 200, 30};
    return o;
}

TEST(mainwindow_display, EveryWindowOfTheMainWindowReadsWhole)
{
    installDesignFonts();
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "large unit" : "demo unit");
        test::RecorderNotifier notes;
        // The fixture's data set is generated from default options for the demo unit and from
        // largeUnit for the large one.
        test::UnitFixture fx(true, large ? largeUnit() : tools::DatasetOptions{});
        auto unit = fx.unit();
        // The demo unit's files are written only in the demo pass.
        if (!large) tools::writeDemoUnit(fx.root);
        fx.writeKel("");
        fx.chooser.pick(fx.zdroj());
        unit->NastavZdrojDat();
        // Compartment 120 of the large unit or 2 of the demo unit is loaded and added to the
        // compartment set, which is then positioned before the window shows it.
        TOddeleni* odd = unit->NactiOddeleni(large ? 120 : 2);
        ASSERT_NE(odd, nullptr);
        unit->GetLHC()->OddeleniMN()->NextElement(odd);
        unit->GetLHC()->OddeleniMN()->NastavNaPrvniRekurz();
        TMainForm form;
        form.setUnit(unit.get());
        form.move(0, 0);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.ZobrazAktualni();

        // Each entry clicks a named button of the main window when look calls it.
        auto click = [&form](const char* button) {
            return [&form, button] { QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton); };
        };
        std::vector<std::pair<std::string, std::function<void()>>> windows = {
            {"hlavicka", click("ButHlavLHC")},      {"bezlesi", click("ButBezl")},
            {"co_je_noveho", click("ButCoJeNov")},  {"texty", click("ButNMD_DTO")},
            {"kopie_porostu", click("ButKopPor")},  {"kopie_skupiny", click("ButKopPSK")},
            {"ochrana", [&form] { form.OchranaPrirodySkupiny(); }},
        };
        // The twelve code-list items, opened through their entries in kPolozky rather than through
        // the popup.
        for (int item = 0; item < 12; ++item)
            windows.push_back({"ciselnik" + std::to_string(item),
                               [&form, item] { form.CisRURPolozka(ciselnikyrur::kPolozky[item]); }});
        const std::vector<QuestionForm> asked = questions();
        for (std::size_t q = 0; q < asked.size(); ++q)
            windows.push_back({"dotaz" + std::to_string(q), [&form, form1 = asked[q]] {
                                   TdotazF1 dialog(&form);
                                   dialog.apply(form1);
                                   dialog.exec();
                               }});

        std::map<std::string, Opened> table;
        // The main window's design size and a 1366x768 screen.
        for (const QSize size : {QSize(735, 520), QSize(1366, 768)}) {
            SCOPED_TRACE(size.width());
            form.resize(size);
            QApplication::processEvents();
            form.ZobrazAktualni();
            // The main window itself must read whole at each size before its windows are opened.
            EXPECT_EQ(smallOrCutTexts(&form), std::vector<std::string>{});
            form.grab().save(QString::fromStdString(std::string(LHP_GUI_TEST_OUTPUT_DIR) + "/window_main_" +
                                                    (large ? "large_" : "demo_") + std::to_string(size.width()) +
                                                    ".png"));
            // Every window is opened at both sizes; table keeps the last result per name, so the
            // printed table shows the 1366x768 pass.
            for (const auto& [what, open] : windows) {
                SCOPED_TRACE(what);
                const Opened seen = look(what, open);
                EXPECT_EQ(seen.faults, std::vector<std::string>{});
                EXPECT_EQ(seen.smallOrCut, std::vector<std::string>{});
                table[what] = seen;
            }
            // Restored to the design size, so the next unit starts from it.
            form.resize(735, 520);
            QApplication::processEvents();
        }
        // The table of titles and opening sizes, for the closing note.
        for (const auto& [what, seen] : table)
            std::printf("%-16s %4dx%-4d %s\n", what.c_str(), seen.size.width(), seen.size.height(), seen.title.c_str());
    }
    // The smallest size recorded by smallOrCutTexts over both units, every window and the main
    // window.
    std::printf("smallest text drawn: %d px (%.2f pt)\n", smallestDrawn.first, smallestDrawn.second);
}

} // namespace window_display_tests
