#pragma once
// The script editor's options and the "Options" menu that shows them: one checkable item per option.
#include <array>
#include <bitset>
#include <cstddef>

namespace lhp {

enum class EditorOption {
    AutoIndent,
    AutoUnindent,
    ScrollPastEol,
    CursorThroughTabs,
    TripleClicks,
    GroupUndo,
    HideSelection,
    Inserting,
    KeepTrailingBlanks,
    OptimalFill,
    SmartTabs,
    ShowControlChars,
    CursorWhileReadOnly,
    LineNumbers,
    ScrollHint,
    UndoAfterSave,
    SyntaxHighlighting,
    UseTabs,
    WantTabs,  // no menu item
};
inline constexpr std::size_t EditorOptionCount = 19;

class EditorOptions {
public:
    bool has(EditorOption o) const { return bits_.test(static_cast<std::size_t>(o)); }
    void set(EditorOption o, bool on) { bits_.set(static_cast<std::size_t>(o), on); }
    bool operator==(const EditorOptions&) const = default;

    // The options a new script editor starts with.
    static EditorOptions Initial();

private:
    std::bitset<EditorOptionCount> bits_;
};

struct EditorOptionItem {
    const char* name;     // the menu item's object name
    const char* caption;  // CP1250
    EditorOption option;
};
// The "Options" menu, in menu order.
const std::array<EditorOptionItem, 18>& editorOptionItems();

} // namespace lhp
