#pragma once
// The thinning-table editor: the table in a grid, and four generators that replace its rows.
#include "codelists_gui/EditorForm.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace lhp {
class TDBGrid;
}

namespace lhp::codelists {

class TFSP_Probir : public TCodeListEditorForm {
    Q_OBJECT
public:
    explicit TFSP_Probir(QWidget* parent = nullptr);

    // The opened thinning table (not owned); its display settings are applied.
    void setTable(TTable* table);

    QLabel* Label1;
    QCheckBox* Ch_probZTab;
    QCheckBox* Ch_ZasetrovatHodnotnePrimesy;
    TDBGrid* DBGrid1;
    QPushButton* Button1;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;

    // The generators; a failure is shown and leaves the table as it was.
    void Generate(int button);

protected:
    void applyReadOnly() override;
    void closing() override;

private:
    TTable* table_ = nullptr;
};

} // namespace lhp::codelists
