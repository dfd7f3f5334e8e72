// The find dialog's rules, history and options, and find, find next and replace in the script dialog's editor.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

#include "script_dialog_fixture.h"
#include "scripting_gui/SyntaxFindDialog.h"

using namespace lhp;
using lhp::test::cp;

namespace {

// Once the find dialog is shown modally: lets `act` fill it in and close it.
void whenFindShown(std::function<void(TSyntaxFindDialog*)> act)
{
    // The timer fires from the event loop the modal dialog runs, so act sees the open dialog while
    // the call that opened it is still blocked; if the active modal widget is not yet a find
    // dialog, the lambda re-posts itself for a later pass.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<TSyntaxFindDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            whenFindShown(act);
            return;
        }
        act(dialog);
    });
}

} // namespace

TEST(find_dialog, EnablingRules)
{
    // A new dialog starts with the Search, Forward, Global and Home buttons checked, and the
    // tooltip text is compared exactly as spelled.
    TSyntaxFindDialog d;
    EXPECT_TRUE(d.SearchRadioButton->isChecked());
    EXPECT_TRUE(d.ForwardRadioButton->isChecked());
    EXPECT_TRUE(d.GlobalRadioButton->isChecked());
    EXPECT_TRUE(d.HomeRadioButton->isChecked());
    EXPECT_EQ(d.CompressCheckBox->toolTip(), "Treat continous space characters as one space");
    // OK needs non-empty find text, All needs that plus replace mode, and the new text and prompt
    // boxes follow the mode alone.
    const struct {
        bool replace;
        const char* text;
        bool ok;
        bool all;
    } cases[] = {
        {false, "", false, false},
        {false, "abc", true, false},
        {true, "", false, false},
        {true, "abc", true, true},
    };
    for (const auto& c : cases) {
        (c.replace ? d.ReplaceRadioButton : d.SearchRadioButton)->setChecked(true);
        d.FindTextComboBox->setEditText(c.text);
        EXPECT_EQ(d.OKButton->isEnabled(), c.ok) << c.replace << c.text;
        EXPECT_EQ(d.AllButton->isEnabled(), c.all) << c.replace << c.text;
        EXPECT_EQ(d.NewTextComboBox->isEnabled(), c.replace);
        EXPECT_EQ(d.PromptCheckBox->isEnabled(), c.replace);
    }
    // Checking RE disables whole word, compress and both direction buttons; the false pass comes
    // last to show that unchecking enables them again.
    for (bool re : {true, false}) {
        d.RECheckBox->setChecked(re);
        for (QWidget* w : std::initializer_list<QWidget*>{d.WholeWordCheckBox, d.CompressCheckBox,
                                                          d.ForwardRadioButton, d.BackwardRadioButton})
            EXPECT_EQ(w->isEnabled(), !re) << w->objectName().toStdString();
    }
}

TEST(find_dialog, HistoryPutsTheTextFirstOnce)
{
    TSyntaxFindDialog d;
    // Each OK click records the text in the history; entering abc a second time moves it to the
    // front instead of adding it again, so two items remain, abc then x.
    for (const char* text : {"abc", "x", "abc"}) {
        d.FindTextComboBox->setEditText(text);
        d.OKButton->click();
    }
    ASSERT_EQ(d.FindTextComboBox->count(), 2);
    EXPECT_EQ(d.FindTextComboBox->itemText(0), "abc");
    EXPECT_EQ(d.FindTextComboBox->itemText(1), "x");
    EXPECT_EQ(d.FindTextComboBox->currentText(), "abc");
}

TEST(find_dialog, OptionsTable)
{
    const struct {
        std::function<void(TSyntaxFindDialog&)> set;
        SearchOption option;
    } cases[] = {
        {[](TSyntaxFindDialog& d) { d.CaseCheckBox->setChecked(true); }, SearchOption::CaseSensitive},
        {[](TSyntaxFindDialog& d) { d.WholeWordCheckBox->setChecked(true); }, SearchOption::WholeWords},
        {[](TSyntaxFindDialog& d) { d.BackwardRadioButton->setChecked(true); }, SearchOption::Backwards},
        {[](TSyntaxFindDialog& d) { d.SelectedRadioButton->setChecked(true); }, SearchOption::SelectedOnly},
        {[](TSyntaxFindDialog& d) { d.NonSpacingCheckBox->setChecked(true); }, SearchOption::IgnoreNonSpacing},
        {[](TSyntaxFindDialog& d) { d.CompressCheckBox->setChecked(true); }, SearchOption::CompressSpaces},
        {[](TSyntaxFindDialog& d) { d.RECheckBox->setChecked(true); }, SearchOption::RegularExpression},
        {[](TSyntaxFindDialog& d) { d.PromptCheckBox->setChecked(true); }, SearchOption::PromptOnReplace},
        {[](TSyntaxFindDialog& d) { d.ReplaceRadioButton->setChecked(true); }, SearchOption::Replace},
    };
    // Each row uses a fresh dialog with Cursor checked, since the default Home choice sets
    // FromScopeStart; after one control is set, the bits must hold that single option.
    for (const auto& c : cases) {
        TSyntaxFindDialog d;
        d.CursorRadioButton->setChecked(true);
        c.set(d);
        SearchOptions expected;
        expected.set(c.option, true);
        EXPECT_EQ(d.Options(false).bits, expected.bits) << static_cast<int>(c.option);
    }
    // With nothing changed, the only bit is FromScopeStart, from the default Home button.
    TSyntaxFindDialog d;
    EXPECT_EQ(d.Options(false).bits, static_cast<uint16_t>(SearchOption::FromScopeStart));
    d.ReplaceRadioButton->setChecked(true);
    // Passing true while in replace mode adds ReplaceAll beside Replace.
    const SearchOptions all = d.Options(true);
    EXPECT_TRUE(all.has(SearchOption::Replace));
    EXPECT_TRUE(all.has(SearchOption::ReplaceAll));
}

TEST(find_dialog, SpaceCompressionPattern)
{
    // With CompressSpaces, "a  b.c" becomes a pattern: the two blanks turn into [ \t]+, the dot is
    // escaped and regex is set; with RegularExpression already on, the text comes back unchanged.
    SearchOptions o;
    o.set(SearchOption::CompressSpaces, true);
    bool regex = false;
    EXPECT_EQ(searchPattern("a  b.c", o, regex), "a[ \\t]+b\\.c");
    EXPECT_TRUE(regex);
    o.set(SearchOption::RegularExpression, true);
    EXPECT_EQ(searchPattern("a  b", o, regex), "a  b");
}

struct find_dialog_editor : test::ScriptDialogFixture {
    TCommandLineDlg* d = nullptr;
    void SetUp() override
    {
        ScriptDialogFixture::SetUp();
        d = open(world.get());
    }
    // Only the cursor's line; the index within it is dropped.
    int caretLine()
    {
        int line = 0, index = 0;
        d->SyntaxEdit->getCursorPosition(&line, &index);
        return line;
    }
};

TEST_F(find_dialog_editor, FindTakesTheSelectionOrTheWordAtTheCaret)
{
    setText(d, "alpha beta\nbeta gamma\nbeta");
    d->SyntaxEdit->setSelection(0, 6, 0, 10);
    QString seenText;
    bool seenSelected = false;
    whenFindShown([&](TSyntaxFindDialog* f) {
        seenText = f->FindTextComboBox->currentText();
        seenSelected = f->SelectedRadioButton->isChecked();
        f->CancelButton->click();
    });
    d->Find();
    EXPECT_EQ(seenText, "beta");
    EXPECT_TRUE(seenSelected);

    // With no selection, column 7 of "beta gamma" lies in gamma, which becomes the prefilled word,
    // and the scope is not Selected.
    d->SyntaxEdit->setCursorPosition(1, 7);
    whenFindShown([&](TSyntaxFindDialog* f) {
        seenText = f->FindTextComboBox->currentText();
        seenSelected = f->SelectedRadioButton->isChecked();
        EXPECT_TRUE(f->SearchRadioButton->isChecked());
        f->CursorRadioButton->setChecked(true);
        f->FindTextComboBox->setEditText("beta");
        f->OKButton->click();
    });
    d->Find();
    EXPECT_EQ(seenText, "gamma");
    EXPECT_FALSE(seenSelected);
    EXPECT_EQ(caretLine(), 2) << "from the caret on";
    EXPECT_EQ(d->SyntaxEdit->selectedText(), "beta");

    // Find next starts at the caret: nothing further.
    d->FindNext();
    EXPECT_EQ(notes.messages(), (std::vector<std::string>{"No further occurence of 'beta' found."}));
}

TEST_F(find_dialog_editor, ReplaceWithPromptsAndCompression)
{
    setText(d, "x1 x2 x3 x4");
    // Replaces each x followed by a digit with y from the start, asking before each one.
    const auto replaceAll = [](TSyntaxFindDialog* f) {
        f->ReplaceRadioButton->setChecked(true);
        f->HomeRadioButton->setChecked(true);
        f->RECheckBox->setChecked(true);
        f->FindTextComboBox->setEditText("x[0-9]");
        f->NewTextComboBox->setEditText("y");
        f->PromptCheckBox->setChecked(true);
        f->AllButton->click();
    };
    // The scripted answers are used in order: Yes replaces x1, No keeps x2, and All replaces x3
    // and x4 without asking again, giving "y x2 y y" with no answer left over.
    for (Answer a : {Answer::Yes, Answer::No, Answer::All}) notes.scriptAnswer(a);
    whenFindShown(replaceAll);
    d->Find();
    EXPECT_EQ(d->SyntaxEdit->text(), "y x2 y y");
    ASSERT_GE(notes.calls().size(), 3u);
    EXPECT_EQ(notes.calls()[0].text, "Replace this occurence of 'x1'?");
    EXPECT_EQ(notes.calls()[0].buttons, Buttons::YesNoCancelAll);
    EXPECT_EQ(notes.unusedAnswers(), 0u);

    // Cancel stops at once.
    setText(d, "x1 x2");
    notes.clear();
    // Cancel at the first prompt ends the whole replace with nothing changed.
    notes.scriptAnswer(Answer::Cancel);
    whenFindShown(replaceAll);
    d->Find();
    EXPECT_EQ(d->SyntaxEdit->text(), "x1 x2");

    // Runs of blanks as one.
    setText(d, "a   b");
    // With CompressSpaces, the single blank in "a b" matches the three blanks of the text.
    whenFindShown([](TSyntaxFindDialog* f) {
        f->SearchRadioButton->setChecked(true);
        f->RECheckBox->setChecked(false);
        f->CompressCheckBox->setChecked(true);
        f->FindTextComboBox->setEditText("a b");
        f->OKButton->click();
    });
    d->Find();
    EXPECT_EQ(d->SyntaxEdit->selectedText(), "a   b");
}

TEST_F(find_dialog_editor, BackwardFromHomeStartsAtTheEnd)
{
    setText(d, "k\nk\nk");
    d->SyntaxEdit->setCursorPosition(1, 0);
    whenFindShown([](TSyntaxFindDialog* f) {
        f->FindTextComboBox->setEditText("k");
        f->BackwardRadioButton->setChecked(true);
        f->HomeRadioButton->setChecked(true);
        f->OKButton->click();
    });
    d->Find();
    EXPECT_EQ(caretLine(), 2);
    // Find next goes on backwards from there.
    d->FindNext();
    EXPECT_EQ(caretLine(), 1);
    // No message box is shown, since both searches found a k.
    EXPECT_TRUE(notes.calls().empty());
}
