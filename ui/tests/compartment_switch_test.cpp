/*
 * Drives PrepniOddeleniSDotazem and UlozOddeleniSDotazem against an in-memory CompartmentStore and
 * a form that counts its calls. A table of cases sets the two save settings, whether compartment 1
 * is changed, whether the save fails, and the scripted answer. It then checks the resulting
 * current compartment, the number of saves, whether the change survived, that the form ended
 * enabled and was refreshed once, and the single message if there is one. The second test checks
 * the question texts and focus for the save question and for the discard question.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/cz.h"
#include "platform/text.h"
#include "testsupport/recorder_notifier.h"
#include "ui/CompartmentSwitch.h"

using namespace lhp;
using namespace lhp::literals;

namespace {

// Compartments by number, each with a changed flag; one current, one loaded beside it.
class MemoryStore : public CompartmentStore {
public:
    // The keys are the known compartment numbers, listed in ascending order by SeznamOddeleni, and
    // each value is that compartment's changed flag.
    std::map<int, bool> changed{{1, false}, {2, false}, {12, false}};
    int current = 1;
    // Set by Load and cleared by SwitchToLoaded or DropLoaded. Every case expects it to be empty
    // once the switch returns.
    std::optional<int> loaded;
    bool saveFails = false;
    int saves = 0;

    std::vector<std::string> SeznamOddeleni() const override
    {
        std::vector<std::string> out;
        for (const auto& [n, c] : changed) out.push_back(std::to_string(n));
        return out;
    }
    std::string CurrentNumber() const override { return std::to_string(current); }
    // at throws if current is a number the map does not hold.
    bool CurrentChanged() const override { return changed.at(current); }
    bool Load(int number) override
    {
        // Rejecting numbers missing from the map is how an unknown target such as " 99" fails.
        if (!changed.count(number)) return false;
        loaded = number;
        return true;
    }
    bool MarksFromEntryMethods() override { return false; }
    void SwitchToLoaded() override
    {
        changed[current] = false;  // the compartment left is freed with its changes
        // Dereferences loaded, so it must only follow a successful Load.
        current = *loaded;
        loaded.reset();
    }
    void DropLoaded() override { loaded.reset(); }
    bool SaveCurrent() override
    {
        // A failing save counts nothing and keeps the changed flag, which the failed-save case
        // checks.
        if (saveFails) return false;
        ++saves;
        changed[current] = false;
        return true;
    }
};

// Records whether the form is disabled and how often it is refreshed. Each case expects it enabled
// again and refreshed exactly once.
struct Form : SwitchForm {
    bool enabled = true;
    int refreshes = 0;
    void Disable() override { enabled = false; }
    void Enable() override { enabled = true; }
    void Refresh() override { ++refreshes; }
};

// Copies the global UI settings on construction and writes them back on destruction, so each case
// starts from the same settings.
struct SettingsScope {
    UiSettings saved = uiSettings();
    ~SettingsScope() { uiSettings() = saved; }
};

TEST(ui_combo, CompartmentSwitchAsksSavesOrKeepsTheCompartment)
{
    // A currentAfter other than 1 means the switch happened. The saves and changeKept fields
    // describe compartment 1 afterwards.
    struct Case {
        const char* name;
        bool jenTlacit;
        bool ptatSe;
        bool change;
        bool saveFails;
        std::optional<bool> answer;  // the question's "Ano"/"Ne"; none: no question expected
        const char* target;
        int currentAfter;
        int saves;
        bool changeKept;
        const char* message;
    } cases[] = {
        {"unknown number", false, true, true, false, {}, " 99", 1, 0, true, "Vybrané oddělení neexistuje."},
        {"not a number", false, true, false, false, {}, "x", 1, 0, false, "Vybrané oddělení neexistuje."},
        {"no question", false, false, true, false, {}, " 12", 12, 1, false, nullptr},
        {"saved after Ano", false, true, true, false, true, "  2", 2, 1, false, nullptr},
        {"Ne drops", false, true, true, false, false, "2", 2, 0, false, nullptr},
        {"unchanged", false, true, false, false, {}, "2", 2, 0, false, nullptr},
        {"failed save stays", false, true, true, true, true, "2", 1, 0, true,
         "Nepodařilo se uložit stávající oddělení."},
        {"JenTlacit Ne stays", true, true, true, false, false, "2", 1, 0, true, nullptr},
        {"JenTlacit Ano drops", true, true, true, false, true, "2", 2, 0, false, nullptr},
        {"JenTlacit unchanged", true, true, false, false, {}, "2", 2, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsScope settings;
        // With UkladatJenTlacitkem set, a switch never saves. Ano switches and drops the changes,
        // while Ne stays with them.
        uiSettings().UkladatJenTlacitkem = c.jenTlacit;
        uiSettings().PtatSeNaUkladani = c.ptatSe;
        test::RecorderNotifier recorder;
        // An answer is scripted only where a question is expected, and unusedFormAnswers below
        // catches one that was never asked.
        if (c.answer) recorder.scriptFormAnswer({*c.answer, false});
        MemoryStore store;
        store.changed[1] = c.change;
        store.saveFails = c.saveFails;
        Form form;
        const bool switched = U_ZobrComb::PrepniOddeleniSDotazem(&form, store, c.target, true);
        // A switch is reported exactly when the current compartment moved off 1.
        EXPECT_EQ(switched, c.currentAfter != 1);
        EXPECT_EQ(store.current, c.currentAfter);
        EXPECT_FALSE(store.loaded.has_value());
        EXPECT_EQ(store.saves, c.saves);
        // Reads compartment 1's flag, which SwitchToLoaded clears when the compartment is left.
        EXPECT_EQ(store.changed[1], c.changeKept);
        EXPECT_TRUE(form.enabled);
        EXPECT_EQ(form.refreshes, 1);
        EXPECT_EQ(recorder.unusedFormAnswers(), 0u);
        const auto messages = recorder.messages();
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u);
            // Messages are recorded in CP1250, so the expected UTF-8 text is converted before
            // comparing.
            EXPECT_EQ(messages[0], text::utf8ToCp1250(c.message));
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
}

TEST(ui_combo, TheSaveQuestionsCarryTheirTexts)
{
    SettingsScope settings;
    {
        test::RecorderNotifier recorder;
        recorder.scriptFormAnswer({false, false});
        MemoryStore store;
        // Compartment 12 is current, so its number appears in the question text.
        store.current = 12;
        store.changed[12] = true;
        // Answering Ne to the save question yields Declined.
        EXPECT_EQ(U_ZobrComb::UlozOddeleniSDotazem(store), U_ZobrComb::SaveResult::Declined);
        ASSERT_EQ(recorder.forms().size(), 1u);
        const QuestionForm q = recorder.forms()[0];
        EXPECT_EQ(q.Caption, "Dotaz na uložení."_cz);
        EXPECT_EQ(q.Label1, "V oddělení 12 byly provedeny změny ."_cz);
        EXPECT_EQ(q.Label2, "Mají se změny uložit ?"_cz);
        EXPECT_EQ(q.Label3, "");
        EXPECT_TRUE(q.FocusAno);
    }
    {
        uiSettings().UkladatJenTlacitkem = true;
        test::RecorderNotifier recorder;
        recorder.scriptFormAnswer({false, false});
        MemoryStore store;
        store.changed[1] = true;
        // A Ne answer to the discard question keeps compartment 1, so the switch returns false.
        EXPECT_FALSE(U_ZobrComb::PrepniOddeleniSDotazem(nullptr, store, "2", false));
        ASSERT_EQ(recorder.forms().size(), 1u);
        const QuestionForm q = recorder.forms()[0];
        EXPECT_EQ(q.Label1, "V oddělení 1 jsou neuložené změny."_cz);
        EXPECT_EQ(q.Label2, "Při přepnutí se ztratí. Přesto přepnout ?"_cz);
        // In the discard question the focus is not on Ano.
        EXPECT_FALSE(q.FocusAno);
    }
}

} // namespace
