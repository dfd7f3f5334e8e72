/*
 * Supplies the editor's starting option set and a fixed table that pairs each option with an item
 * name and a caption. Initial builds a fresh set on each call, while editorOptionItems builds its
 * table once and hands out the same array every time.
 */
#include "scripting/editor/EditorOptions.h"

namespace lhp {

// Thirteen options start switched on; an option left out of this list keeps whatever a
// default-constructed EditorOptions holds.
EditorOptions EditorOptions::Initial()
{
    EditorOptions o;
    for (EditorOption x : {EditorOption::AutoIndent, EditorOption::AutoUnindent, EditorOption::CursorThroughTabs,
                           EditorOption::GroupUndo, EditorOption::Inserting, EditorOption::LineNumbers,
                           EditorOption::ScrollPastEol, EditorOption::CursorWhileReadOnly, EditorOption::ScrollHint,
                           EditorOption::SmartTabs, EditorOption::TripleClicks, EditorOption::SyntaxHighlighting,
                           EditorOption::WantTabs})
        o.set(x, true);
    return o;
}

const std::array<EditorOptionItem, 18>& editorOptionItems()
{
    // The size is part of the return type, so adding or removing an entry means changing the 18 in
    // both places; an & in a caption comes before the letter it marks.
    static const std::array<EditorOptionItem, 18> items {{
        {"AutoIndentItem", "&Auto indent mode", EditorOption::AutoIndent},
        {"UnindentItem", "Backspace &unindents", EditorOption::AutoUnindent},
        {"CursorEOLItem", "Cursor beyond &EOL", EditorOption::ScrollPastEol},
        {"CursorTabItem", "&Cursor through tabs", EditorOption::CursorThroughTabs},
        {"TripleItem", "Enable &triple clicks", EditorOption::TripleClicks},
        {"GroupUndoItem", "&Group Undo", EditorOption::GroupUndo},
        {"HideSelectionItem", "Hide selection", EditorOption::HideSelection},
        {"InsertItem", "&Insert mode", EditorOption::Inserting},
        {"BlanksItem", "&Keep trailing blanks", EditorOption::KeepTrailingBlanks},
        {"OptimalItem", "&Optimal fill", EditorOption::OptimalFill},
        {"SmartItem", "S&mart tab", EditorOption::SmartTabs},
        {"ControlItem", "Sho&w control characters", EditorOption::ShowControlChars},
        {"ReadOnlyItem", "Show cursor while read onl&y", EditorOption::CursorWhileReadOnly},
        {"NumberItem", "Show line nu&mbers", EditorOption::LineNumbers},
        {"HintItem", "Show scro&ll hint", EditorOption::ScrollHint},
        {"UndoItem", "Undo after sa&ve", EditorOption::UndoAfterSave},
        {"HighlightItem", "Use &Syntax highlighting", EditorOption::SyntaxHighlighting},
        {"TabItem", "Use tab cha&racters", EditorOption::UseTabs},
    }};
    return items;
}

} // namespace lhp
