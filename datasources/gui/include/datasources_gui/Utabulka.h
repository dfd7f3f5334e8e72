#pragma once
// The table window: a label over the data grid of one table, shown modally when the data module asks the user to
// fill in a code table it has just created. The grid is the code-list editors' own: a row is posted when it is
// left and when the window closes, and a refused text keeps the planner in its cell.
#include "codelists_gui/EditorForm.h"

#include <string>

class QLabel;

namespace lhp {
class TDBGrid;
}
namespace lhp::codelists {
class TTable;
}

namespace lhp::datasources {

class TTabulkaForm : public codelists::TCodeListEditorForm {
    Q_OBJECT
public:
    explicit TTabulkaForm(QWidget* parent = nullptr);
    ~TTabulkaForm() override;

    // The grid shows and edits `table` (open) until the form is freed.
    void bind(codelists::TTable& table);

    QLabel* Label1;
    TDBGrid* DBGrid1;

protected:
    void closing() override;

private:
    codelists::TTable* table_ = nullptr;
};

// Shows the table window modally over `table` with `label` on top, then frees it. The program installs this as
// the data module's table filler.
void UkazTabulku(const std::string& label, codelists::TTable& table);

} // namespace lhp::datasources
