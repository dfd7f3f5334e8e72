#pragma once
// The two MZD tables of the RUR folder: the upper one the user fills ("MEL_DREV.DB") and the lower one, a copy of
// the built-in decree table ("MelDRVyhl.DB") that may be created, changed and deleted.
#include <string>
#include <string_view>

namespace lhp::tables {
class Cursor;
class TableSession;
}
namespace lhp::codelists {
class TTable;
}

namespace lhp::codelists::SP_MzdHs {

inline constexpr const char* kLowerTable = "MelDRVyhl.DB";
inline constexpr const char* kLowerTableNew = "MelDRVyh2.DB";

// The forest types of an upper row as stored: trimmed, upper-cased, ending with " X".
std::string StoredForestTypes(std::string_view lt);
// The upper table's before-post rule.
void ApplyForestTypeRule(tables::Cursor& upper);

// Which table gives the MZD, for the status line; empty when the upper table has rows and no lower one exists
// (the upper table's own text then).
std::string StatusText(bool upperHasRows, bool lowerExists);

// Copies every upper row of the current row's management set as set + 10000 in one batch; a copy that collides
// with rows there already adds nothing and reaches the caller.
void CopyManagementSet(TTable& upper);

// The lower table built anew from the built-in rows: asked first when it exists ("Ne" ends it: false). It is
// built as MelDRVyh2.DB and swapped in by one batch, so a failure leaves the old table as it was. The caller
// closes its cursor on the lower table before and reopens it after.
bool CreateLowerTable(tables::TableSession& session, const std::string& rurFolder);
// Asks, then deletes the lower table; false when it does not exist or the user declined.
bool DeleteLowerTable(tables::TableSession& session, const std::string& rurFolder);

} // namespace lhp::codelists::SP_MzdHs
