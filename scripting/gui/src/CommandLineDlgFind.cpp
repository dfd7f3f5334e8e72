// Find, find next and replace in the script dialog's editor.
#include <QComboBox>
#include <QRadioButton>
#include <Qsci/qsciscintilla.h>

#include "platform/notifier.h"
#include "platform_qt/qstring_bridge.h"
#include "scripting_gui/CommandLineDlg.h"
#include "scripting_gui/SyntaxFindDialog.h"

namespace lhp {

// Find presets the dialog to search mode, taking the selection as the text and scope when there is
// one, else the whole text and the word at the caret. Only an Ok or All result runs a search; All
// is passed on to Options, and the resulting options are kept in searchOptions_ for FindNext.
void TCommandLineDlg::Find()
{
    // The dialog is created once, parented to this, and reused, so it keeps the last text and
    // settings.
    if (!findDialog_) findDialog_ = new TSyntaxFindDialog(this);
    findDialog_->SearchRadioButton->setChecked(true);
    if (SyntaxEdit->hasSelectedText()) {
        findDialog_->FindTextComboBox->setEditText(SyntaxEdit->selectedText());
        findDialog_->SelectedRadioButton->setChecked(true);
    } else {
        findDialog_->GlobalRadioButton->setChecked(true);
        int line = 0, index = 0;
        SyntaxEdit->getCursorPosition(&line, &index);
        const QString word = SyntaxEdit->wordAtLineIndex(line, index);
        // With no word at the caret, the combo keeps whatever text it had before.
        if (!word.isEmpty()) findDialog_->FindTextComboBox->setEditText(word);
    }
    const int result = findDialog_->exec();
    if (result != TSyntaxFindDialog::Ok && result != TSyntaxFindDialog::All) return;
    searchOptions_ = findDialog_->Options(result == TSyntaxFindDialog::All);
    search(qt::fromQString(findDialog_->FindText()), searchOptions_);
}

void TCommandLineDlg::FindNext()
{
    // Without a dialog or a search text there is nothing to repeat, so the full dialog opens
    // instead.
    if (!findDialog_ || findDialog_->FindText().isEmpty()) {
        Find();
        return;
    }
    SearchOptions options = searchOptions_;
    // Clearing these two makes a repeat go on from the current position over the whole text,
    // instead of restarting at the scope start or staying inside the selection.
    options.set(SearchOption::FromScopeStart, false);
    options.set(SearchOption::SelectedOnly, false);
    search(qt::fromQString(findDialog_->FindText()), options);
}

void TCommandLineDlg::search(const std::string& text, SearchOptions options)
{
    bool regex = false;
    // searchPattern also decides, through regex, whether the pattern is searched as a regular
    // expression.
    const QString pattern = qt::toQString(searchPattern(text, options, regex));
    const bool caseSensitive = options.has(SearchOption::CaseSensitive);
    const bool words = options.has(SearchOption::WholeWords) && !options.has(SearchOption::RegularExpression);
    // A regular-expression search always runs forwards and ignores Backwards.
    const bool forward = options.has(SearchOption::RegularExpression) || !options.has(SearchOption::Backwards);

    bool found = false;
    if (options.has(SearchOption::SelectedOnly)) {
        found = SyntaxEdit->findFirstInSelection(pattern, regex, caseSensitive, words, forward, true);
    } else {
        // A line of -1 makes findFirst start at the current position; wrapping is passed as false.
        int line = -1, index = -1;
        if (options.has(SearchOption::FromScopeStart)) {
            if (forward) {
                line = 0;
                index = 0;
            } else {
                line = std::max(0, SyntaxEdit->lines() - 1);
                index = static_cast<int>(SyntaxEdit->text(line).length());
            }
        } else if (!forward && SyntaxEdit->hasSelectedText()) {
            // Backwards from the caret means before the occurrence found last.
            int lineTo = 0, indexTo = 0;
            // The selection start becomes the start point, so a backward search does not find the
            // same match again.
            SyntaxEdit->getSelection(&line, &index, &lineTo, &indexTo);
        }
        found = SyntaxEdit->findFirst(pattern, regex, caseSensitive, words, false, forward, line, index, true);
    }
    if (!found) {
        notifier().showMessage(MessageKind::Information, "No further occurence of '" + text + "' found.");
        return;
    }
    if (!options.has(SearchOption::Replace)) return;

    // Without a dialog, the replacement is empty.
    const QString replacement = findDialog_ ? findDialog_->NewText() : QString();
    bool all = options.has(SearchOption::ReplaceAll);
    bool prompt = options.has(SearchOption::PromptOnReplace);
    // Each found occurrence is selected. Answering All switches to replace-all without further
    // prompts. No skips it, and without ReplaceAll one answer ends the loop. findNext repeats the
    // last search.
    while (found) {
        Answer answer = Answer::Yes;
        if (prompt) {
            const std::string occurrence = qt::fromQString(SyntaxEdit->selectedText());
            answer = notifier().ask("Replace this occurence of '" + occurrence + "'?", Buttons::YesNoCancelAll);
        }
        if (answer == Answer::Cancel) break;
        if (answer == Answer::All) {
            all = true;
            prompt = false;
        }
        if (answer == Answer::Yes || answer == Answer::All) SyntaxEdit->replace(replacement);
        if (!all) break;
        found = SyntaxEdit->findNext();
    }
}

} // namespace lhp
