#pragma once
// The code-list editors that are a data grid each: owners, forest managers, cadastral areas, the three levels of
// organisational units, PLT by forest type and the contractually protected areas. The opening command binds and
// opens their tables.
#include "codelists_gui/EditorForm.h"

class QLabel;

namespace lhp {
class TDBGrid;
}

namespace lhp::codelists {

// One grid filling the form.
class TSingleGridEditor : public TCodeListEditorForm {
    Q_OBJECT
public:
    TSingleGridEditor(const char* name, std::string_view caption, QWidget* parent);

    void setTable(TTable* table);
    TTable* table() const { return table_; }
    TDBGrid* DBGrid1;

protected:
    void applyReadOnly() override;
    void closing() override;
    TTable* table_ = nullptr;
};

class TFSP_Majet : public TSingleGridEditor {
    Q_OBJECT
public:
    explicit TFSP_Majet(QWidget* parent = nullptr);
};

// Opens its table when it is shown; on closing posts a pending row and flushes the table's session.
class TS_OLH : public TSingleGridEditor {
    Q_OBJECT
public:
    explicit TS_OLH(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void closing() override;
};

class TFSP_Katast : public TSingleGridEditor {
    Q_OBJECT
public:
    explicit TFSP_Katast(QWidget* parent = nullptr);
};

class TFPLT_LT : public TSingleGridEditor {
    Q_OBJECT
public:
    explicit TFPLT_LT(QWidget* parent = nullptr);
};

class TFSmlChrUz : public TSingleGridEditor {
    Q_OBJECT
public:
    explicit TFSmlChrUz(QWidget* parent = nullptr);
};

// Three labelled grids side by side.
class TFSP_OrgUr : public TCodeListEditorForm {
    Q_OBJECT
public:
    explicit TFSP_OrgUr(QWidget* parent = nullptr);

    void setTables(TTable* level1, TTable* level2, TTable* level3);
    TDBGrid* DBGrid1;
    TDBGrid* DBGrid2;
    TDBGrid* DBGrid3;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;

protected:
    void applyReadOnly() override;
    void closing() override;

private:
    TTable* tables_[3] = {nullptr, nullptr, nullptr};
};

} // namespace lhp::codelists
