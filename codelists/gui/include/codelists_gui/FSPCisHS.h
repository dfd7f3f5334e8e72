#pragma once
// The management-set measures editor: the unit's management sets in a string grid; on closing, changes are saved
// as the RUR model files, RUR.POM and TAB_HS, or discarded (the caller reloads the RUR files).
#include "codelists_gui/EditorForm.h"

#include <string>

class QGroupBox;
class QPushButton;

namespace lhp {
class TStringGridMuj;
}

namespace lhp::codelists {

class TCiselNebix;

namespace SP_PHSW {
// The measures grid's look and its twelve visible columns, built from the management set's properties.
void SetupHSMeasuresGrid(TStringGridMuj& grid);
}

class TFSPCisHS : public TCodeListEditorForm {
    Q_OBJECT
public:
    explicit TFSPCisHS(QWidget* parent = nullptr);

    // The unit's code-list sets (not owned) and its RUR folder.
    void setLists(TCiselNebix* lists) { lists_ = lists; }
    void setRurFolder(std::string folder) { rurFolder_ = std::move(folder); }
    // After closing: the user declined to save, and the RUR files are to be read again.
    bool reloadRequested() const { return reload_; }
    // Shows the sets again (the program's refresh).
    void refreshFromLists();

    QGroupBox* GroupBox1;
    TStringGridMuj* StGrmHSZasahRur;
    QPushButton* ButPridej;
    QPushButton* ButZkopiruj;
    QPushButton* ButUber;

    void UberRadekClick();

protected:
    void showEvent(QShowEvent* event) override;
    void applyReadOnly() override;
    void closing() override;

private:
    TCiselNebix* lists_ = nullptr;
    std::string rurFolder_;
    bool removed_ = false;
    bool added_ = false;
    bool reload_ = false;
};

} // namespace lhp::codelists
