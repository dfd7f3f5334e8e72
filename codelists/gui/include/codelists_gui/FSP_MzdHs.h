#pragma once
// The MZD editor: the upper table the user fills, and the lower table built from the built-in decree rows, which
// can be created, edited and deleted.
#include "codelists_gui/EditorForm.h"
#include "tables/cursor.h"

#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QWidget;

namespace lhp {
class TDBGrid;
}

namespace lhp::codelists {

class TFSP_MzdHs : public TCodeListEditorForm {
    Q_OBJECT
public:
    explicit TFSP_MzdHs(QWidget* parent = nullptr);
    ~TFSP_MzdHs() override;

    // The RUR folder and the opened upper table (not owned); the forest-type rule goes to it.
    void setRurFolder(std::string folder) { rurFolder_ = std::move(folder); }
    void setUpperTable(TTable* table);
    // The set-up after the tables are opened: the status line, the lower table opened when its file exists, and
    // the layout that goes with them.
    void NastavRozlozeni();

    TTable* lowerTable() const { return lower_.get(); }

    TDBGrid* DBGrid1;
    QWidget* Panel1;
    QWidget* Panel2;
    QLabel* Label1;
    QPushButton* Button1;
    QPushButton* Button2;
    TDBGrid* DBGrid2;

    void Button1Click();
    void Button2Click();

protected:
    void applyReadOnly() override;
    void closing() override;

private:
    void layoutWithLower(bool lowerExists, bool upperEmpty);
    bool lowerExists() const;
    void detachRule();

    std::string rurFolder_;
    TTable* upper_ = nullptr;
    std::unique_ptr<TTable> lower_;
    tables::CursorHooks::Hook previousRule_;
    bool ruleAttached_ = false;
};

} // namespace lhp::codelists
