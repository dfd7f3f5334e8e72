#pragma once
// The program-wide mark that a code-list combo is writing its choice into a table: the table's own reactions to
// a changed column stay quiet meanwhile (the combo writes several columns that belong together).

namespace lhp::codelists {

bool comboIsWriting();

// Marks the writing for its scope; scopes nest.
class ComboWritingScope {
public:
    ComboWritingScope();
    ~ComboWritingScope();
    ComboWritingScope(const ComboWritingScope&) = delete;
    ComboWritingScope& operator=(const ComboWritingScope&) = delete;
};

} // namespace lhp::codelists
