#include "codelists_model/SekvenFind.h"

namespace lhp::codelists {

namespace {
// Controls stay silent for the search and come back on every path.
class SilencedControls {
public:
    explicit SilencedControls(tables::Cursor& cursor) : cursor_(cursor) { cursor_.disableControls(); }
    ~SilencedControls() { cursor_.enableControls(); }
    SilencedControls(const SilencedControls&) = delete;
    SilencedControls& operator=(const SilencedControls&) = delete;

private:
    tables::Cursor& cursor_;
};
} // namespace

tables::Cursor* TKSekvenFind::usableCursor() const
{
    if (!DataSource || DataField.empty()) return nullptr;
    TTable* table = DataSource->DataSet.get();
    if (!table) return nullptr;
    tables::Cursor& cursor = table->cursor();
    return cursor.findField(DataField) ? &cursor : nullptr;
}

bool TKSekvenFind::Find(std::string_view text, bool exact)
{
    tables::Cursor* cursor = usableCursor();
    if (!cursor) return false;
    tables::Bookmark back = ToBack ? cursor->bookmark() : tables::kNoRow;
    switch (FindStyle) {
    case TFindStyle::FromTop: cursor->first(); break;
    case TFindStyle::FromNext:
        if (!cursor->bof()) cursor->next();
        break;
    case TFindStyle::FromCurrent: break;
    }
    SilencedControls silenced(*cursor);
    if (!ToBack) back = cursor->bookmark();
    // The scan folds both sides itself unless exact.
    const bool found = !cursor->eof() && cursor->scanFor(DataField, text, exact);
    if ((!found || ToBack) && back != tables::kNoRow) cursor->gotoBookmark(back);
    return found;
}

int TKSekvenFind::CountMatches(std::string_view text)
{
    tables::Cursor* cursor = usableCursor();
    if (!cursor) return 0;
    // The count reads the whole view without moving, so the remembered record is where the cursor stays.
    SilencedControls silenced(*cursor);
    return cursor->countMatches(DataField, text);
}

} // namespace lhp::codelists
