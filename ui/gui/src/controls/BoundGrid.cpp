#include "ui_gui/BoundGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>

#include "codelists/mat1.h"
#include "framework/U_props.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/pump.h"
#include "platform/text.h"
#include "platform_qt/qstring_bridge.h"
#include "ui/EKursor.h"
#include "ui/UCasomir.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/TextFit.h"

namespace lhp {
using namespace lhp::literals;

namespace {

// The layout's canvas over a painter; with no painter it only measures. A word wider than the cell (a number
// cannot be wrapped) is elided at the cell's right edge rather than drawn into the next cell.
class PainterCanvas : public TextCanvas {
public:
    PainterCanvas(QPainter* painter, QFont font, int right = std::numeric_limits<int>::max())
        : painter_(painter), font_(std::move(font)), right_(right)
    {
        apply();
    }
    int TextWidth(std::string_view text) override
    {
        return QFontMetrics(font_).horizontalAdvance(qt::toQString(std::string(text)));
    }
    int TextHeight() override { return QFontMetrics(font_).height(); }
    int FontSize() const override { return font_.pointSize(); }
    void SetFontSize(int size) override
    {
        font_.setPointSize(size);
        apply();
    }
    void TextOut(int x, int y, std::string_view text) override
    {
        const QFontMetrics metrics(font_);
        QString shown = qt::toQString(std::string(text));
        if (x + metrics.horizontalAdvance(shown) > right_) {
            shown = metrics.elidedText(shown, Qt::ElideRight, std::max(0, right_ - x));
            elided_ = true;
        }
        if (painter_) painter_->drawText(x, y + metrics.ascent(), shown);
    }
    // Some text was cut short.
    bool Elided() const { return elided_; }

private:
    void apply()
    {
        if (painter_) painter_->setFont(font_);
    }
    QPainter* painter_;
    QFont font_;
    int right_;
    bool elided_ = false;
};

constexpr TColor clBtnFace = static_cast<TColor>(0x8000000Fu);

int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

QFont smallFont() { return QFont(QStringLiteral("Small Fonts"), 7); }

} // namespace

TStringGridMuj::TStringGridMuj(QWidget* parent) : QWidget(parent), receiver_(new TStringGridMujElement)
{
    receiver_->Control = this;
    QFont f(QStringLiteral("Arial CE"), 10);
    f.setBold(true);
    setFont(f);
    TitleFont = smallFont();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);  // the move after a copy of the set brings the current row into view
}

void TStringGridMuj::NastavStylPrehledu()
{
    DefaultRowHeight = 18;
    PrvniRadaHeigth = 45;
    editingAllowed_ = false;
    FZvyrazneni = 0;
    TitleColor = toQColor(clBtnFace);
    TitleFont = QFont(QStringLiteral("MS Sans Serif"), 8);
    TitleFont.setBold(true);
    TitleFontColor = QColor(0, 0, 128);
    update();
}

void TStringGridMuj::NastavStylVstupu()
{
    DefaultRowHeight = 18;
    PrvniRadaHeigth = 12;
    editingAllowed_ = true;
    FZvyrazneni = 0;
    TitleColor = toQColor(clBtnFace);
    TitleFont = smallFont();
    TitleFontColor = QColor(0, 0, 0);
    update();
}

void TStringGridMuj::SetPouzeCteni(bool readOnly)
{
    int step = 1;
    try {
        TLesniMnozina* set = Binding.FObLesMN.get();
        if (!set) {
            editingAllowed_ = false;
            pouzeCteniBezMnoziny_ = readOnly;
            return;
        }
        pouzeCteniBezMnoziny_.reset();
        if (readOnly) {
            step = 2;
            set->SetPouzeCteni(true);
            step = 3;
            messagePump().processPending();
            editingAllowed_ = false;
            if (col_ > 1) {
                --col_;
                update();
            }
        } else {
            step = 4;
            messagePump().processPending();
            step = 5;
            set->SetPouzeCteni(false);
            step = 6;
            messagePump().processPending();
            // A pending message may have freed the set meanwhile.
            set = Binding.FObLesMN.get();
            editingAllowed_ = set && !set->PouzeCteni();
        }
    } catch (const std::exception&) {
        notifier().showMessage(MessageKind::Information,
                               std::string("Pozor v TStringGridMuj.SetPouzeCteni  ") + std::to_string(step));
    }
}

void TStringGridMuj::SetTopRow(int row)
{
    topRow_ = std::clamp(row, 1, std::max(1, Binding.RowCount() - 1));
    update();
}

int TStringGridMuj::VisibleRowCount() const
{
    int y = 1 + RowHeight(0) + 1;
    int count = 0;
    for (int r = topRow_; r < Binding.RowCount(); ++r) {
        y += RowHeight(r) + 1;
        if (y - 1 > height()) break;
        ++count;
    }
    return std::max(1, count);
}

void TStringGridMuj::keepRowInView()
{
    const int visible = VisibleRowCount();
    if (row_ >= topRow_ + visible)
        SetTopRow(row_ - visible + 1);
    else if (row_ < topRow_)
        SetTopRow(row_);
}

void TStringGridMuj::mouseMoveEvent(QMouseEvent* event)
{
    if (DrzetRowVOknePoMnozineDoGridu) {
        DrzetRowVOknePoMnozineDoGridu = false;
        keepRowInView();
    }
    QWidget::mouseMoveEvent(event);
}

TStringGridMuj::~TStringGridMuj() = default;

std::string TStringGridMuj::ControlName() const { return qt::fromQString(objectName()); }

void TStringGridMuj::RefreshOwnerForm()
{
    if (BoundForm* form = form_.get()) form->refreshForm();
}

int TStringGridMuj::SloupecDleProperty(const QString& property) const
{
    return Binding.SloupecDleProperty(qt::fromQString(property));
}

void TStringGridMuj::setCurrentColumn(int column)
{
    if (column >= 0 && column < Binding.ColumnCount()) col_ = column;
    update();
}

void TStringGridMuj::SetLRow(int row)
{
    spoustetPravidla_ = false;
    selectCell(col_, row);
    spoustetPravidla_ = true;
}

void TStringGridMuj::MnozinaDoGridu()
{
    Binding.MnozinaDoGridu();
    // An owner that set the switch before binding its set (a form set up before it is shown) gets it now.
    if (pouzeCteniBezMnoziny_ && Binding.FObLesMN.get()) SetPouzeCteni(*pouzeCteniBezMnoziny_);
    fitRowsToText();
    if (topRow_ >= Binding.RowCount()) topRow_ = std::max(1, Binding.RowCount() - 1);
    SetLRow(Binding.RadekAktualnihoPrvku());
    update();
    DrzetRowVOknePoMnozineDoGridu = true;
    messagePump().processPending();
}

void TStringGridMuj::ObnovZMnoziny()
{
    if (TLesniMnozina* set = Binding.FObLesMN.get())
        for (TElement* e : set->Prvky())
            if (auto* element = as<TObecnyLesniPrvek>(e)) element->ZajistiVlastnosti();
    MnozinaDoGridu();
}

void TStringGridMuj::PridejRadek()
{
    const int row = Binding.PridejRadek();
    fitRowsToText();
    if (row > 0) SetLRow(row);
    update();
}

void TStringGridMuj::ZkopirujRadek()
{
    const int row = Binding.ZkopirujRadek(row_);
    fitRowsToText();
    if (row > 0) SetLRow(row);
    update();
}

void TStringGridMuj::UberRadek()
{
    const int row = Binding.UberRadek(row_);
    fitRowsToText();
    if (row >= 0) SetLRow(row);
    update();
}

int TStringGridMuj::RowHeight(int row) const
{
    if (row == 0) return (PrvniRadaHeigth >= 0 ? PrvniRadaHeigth : DefaultRowHeight) + titleExtra_;
    const int extra = row < static_cast<int>(extraHeight_.size()) ? extraHeight_[static_cast<std::size_t>(row)] : 0;
    return DefaultRowHeight + extra;
}

int TStringGridMuj::LevyOkrajSloupce(int column) const { return lhp::LevyOkrajSloupce(Binding.ColumnWidths(), column); }

int TStringGridMuj::HorniOkrajRadku(int row) const
{
    const std::vector<int>& tops = rowTops();
    return tops[static_cast<std::size_t>(std::clamp(row, 0, static_cast<int>(tops.size()) - 1))];
}

const std::vector<int>& TStringGridMuj::rowTops() const
{
    // The heights are read on every cell of a paint: summed once per change, not per cell.
    RowTops& c = rowTops_;
    const int rows = Binding.RowCount();
    if (c.rows != rows || c.base != DefaultRowHeight || c.first != PrvniRadaHeigth || c.version != heightsVersion_) {
        c.tops.assign(static_cast<std::size_t>(rows) + 1, 1);
        for (int r = 0; r < rows; ++r)
            c.tops[static_cast<std::size_t>(r) + 1] = c.tops[static_cast<std::size_t>(r)] + RowHeight(r) + 1;
        c.rows = rows;
        c.base = DefaultRowHeight;
        c.first = PrvniRadaHeigth;
        c.version = heightsVersion_;
    }
    return c.tops;
}

QRect TStringGridMuj::CellRect(int column, int row) const
{
    if (column < 0 || column >= Binding.ColumnCount() || row < 0 || row >= Binding.RowCount()) return {};
    // Rows above the top row are scrolled out of view.
    if (row >= 1 && row < topRow_) return {};
    const std::vector<int>& tops = rowTops();
    const int shift = row >= 1 ? HorniOkrajRadku(topRow_) - HorniOkrajRadku(1) : 0;
    const TVlastnostiSloupcu* col = Binding.Column(column);
    return QRect(LevyOkrajSloupce(column), tops[static_cast<std::size_t>(row)] - shift, col ? col->Sirka : 0,
                 RowHeight(row));
}

void TStringGridMuj::fitTitleRow()
{
    std::vector<std::string> captions;
    for (int c = 0; c < Binding.ColumnCount(); ++c) {
        const TVlastnostiSloupcu* col = Binding.Column(c);
        captions.push_back(col ? col->Popis : std::string());
    }
    std::vector<int> widths = Binding.ColumnWidths();
    if (captions == titleFit_.captions && widths == titleFit_.widths && TitleFont == titleFit_.font &&
        PrvniRadaHeigth == titleFit_.base)
        return;
    titleFit_ = {captions, widths, TitleFont, PrvniRadaHeigth};
    // A title that wraps at a readable size gets the lines it needs: the title row grows rather than hide them
    // under the first data row. A grid whose design shows no title row keeps it hidden.
    int extra = 0;
    if (PrvniRadaHeigth > 0) {
        const int tallest = std::max(PrvniRadaHeigth, height() / 2);
        int left = 1;
        for (std::size_t c = 0; c < captions.size(); ++c) {
            const int width = widths[c];
            for (;;) {
                PainterCanvas measure(nullptr, TitleFont, left + width - 1);
                if (VypisText(measure, left, left + width, captions[c], TPoziceTisku::uprostred,
                              PrvniRadaHeigth + extra, 0) ||
                    PrvniRadaHeigth + extra >= tallest)
                    break;
                ++extra;
            }
            left += width + 1;
        }
    }
    if (extra != titleExtra_) {
        titleExtra_ = extra;
        ++heightsVersion_;
    }
}

void TStringGridMuj::fitRowsToText()
{
    fitTitleRow();
    if (!FVyskaRadkuDleTextu) {
        if (!extraHeight_.empty()) ++heightsVersion_;
        extraHeight_.clear();
        fitTexts_.clear();
        return;
    }
    std::vector<int> widths = Binding.ColumnWidths();
    const bool all = widths != fitWidths_ || font() != fitFont_ || DefaultRowHeight != fitBase_;
    if (all) {
        fitWidths_ = std::move(widths);
        fitFont_ = font();
        fitBase_ = DefaultRowHeight;
    }
    const auto rows = static_cast<std::size_t>(Binding.RowCount());
    const int columns = Binding.ColumnCount();
    bool changed = extraHeight_.size() != rows;
    extraHeight_.resize(rows, 0);
    fitTexts_.resize(rows);
    PainterCanvas measure(nullptr, font());
    for (std::size_t r = 1; r < rows; ++r) {
        const int row = static_cast<int>(r);
        std::vector<std::string>& texts = fitTexts_[r];
        bool same = !all && texts.size() == static_cast<std::size_t>(columns);
        for (int c = 0; same && c < columns; ++c) same = texts[static_cast<std::size_t>(c)] == Binding.Cell(c, row);
        if (same) continue;
        texts.clear();
        for (int c = 0; c < columns; ++c) texts.push_back(Binding.Cell(c, row));
        // Rows whose text does not fit grow by 2 pixels at a time.
        // A row is measured at its columns' widths wherever it is scrolled to.
        int extra = 0;
        int left = 1;
        for (int c = 0; c < columns; ++c) {
            const int width = fitWidths_[static_cast<std::size_t>(c)];
            const TVlastnostiSloupcu* col = Binding.Column(c);
            for (int guard = 0; col && guard < 200; ++guard) {
                if (VypisText(measure, left, left + width, texts[static_cast<std::size_t>(c)], col->PoziceTisku,
                              DefaultRowHeight + extra, 0))
                    break;
                extra += 2;
            }
            left += width + 1;
        }
        if (extraHeight_[r] != extra) {
            extraHeight_[r] = extra;
            changed = true;
        }
    }
    if (changed) ++heightsVersion_;
}

bool TStringGridMuj::cellDiffersFromElement(int column, int row) const
{
    TObecnyLesniPrvek* element = Binding.RowElement(row);
    TVlastnostiSloupcu* col = Binding.Column(column);
    if (!element || !col) return false;
    return U_props::GetPropValueByIndex(element, col->IndexProperty) != Binding.Cell(column, row);
}

void TStringGridMuj::leaveCell()
{
    int step = 1;
    bool valueRead = false;
    try {
        step = 2;
        const bool differs = cellDiffersFromElement(col_, row_);
        valueRead = true;
        step = 3;
        if (!differs && !zmenenaBunka_) return;
        zmenenaBunka_ = false;
        if (!spoustetPravidla_) return;
        step = 4;
        if (editingAllowed_ && !PouzeCteni()) Binding.GridDoMnoziny();
        step = 5;
        EKursor::ProvedAkcePoExitu(Binding.CellKey(ControlName(), col_));
    } catch (const std::exception&) {
        std::string detail;
        if (!valueRead) {
            const TVlastnostiSloupcu* col = Binding.Column(col_);
            detail = " colcount=" + std::to_string(Binding.ColumnCount()) +
                     " rowcount=" + std::to_string(Binding.RowCount()) + " col=" + std::to_string(col_) +
                     " row=" + std::to_string(row_) + " index=" + std::to_string(col ? col->IndexProperty : -1);
        }
        notifier().showMessage(MessageKind::Information, std::string(" V SelectCell ") + ControlName() +
                                                             std::string(" je chyba číslo "_cz) +
                                                             std::to_string(step) + std::string(" hláška:"_cz) +
                                                             detail);
    }
}

void TStringGridMuj::selectCell(int column, int row)
{
    if (Hooks.selectCell && !Hooks.selectCell(column, row)) return;
    leaveCell();
    // The move itself is always allowed.
    row_ = std::clamp(row, Binding.RowCount() > 1 ? 1 : 0, std::max(0, Binding.RowCount() - 1));
    col_ = std::clamp(column, 0, std::max(0, Binding.ColumnCount() - 1));
    editing_ = false;
    if (spoustetPravidla_) keepRowInView();
    update();
}

void TStringGridMuj::paintEvent(QPaintEvent* event)
{
    fitRowsToText();
    const std::vector<int> widths = Binding.ColumnWidths();
    const std::vector<int>& tops = rowTops();
    const QRect dirty = event->rect();
    const int rows = Binding.RowCount();
    const int shift = HorniOkrajRadku(topRow_) - HorniOkrajRadku(1);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    // Only the rows and columns that reach the painted area: a long list costs what is seen.
    for (int r = 0; r < rows; r = r == 0 ? std::max(1, topRow_) : r + 1) {
        const int top = tops[static_cast<std::size_t>(r)] - (r >= 1 ? shift : 0);
        const int height = RowHeight(r);
        if (r >= 1 && top > dirty.bottom()) break;
        if (top + height <= dirty.top()) continue;
        int left = 1;
        for (int c = 0; c < Binding.ColumnCount(); ++c) {
            const int width = widths[static_cast<std::size_t>(c)];
            const QRect cell(left, top, width, height);
            left += width + 1;
            if (cell.left() > dirty.right()) break;
            if (cell.right() < dirty.left()) continue;
            TVlastnostiSloupcu* col = Binding.Column(c);
            if (r == 0) {
                painter.fillRect(cell, TitleColor);
                painter.setPen(TitleFontColor);
                layOutText(&painter, c, r, cell);
                continue;
            }
            TObecnyLesniPrvek* element = Binding.RowElement(r);
            if (!element || !col) {
                painter.fillRect(cell, toQColor(cl3DLight));
                continue;
            }
            const bool highlighted = FZvyrazneni == 1 && r == row_ && c == col_ && hasFocus();
            painter.fillRect(cell, highlighted ? QColor(0, 0, 128) : toQColor(element->BarvaProperty(col->JmenoProperty)));
            const int error = element->ChybaProperty(col->JmenoProperty);
            if (error > 0) {
                const int w = cell.width();
                const int h = cell.height();
                const int x = cell.left() + roundHalfEven(0.8 * w);
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(255, 0, 0));
                painter.drawPolygon(QPolygon({QPoint(cell.right() + 1, cell.top()),
                                              QPoint(x, cell.top() + roundHalfEven(0.2 * h)),
                                              QPoint(x, cell.top() + roundHalfEven(0.8 * h)),
                                              QPoint(cell.right() + 1, cell.bottom() + 1)}));
                painter.setPen(Qt::black);
                painter.setFont(smallFont());
                painter.drawText(QPoint(x, cell.top() + roundHalfEven(0.2 * h) + painter.fontMetrics().ascent()),
                                 QString::number(error));
            }
            painter.setPen(highlighted ? QColor(255, 255, 0) : QColor(0, 0, 0));
            layOutText(&painter, c, r, cell);
        }
    }
}

bool TStringGridMuj::layOutText(QPainter* painter, int column, int row, const QRect& cell) const
{
    const TVlastnostiSloupcu* col = Binding.Column(column);
    if (!col) return true;
    const std::string& text = row == 0 ? col->Popis : Binding.Cell(column, row);
    PainterCanvas canvas(painter, row == 0 ? TitleFont : cellFont(qt::toQString(text), cell.width() - 1),
                         cell.right());
    const bool ended = VypisText(canvas, cell.left(), cell.right() + 1, text,
                                 row == 0 ? TPoziceTisku::uprostred : col->PoziceTisku, cell.bottom() + 1, cell.top());
    return ended && !canvas.Elided();
}

bool TStringGridMuj::TextWhole(int column, int row) const
{
    const QRect cell = CellRect(column, row);
    return cell.isEmpty() || layOutText(nullptr, column, row, cell);
}

QString TStringGridMuj::WholeText(int column, int row) const
{
    const TVlastnostiSloupcu* col = Binding.Column(column);
    if (!col || row < 0 || row >= Binding.RowCount()) return {};
    return qt::toQString(mat1::MarkersToLineBreaks(row == 0 ? col->Popis : Binding.Cell(column, row)));
}

bool TStringGridMuj::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    // A text the cell cannot show whole at a readable size is read whole in the tooltip.
    auto* help = static_cast<QHelpEvent*>(event);
    for (int r = 0; r < Binding.RowCount(); ++r)
        for (int c = 0; c < Binding.ColumnCount(); ++c)
            if (CellRect(c, r).contains(help->pos()) && !TextWhole(c, r)) {
                QToolTip::showText(help->globalPos(), WholeText(c, r), this, CellRect(c, r));
                return true;
            }
    QToolTip::hideText();
    event->ignore();
    return true;
}

QFont TStringGridMuj::CellFont(int column, const QString& text) const
{
    return cellFont(text, CellRect(column, 0).width() - 1);
}

QFont TStringGridMuj::cellFont(const QString& text, int room) const
{
    // The layout shrinks a cell's text a point at a time down to the readable size and wraps it at blanks; a
    // value without blanks cannot wrap: one too wide even at the readable size is elided, whole in the tooltip.
    if (text.contains(QLatin1Char(' '))) return font();
    QFont f = font();
    for (int size = f.pointSize(); size > kReadablePoints; --size) {
        f.setPointSize(size);
        if (textWidth(f, text) <= room) return f;
    }
    f.setPointSize(std::min(font().pointSize(), static_cast<int>(kReadablePoints)));
    return f;
}

void TStringGridMuj::mousePressEvent(QMouseEvent* event)
{
    VybiraloSe = true;
    lastPressX_ = event->position().toPoint().x();
    // The focus first: a cell whose selection moves the focus elsewhere (the damage rows) keeps it moved.
    setFocus(Qt::MouseFocusReason);
    for (int r = 1; r < Binding.RowCount(); ++r)
        for (int c = 0; c < Binding.ColumnCount(); ++c)
            if (CellRect(c, r).contains(event->position().toPoint())) selectCell(c, r);
}

void TStringGridMuj::keyPressEvent(QKeyEvent* event)
{
    if (Hooks.key) {
        // A copy: the handler may attach other hooks meanwhile.
        const auto hook = Hooks.key;
        if (hook(event)) return;
    }
    VybiraloSe = true;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: enterPressed(); return;
    case Qt::Key_Left: selectCell(col_ - 1, row_); return;
    case Qt::Key_Right: selectCell(col_ + 1, row_); return;
    case Qt::Key_Up: selectCell(col_, row_ - 1); return;
    case Qt::Key_Down: selectCell(col_, row_ + 1); return;
    default: break;
    }
    const QString typed = event->text();
    if (typed == QStringLiteral("$")) {
        TObecnyLesniPrvek* element = Binding.RowElement(row_);
        TVlastnostiSloupcu* col = Binding.Column(col_);
        if (element && col) {
            const TColor mark = element->BarvaProperty(col->JmenoProperty);
            element->NastavBarvuProperty(col->JmenoProperty, ELesObec::JeModraBarva(mark) ? clYellow : clAqua);
            element->BylEditovan = true;
        }
        enterPressed();
        return;
    }
    if (event->key() == Qt::Key_Backspace || (!typed.isEmpty() && typed.at(0).unicode() >= 32)) {
        typeInto(event->key() == Qt::Key_Backspace ? QString() : typed);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TStringGridMuj::typeInto(const QString& typed)
{
    TObecnyLesniPrvek* element = Binding.RowElement(row_);
    TVlastnostiSloupcu* col = Binding.Column(col_);
    if (!element || !col || PouzeCteni() || !editingAllowed_) return;
    const std::string previous = Binding.Cell(col_, row_);
    std::string next = editing_ ? previous : std::string();
    if (typed.isEmpty()) {
        next = previous.empty() ? previous : previous.substr(0, previous.size() - 1);
    } else {
        const TextRules rules{col->TypPolozky, col->PocetZnaku, col->DesMista, false};
        const std::string ch = qt::fromQString(typed);
        if (editing_ && ch.size() == 1 && KeySwallowed(ch[0], static_cast<int>(previous.size()), 0, rules, false))
            return;
        next += ch;
    }
    if (next == previous) return;
    if (!TextAccepted(next, {col->TypPolozky, col->PocetZnaku, col->DesMista, false})) {
        mat1::BeepRepeated();
        return;
    }
    // Only an accepted change is marked as entered by hand.
    editing_ = true;
    Binding.ZapamatujPredPsanim(col_, row_);
    Binding.SetCell(col_, row_, next);
    fitRowsToText();
    element->NastavBarvuProperty(col->JmenoProperty, clAqua);
    element->BylEditovan = true;
    update();
}

void TStringGridMuj::enterPressed()
{
    UCasomir::Start();
    if (cellDiffersFromElement(col_, row_)) zmenenaBunka_ = true;
    Binding.GridDoMnoziny();
    TLesniMnozina* set = Binding.FObLesMN.get();
    if (set && Binding.RowElement(row_)) set->SetAktualniPrvek(Binding.RowElement(row_));
    const std::string key = Binding.CellKey(ControlName(), col_);
    std::string target = EKursor::DalsiOkynko(key, 0);
    receiver_->PostTextMessage(kRuleMessageCode, "PoEntruIExitu," + key, receiver_.get());
    bool repaint = false;
    if (EKursor::ProvedAkcePoEntruIhned(key, repaint)) ObnovZMnoziny();
    if (target.empty()) target = EKursor::DalsiOkynko(key, 1);
    if (target == EKursor::kNoRules) target = Binding.NextColumnTarget(ControlName(), col_);
    editing_ = false;
    if (BoundForm* form = form_.get()) {
        EKursor::NastavOkynko(*form, target, true);
        return;
    }
    // A grid in a window without bound controls (a code-list editor) still follows a target in itself: Enter
    // moves along the row.
    const EKursor::Target to = EKursor::SplitTarget(target);
    if (!to.control.empty() && to.control == text::toUpperAscii(ControlName())) {
        const int column = SloupecDleProperty(qt::toQString(to.column));
        if (column >= 0) selectCell(column, row_);
    }
    UCasomir::Stop();
}

void TStringGridMuj::ProvedExit()
{
    TLesniMnozina* set = Binding.FObLesMN.get();
    if (!set) return;
    if (TObecnyLesniPrvek* element = Binding.RowElement(row_)) set->SetAktualniPrvek(element);
    if (editingAllowed_ && !PouzeCteni()) Binding.GridDoMnoziny();
    receiver_->PostTextMessage(kRuleMessageCode, "PoExitu," + Binding.CellKey(ControlName(), col_), receiver_.get());
    receiver_->PostTextMessage(kRuleMessageCode, "PoExitu," + ControlName(), receiver_.get());
}

void TStringGridMuj::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // A box the store raised took the focus: the planner has not left the grid, the store goes on.
    if (Binding.Uklada()) {
        update();
        return;
    }
    ProvedExit();
    if (BoundForm* form = form_.get()) form->controlLeft(this);
    update();
    if (Hooks.exit) {
        const auto hook = Hooks.exit;
        hook();
    }
}

void TStringGridMuj::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // A cell entered anew is replaced by the first key, as a field entered by the keyboard has its text selected.
    editing_ = false;
    LastFocusReason = event->reason();
    if (Hooks.enter) {
        const auto hook = Hooks.enter;
        hook();
    }
}

void TStringGridMuj::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (Hooks.doubleClick) {
        const auto hook = Hooks.doubleClick;
        hook();
    }
}

} // namespace lhp
