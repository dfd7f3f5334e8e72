#pragma once
// The multi-row grid bound to a forest set: a title row and one row per element, every cell on its property's
// mark colour; typed text is checked by the column's item type, Enter and leaving go to the cursor rules.
#include <QFont>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "ui/GridBinding.h"
#include "ui/GridModel.h"
#include "ui/Receivers.h"
#include "ui_gui/BoundForm.h"

class QLineEdit;
class QKeyEvent;
class QPainter;

namespace lhp {

// What the window that owns a control attaches to it. Each is empty until attached.
struct GridHooks {
    std::function<void()> enter;            // the control received the focus
    std::function<void()> exit;             // it lost the focus (after its own leave handling)
    std::function<bool(QKeyEvent*)> key;    // a key before the control's own handling; true: consumed
    std::function<bool(int column, int row)> selectCell;  // a cell about to be selected; false refuses it
    std::function<void()> doubleClick;
};

// Detaches a control's exit hook for a scope and attaches it again on every way out, so that the leave handling a
// handler runs itself does not come back into the handler.
class ExitHookPause {
public:
    explicit ExitHookPause(GridHooks& hooks) : hooks_(hooks), kept_(std::move(hooks.exit)) { hooks.exit = nullptr; }
    ~ExitHookPause() { hooks_.exit = std::move(kept_); }
    ExitHookPause(const ExitHookPause&) = delete;
    ExitHookPause& operator=(const ExitHookPause&) = delete;

private:
    GridHooks& hooks_;
    std::function<void()> kept_;
};

class TStringGridMuj : public QWidget, public BoundControl, public RowColumnTarget {
    Q_OBJECT
public:
    explicit TStringGridMuj(QWidget* parent = nullptr);
    ~TStringGridMuj() override;

    GridBinding Binding;
    GridHooks Hooks;
    // Why the focus came last (a window active again gives the focus back without the user entering the grid).
    Qt::FocusReason LastFocusReason = Qt::OtherFocusReason;
    int DefaultRowHeight = 18;
    int PrvniRadaHeigth = -1;  // -1: the title row keeps its height
    bool FVyskaRadkuDleTextu = false;
    int FZvyrazneni = 0;  // 1: the current cell is highlighted
    bool VybiraloSe = false;
    QColor TitleColor = QColor(240, 240, 240);
    QFont TitleFont;
    QColor TitleFontColor = QColor(0, 0, 0);
    // Set by every copy of the set into the grid: the next mouse move brings the current row into view.
    bool DrzetRowVOknePoMnozineDoGridu = false;
    void setBoundForm(BoundForm* form) { form_ = form; }

    // The overview look (no editing, a tall title row) and the entry look (editing, a low title row).
    void NastavStylPrehledu();
    void NastavStylVstupu();

    // Copies the set into the grid and selects the row of the set's current element.
    void MnozinaDoGridu();
    void ObnovZMnoziny();
    void PridejRadek();
    void ZkopirujRadek();
    void UberRadek();
    // Read-only: the bound set's switch (true with nothing bound). Switching it off may ask the user (the set's
    // sharing lock); editing comes back only when the set did not stay read-only. Switched while nothing is bound,
    // the grid takes no typing until a set is bound, which then gets the switch as asked.
    bool PouzeCteni() const { return Binding.PouzeCteni(); }
    void SetPouzeCteni(bool readOnly);
    bool EditingAllowed() const { return editingAllowed_; }

    int Row() const { return row_; }
    int Col() const { return col_; }
    // The first data row shown below the title row.
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);
    // Data rows that fit below the title row from the top row on (at least 1).
    int VisibleRowCount() const;
    // Moves the selection without running any rule.
    void SetLRow(int row);
    int RowHeight(int row) const;
    // The left edge of a column and the top edge of a row inside the grid, counted from the first column and row
    // without regard to scrolling (one pixel of grid line before each).
    int LevyOkrajSloupce(int column) const;
    int HorniOkrajRadku(int row) const;
    QRect CellRect(int column, int row) const;
    // The font a data cell's text is drawn in: the grid's own made smaller a point at a time, down to the readable
    // size, until the text fits the column; a value without blanks still too wide then is elided.
    QFont CellFont(int column, const QString& text) const;
    // The cell's text (the title in row 0) is drawn whole: not elided, no wrapped line below the cell. A text
    // drawn otherwise shows whole in the cell's tooltip.
    bool TextWhole(int column, int row) const;
    // The text a cell's tooltip shows.
    QString WholeText(int column, int row) const;

    std::string ControlName() const override;
    void RefreshOwnerForm() override;
    void selectCurrentElementRow() override
    {
        SetLRow(Binding.RadekAktualnihoPrvku());
        keepRowInView();
    }
    int SloupecDleProperty(const QString& property) const override;
    void setCurrentColumn(int column) override;
    // Runs the leave handling as if the focus had left the grid.
    void ProvedExit();
    // The x of the last mouse press inside the grid.
    int LastPressX() const { return lastPressX_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void selectCell(int column, int row);
    void leaveCell();
    void keepRowInView();
    void enterPressed();
    void typeInto(const QString& typed);
    bool cellDiffersFromElement(int column, int row) const;
    // Lays a cell's text (the title in row 0) out in the cell and draws it when given a painter; true when it is
    // drawn whole.
    bool layOutText(QPainter* painter, int column, int row, const QRect& cell) const;
    // Gives the title row the height its wrapped titles need.
    void fitTitleRow();
    // Grows the rows whose text does not fit; only rows whose texts changed are measured again, all of them when
    // the font, the column widths or the row height did.
    void fitRowsToText();
    // The top edge of every row and, last, the bottom of the last row, remade when a row height changed.
    const std::vector<int>& rowTops() const;
    QFont cellFont(const QString& text, int room) const;
    struct Destroy {
        void operator()(TElement* e) const { ::lhp::destroy(e); }
    };
    std::unique_ptr<TStringGridMujElement, Destroy> receiver_;
    FormRef form_;
    int row_ = 1;
    int col_ = 0;
    int topRow_ = 1;
    int lastPressX_ = -1;
    bool editingAllowed_ = true;
    bool zmenenaBunka_ = false;
    bool spoustetPravidla_ = true;
    bool editing_ = false;
    // The read-only switch asked for while no set was bound, applied when one is.
    std::optional<bool> pouzeCteniBezMnoziny_;
    std::vector<int> extraHeight_;  // growth of rows whose text needed more room
    int titleExtra_ = 0;            // growth of the title row
    struct TitleFit {
        std::vector<std::string> captions;
        std::vector<int> widths;
        QFont font;
        int base = -2;
    } titleFit_;
    unsigned heightsVersion_ = 0;   // counts changes of extraHeight_ and titleExtra_
    // What the growth was measured for: the texts of each row, the font, the column widths and the row height.
    std::vector<std::vector<std::string>> fitTexts_;
    QFont fitFont_;
    std::vector<int> fitWidths_;
    int fitBase_ = -1;
    struct RowTops {
        std::vector<int> tops;
        int rows = -1;
        int base = 0;
        int first = 0;
        unsigned version = 0;
    };
    mutable RowTops rowTops_;
};

} // namespace lhp
