#pragma once
// The sequential finder: searches the table of a data source record by record for a column's text.
#include "codelists_model/Table.h"

#include <string>
#include <string_view>

namespace lhp::codelists {

enum class TFindStyle : uint8_t { FromCurrent, FromTop, FromNext };

class TKSekvenFind {
public:
    TDataSource* DataSource = nullptr;
    std::string DataField;
    TFindStyle FindStyle = TFindStyle::FromCurrent;
    bool ToBack = false;

    // Without ToBack a hit stays on the found record and a miss returns to where the search started (after the
    // start move); with ToBack the cursor always returns to where it stood. Unless exact, both sides compare
    // folded to upper case.
    bool Find(std::string_view text, bool exact);
    // Records whose column text equals `text` exactly, over the whole view; the position is kept.
    int CountMatches(std::string_view text);

private:
    tables::Cursor* usableCursor() const;
};

} // namespace lhp::codelists
