/*
 * Qt windows for the server databases' dialogs and forms, each one a view over a model from
 * datasources_oracle. A window copies the model's state into its widgets in obnov. Before running
 * a model command through prikaz, it moves the model's current row to the grid's selection, and
 * afterwards it refreshes. StatusEdit forwards the model's status text into a read-only line edit
 * owned by the window. QtDialogy answers OracleDialogy by running each dialog modally: it prefills
 * from the passed data and copies the fields back after exec, including after a cancel.
 * qtOracleDialogy hands out one shared instance.
 */
#include "datasources_oracle_gui/OracleOkna.h"

#include "codelists/mat1.h"
#include "platform/cz.h"
#include "platform_qt/qstring_bridge.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QApplication>
#include <QVBoxLayout>

namespace lhp::oracle_gui {

using namespace lhp::literals;
using qt::fromQString;
using qt::toQString;

namespace {

QLabel* boldLabel(std::string_view text, QWidget* parent)
{
    auto* l = new QLabel(toQString(text), parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QPushButton* button(std::string_view text, QWidget* parent)
{
    return new QPushButton(toQString(text), parent);
}

// Every row of a query into the grid; the query is read from its first row and stands after its last.
void fillGrid(QTableWidget* grid, sql::Query& q)
{
    // Both calls empty the grid, so an inactive query leaves it without rows and without header
    // labels.
    grid->clear();
    grid->setRowCount(0);
    if (!q.active()) {
        return;
    }
    // Starts from the first row. The query therefore ends at eof, and callers that need its
    // position must restore it.
    q.first();
    const std::vector<sql::Column> cols = q.columns();
    grid->setColumnCount(static_cast<int>(cols.size()));
    QStringList headers;
    for (const sql::Column& c : cols) {
        headers << toQString(c.name);
    }
    grid->setHorizontalHeaderLabels(headers);
    int row = 0;
    for (; !q.eof(); q.next(), ++row) {
        grid->insertRow(row);
        for (int c = 0; c < static_cast<int>(cols.size()); ++c) {
            // Every cell is read as text by column name, so the grid has one column per query
            // column in the query's order.
            grid->setItem(row, c, new QTableWidgetItem(toQString(q.asString(cols[c].name))));
        }
    }
}

} // namespace

// Non-owning: the line edit is a child widget of the window that also owns this object.
class StatusEdit : public mat1::StatusTarget {
public:
    explicit StatusEdit(QLineEdit* edit) : edit_(edit) {}
    void setStatusText(std::string_view text) override { edit_->setText(toQString(text)); }

private:
    QLineEdit* edit_;
};

// ---------------------------------------------------------------------------------------------------------------

TFVybBase::TFVybBase(QWidget* parent) : QDialog(parent)
{
    setObjectName("FVybBase");
    setWindowTitle(toQString("Vyběr database LHP :"_cz));
    auto* grid = new QGridLayout(this);
    EAlias = new QLineEdit(this);
    EUserName = new QLineEdit(this);
    EPassword = new QLineEdit(this);  // shown as typed, as the users of this window are used to
    EAlias->setObjectName("EAlias");
    EUserName->setObjectName("EUserName");
    EPassword->setObjectName("EPassword");
    grid->addWidget(boldLabel("ALIAS :", this), 0, 0);
    grid->addWidget(EAlias, 0, 1);
    grid->addWidget(boldLabel("USER NAME :", this), 1, 0);
    grid->addWidget(EUserName, 1, 1);
    grid->addWidget(boldLabel("PASSWORD :", this), 2, 0);
    grid->addWidget(EPassword, 2, 1);
    ButOK = button("OK", this);
    ButStorno = button("Storno", this);
    grid->addWidget(ButOK, 3, 0);
    grid->addWidget(ButStorno, 3, 1);
    // OK is set before accept(), because the caller reads it after exec() returns.
    connect(ButOK, &QPushButton::clicked, this, [this] {
        OK = true;
        accept();
    });
    connect(ButStorno, &QPushButton::clicked, this, [this] {
        OK = false;
        reject();
    });
}

TFVybLHCID::TFVybLHCID(QWidget* parent) : QDialog(parent)
{
    setObjectName("FVybLHCID");
    setWindowTitle(QStringLiteral("Zadej LHC"));
    auto* grid = new QGridLayout(this);
    ELHC_KOD = new QLineEdit(this);
    ELHC_KOD_ID = new QLineEdit(this);
    ELHC_KOD->setObjectName("ELHC_KOD");
    ELHC_KOD_ID->setObjectName("ELHC_KOD_ID");
    grid->addWidget(boldLabel("LHC_KOD :", this), 0, 0);
    grid->addWidget(ELHC_KOD, 0, 1);
    grid->addWidget(boldLabel("LHC_KOD_ID :", this), 1, 0);
    grid->addWidget(ELHC_KOD_ID, 1, 1);
    ButOK = button("OK", this);
    ButStorno = button("Storno", this);
    grid->addWidget(ButOK, 2, 0);
    grid->addWidget(ButStorno, 2, 1);
    connect(ButOK, &QPushButton::clicked, this, [this] {
        // PotvrdKlicLHC may rewrite k. Both fields are written back whether or not the key is
        // valid, so the user sees the trimmed text. An invalid key keeps the dialog open.
        oracle::KlicLHC k{fromQString(ELHC_KOD->text()), fromQString(ELHC_KOD_ID->text()), false};
        const bool valid = oracle::PotvrdKlicLHC(k);
        ELHC_KOD->setText(toQString(k.lhcKod));
        ELHC_KOD_ID->setText(toQString(k.lhcKodId));
        if (valid) {
            OK = true;
            accept();
        }
    });
    connect(ButStorno, &QPushButton::clicked, this, [this] {
        OK = false;
        reject();
    });
}

TFUkonTrans::TFUkonTrans(QWidget* parent) : QDialog(parent)
{
    setObjectName("FUkonTrans");
    setWindowTitle(toQString("Ukončení transakce"_cz));
    auto* box = new QVBoxLayout(this);
    ButAno = button("ANO - provést definitivně změny"_cz, this);
    ButNe = button("NE - žádná ze změn nebude provedena"_cz, this);
    box->addWidget(ButAno);
    box->addWidget(ButNe);
    connect(ButAno, &QPushButton::clicked, this, [this] {
        OK = true;
        accept();
    });
    // NE only rejects. OK stays false, as ukonceniTransakce sets it before exec().
    connect(ButNe, &QPushButton::clicked, this, [this] { reject(); });
}

TFVyODDID::TFVyODDID(const oracle::VyberOddId& data, QWidget* parent) : QDialog(parent)
{
    setObjectName("FVyODDID");
    setWindowTitle(toQString("Výběr ODD_ID"_cz));
    auto* box = new QVBoxLayout(this);
    box->addWidget(new QLabel(toQString("Byla nalezena oddělění :"_cz), this));
    LOdd = new QLabel(toQString(data.odd), this);
    box->addWidget(LOdd);
    box->addWidget(new QLabel(toQString("s níže uvedenými  ID:"_cz), this));
    Ids = new QListWidget(this);
    // IDs are listed in the order given. The single OK button only accepts, and the typed ID is
    // read back by vyberOddId however the dialog closes.
    for (const std::string& id : data.ids) {
        Ids->addItem(toQString(id));
    }
    box->addWidget(Ids);
    box->addWidget(new QLabel(toQString("Nové nahrávat s ODD_ID:"_cz), this));
    EODD_IDNove = new QLineEdit(toQString(data.nove), this);
    EODD_IDNove->setObjectName("EODD_IDNove");
    box->addWidget(EODD_IDNove);
    ButOK = button("OK", this);
    box->addWidget(ButOK);
    connect(ButOK, &QPushButton::clicked, this, &QDialog::accept);
}

// ---------------------------------------------------------------------------------------------------------------

TFU_DTB_LESOkno::TFU_DTB_LESOkno(oracle::TFU_DTB_LES& model, QWidget* parent) : QDialog(parent), model_(model)
{
    setObjectName("FU_DTB_LES");
    setWindowTitle(toQString(oracle::TFU_DTB_LES::kCaption));
    resize(760, 520);
    auto* box = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout();
    ButZobraz = button("Zobraz jen LHC", this);
    ButZrus = button("Zrus LHC", this);
    ButCopyLHC = button("Kopíruj LHC"_cz, this);
    ButPrecisluj = button("Přečísluj  LHC "_cz, this);
    ButVybCarka = button("VybČárka"_cz, this);
    ButLHCVybery = button("LHC výběry"_cz, this);
    ButOK = button("OK", this);
    for (QPushButton* b : {ButZobraz, ButZrus, ButCopyLHC, ButPrecisluj, ButVybCarka, ButLHCVybery, ButOK}) {
        buttons->addWidget(b);
    }
    box->addLayout(buttons);
    GU_LHC = new QTableWidget(this);
    GU_LHC->setObjectName("GU_LHC");
    GU_LHC->setSelectionBehavior(QAbstractItemView::SelectRows);
    GU_LHC->setSelectionMode(QAbstractItemView::SingleSelection);
    GU_LHC->setEditTriggers(QAbstractItemView::NoEditTriggers);
    box->addWidget(GU_LHC, 1);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setReadOnly(true);
    box->addWidget(Edit1);
    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setObjectName("RichEdit1");
    RichEdit1->setReadOnly(true);
    RichEdit1->setMaximumHeight(110);
    box->addWidget(RichEdit1);
    status_ = std::make_unique<StatusEdit>(Edit1);
    // OwnStatus is set for the window's whole life, but Status only while it is shown (showEvent).
    // The destructor clears both, so the model is never left pointing at the freed StatusEdit.
    model_.OwnStatus = status_.get();

    connect(ButZobraz, &QPushButton::clicked, this, [this] {
        model_.OtevriSeznamLHC();
        obnov();
    });
    connect(ButZrus, &QPushButton::clicked, this, [this] { prikaz(&oracle::TFU_DTB_LES::Button5Click); });
    connect(ButCopyLHC, &QPushButton::clicked, this, [this] { prikaz(&oracle::TFU_DTB_LES::ButCopyLHCClick); });
    connect(ButPrecisluj, &QPushButton::clicked, this, [this] { prikaz(&oracle::TFU_DTB_LES::Button3Click); });
    connect(ButVybCarka, &QPushButton::clicked, this, [this] { prikaz(&oracle::TFU_DTB_LES::Button4Click); });
    // vyberRadek runs first, so the parts form is built for the selected unit. The new window
    // takes ownership of the form, and WA_DeleteOnClose deletes the window, and with it the form,
    // once closed.
    connect(ButLHCVybery, &QPushButton::clicked, this, [this] {
        vyberRadek();
        if (auto form = model_.ButLHCVyberyClick()) {
            auto* okno = new TFDtbVybOkno(std::move(form), this);
            okno->setAttribute(Qt::WA_DeleteOnClose);
            okno->show();
        }
    });
    connect(ButOK, &QPushButton::clicked, this, [this] {
        vyberRadek();
        accept();
    });
    // A double-click does the same as OK: the row becomes the model's unit and the dialog closes.
    connect(GU_LHC, &QTableWidget::cellDoubleClicked, this, [this] {
        vyberRadek();
        accept();
    });
}

TFU_DTB_LESOkno::~TFU_DTB_LESOkno()
{
    // Status is cleared only if it still points at this window's StatusEdit.
    if (model_.Status == status_.get()) {
        model_.Status = nullptr;
    }
    model_.OwnStatus = nullptr;
}

void TFU_DTB_LESOkno::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each show passes the window's size and the grid's top to the model, then reopens the unit
    // list and refills the grid.
    model_.Visible = true;
    model_.Width = width();
    model_.Height = height();
    model_.GridTop = GU_LHC->y();
    model_.Status = status_.get();
    model_.OtevriSeznamLHC();
    obnov();
}

void TFU_DTB_LESOkno::prikaz(void (oracle::TFU_DTB_LES::*command)())
{
    // The selection must reach the model before the command, since commands act on the model's
    // current unit. obnov then shows the command's result.
    vyberRadek();
    (model_.*command)();
    obnov();
}

void TFU_DTB_LESOkno::obnov()
{
    // The current unit is read before fillGrid, because fillGrid leaves the query at eof.
    // NastavNaLHC then moves the model back to that unit. For example, unit 500/1 at row 3: the
    // grid is filled, the query is reset to 500/1, and row 3 is selected.
    const bool onRow = model_.QuLHC.active() && !model_.QuLHC.eof();
    const int32_t kod = onRow ? model_.vybranyKod() : 0;
    const int32_t id = onRow ? model_.vybraneId() : 0;
    fillGrid(GU_LHC, model_.QuLHC);
    RichEdit1->setPlainText(toQString([&] {
        std::string all;
        for (const std::string& l : model_.Log) {
            all += l + "\n";
        }
        return all;
    }()));
    // The grid is shown when either of the model's two flags is set.
    GU_LHC->setVisible(model_.GridVisible || model_.AuxGridVisible);
    if (onRow) {
        model_.NastavNaLHC(kod, id);
        GU_LHC->selectRow(model_.QuLHC.position());
    }
}

void TFU_DTB_LESOkno::vyberRadek()
{
    const int row = GU_LHC->currentRow();
    if (row < 0 || GU_LHC->columnCount() == 0) {
        return;
    }
    int kodCol = -1;
    int idCol = -1;
    for (int c = 0; c < GU_LHC->columnCount(); ++c) {
        // Columns are found by header name regardless of case. If a name repeats, the last column
        // with it wins.
        const QString h = GU_LHC->horizontalHeaderItem(c)->text().toUpper();
        kodCol = h == "LHC_KOD" ? c : kodCol;
        idCol = h == "LHC_KOD_ID" ? c : idCol;
    }
    // Without both key columns, or without a cell in the code column, the model's current unit is
    // left unchanged.
    if (kodCol < 0 || idCol < 0 || !GU_LHC->item(row, kodCol)) {
        return;
    }
    // toInt gives 0 for text that is not a number, so such a cell moves the model to unit 0.
    model_.NastavNaLHC(GU_LHC->item(row, kodCol)->text().toInt(), GU_LHC->item(row, idCol)->text().toInt());
}

// ---------------------------------------------------------------------------------------------------------------

TFDtbVybOkno::TFDtbVybOkno(std::unique_ptr<oracle::TFDtbVyb> model, QWidget* parent)
    : QDialog(parent), model_(std::move(model))
{
    setObjectName("FDtbVyb");
    resize(820, 560);
    auto* box = new QVBoxLayout(this);
    auto* labels = new QGridLayout();
    LLHC_KOD = new QLabel(this);
    LLHC_KOD_ID = new QLabel(this);
    LLHC_NAZ = new QLabel(this);
    LLHC_KODcopy = new QLabel(this);
    LLHC_KOD_IDCopy = new QLabel(this);
    LLHC_NAZcopy = new QLabel(this);
    LODD_ID = new QLabel(this);
    LMazano = new QLabel(toQString("Mazáno"_cz), this);
    labels->addWidget(LLHC_KOD, 0, 0);
    labels->addWidget(LLHC_KOD_ID, 0, 1);
    labels->addWidget(LLHC_NAZ, 0, 2);
    labels->addWidget(new QLabel(toQString("LHC do kterého se bude kopírovat :"_cz), this), 1, 0);
    labels->addWidget(LLHC_KODcopy, 1, 1);
    labels->addWidget(LLHC_KOD_IDCopy, 1, 2);
    labels->addWidget(LLHC_NAZcopy, 1, 3);
    labels->addWidget(new QLabel(toQString("Přiřazení ODD_ID :"_cz), this), 2, 0);
    labels->addWidget(LODD_ID, 2, 1);
    labels->addWidget(LMazano, 2, 2);
    box->addLayout(labels);
    auto* selections = new QHBoxLayout();
    ButODD = button("Výběr ODD"_cz, this);
    ButPOR = button("Výběr POR"_cz, this);
    ButPSK = button("Výběr PSK"_cz, this);
    Button1 = button("Výběr BZL"_cz, this);
    Button2 = button("Výběr JP"_cz, this);
    for (QPushButton* b : {ButODD, ButPOR, ButPSK, Button1, Button2}) {
        selections->addWidget(b);
    }
    box->addLayout(selections);
    DBVyber = new QTableWidget(this);
    DBVyber->setObjectName("DBVyber");
    DBVyber->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBVyber->setSelectionMode(QAbstractItemView::SingleSelection);
    DBVyber->setEditTriggers(QAbstractItemView::NoEditTriggers);
    box->addWidget(DBVyber, 1);
    auto* commands = new QHBoxLayout();
    ButCopy = button("Kopíruj do jiného LHC"_cz, this);
    ButMove = button("Přesuň do jiného LHC"_cz, this);
    ButDelete = button("Smaž"_cz, this);
    ButDeleteBezBZL = button("Smaž por.půdu"_cz, this);
    ButDestinLHC = button("LHC do něhož se kopíruje"_cz, this);
    ButTrans = button("Ukonči transakci"_cz, this);
    for (QPushButton* b : {ButCopy, ButMove, ButDelete, ButDeleteBezBZL, ButDestinLHC, ButTrans}) {
        commands->addWidget(b);
    }
    box->addLayout(commands);
    InfoEdit = new QLineEdit(this);
    InfoEdit->setReadOnly(true);
    box->addWidget(InfoEdit);
    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setReadOnly(true);
    RichEdit1->setMaximumHeight(100);
    box->addWidget(RichEdit1);
    status_ = std::make_unique<StatusEdit>(InfoEdit);
    model_->InfoEdit = status_.get();
    // The copy, move, destination and transaction buttons follow ButtonsHidden only here, at
    // construction. Later changes to the flag do not show or hide them.
    for (QPushButton* b : {ButTrans, ButMove, ButCopy, ButDestinLHC}) {
        b->setVisible(!model_->ButtonsHidden);
    }
    connect(ButODD, &QPushButton::clicked, this, [this] { prikaz(&oracle::TFDtbVyb::ButODDClick); });
    connect(ButPOR, &QPushButton::clicked, this, [this] { prikaz(&oracle::TFDtbVyb::ButPORClick); });
    connect(ButPSK, &QPushButton::clicked, this, [this] { prikaz(&oracle::TFDtbVyb::ButPSKClick); });
    connect(Button1, &QPushButton::clicked, this, [this] { prikaz(&oracle::TFDtbVyb::Button1Click); });
    connect(Button2, &QPushButton::clicked, this, [this] { prikaz(&oracle::TFDtbVyb::Button2Click); });
    connect(ButCopy, &QPushButton::clicked, this, [this] { prikaz(&oracle::TFDtbVyb::ButCopyClick); });
    connect(ButMove, &QPushButton::clicked, this, [this] { prikaz(&oracle::TFDtbVyb::ButMoveClick); });
    connect(ButDelete, &QPushButton::clicked, this, [this] { prikaz(&oracle::TFDtbVyb::ButDeleteClick); });
    connect(ButDeleteBezBZL, &QPushButton::clicked, this,
            [this] { prikaz(&oracle::TFDtbVyb::ButDeleteBezBZLClick); });
    connect(ButDestinLHC, &QPushButton::clicked, this, [this] { prikaz(&oracle::TFDtbVyb::ButDestinLHCClick); });
    connect(ButTrans, &QPushButton::clicked, this, [this] { prikaz(&oracle::TFDtbVyb::UkonciTransakci); });
    obnov();
}

TFDtbVybOkno::~TFDtbVybOkno() = default;

void TFDtbVybOkno::prikaz(void (oracle::TFDtbVyb::*command)())
{
    // the grid's selection is the model's current row
    const int row = DBVyber->currentRow();
    // Steps the query from its first row to the grid's row index. With no selection, or an
    // inactive query, the query stays where the model left it.
    sql::Query& q = model_->QuVyber();
    if (row >= 0 && q.active()) {
        q.first();
        for (int i = 0; i < row && !q.eof(); ++i) {
            q.next();
        }
    }
    ((*model_).*command)();
    obnov();
}

void TFDtbVybOkno::obnov()
{
    oracle::TFDtbVyb& m = *model_;
    setWindowTitle(toQString(m.Caption));
    LLHC_KOD->setText(toQString(m.LLHC_KOD));
    LLHC_KOD_ID->setText(toQString(m.LLHC_KOD_ID));
    LLHC_NAZ->setText(toQString(m.LLHC_NAZ));
    LLHC_KODcopy->setText(toQString(m.LLHC_KODcopy));
    LLHC_KOD_IDCopy->setText(toQString(m.LLHC_KOD_IDCopy));
    LLHC_NAZcopy->setText(toQString(m.LLHC_NAZcopy));
    LODD_ID->setText(toQString(m.LODD_ID));
    LMazano->setVisible(m.LMazano);
    // The position is taken before fillGrid moves the query to eof, then restored by stepping from
    // the first row. It is -1 when the query is inactive or at eof, and then no row is selected
    // and the query stays at eof.
    const int position = m.QuVyber().active() && !m.QuVyber().eof() ? m.QuVyber().position() : -1;
    fillGrid(DBVyber, m.QuVyber());
    if (position >= 0) {
        DBVyber->selectRow(position);
        m.QuVyber().first();
        for (int i = 0; i < position && !m.QuVyber().eof(); ++i) {
            m.QuVyber().next();
        }
    }
    QString log;
    for (const std::string& l : m.RichEdit1) {
        log += toQString(l) + "\n";
    }
    RichEdit1->setPlainText(log);
}

void TFDtbVybOkno::done(int result)
{
    // FormClose runs before QDialog::done, so OK, Esc and the close box all pass through it before
    // the window closes.
    model_->FormClose();
    QDialog::done(result);
}

// ---------------------------------------------------------------------------------------------------------------

namespace {

class QtDialogy : public oracle::OracleDialogy {
public:
    void prihlaseni(oracle::Prihlaseni& data) override
    {
        // A stack dialog, modal over the active window. Its fields are copied back after exec()
        // whether it was accepted or not, and data.ok tells which.
        TFVybBase d(QApplication::activeWindow());
        d.EAlias->setText(toQString(data.alias));
        d.EUserName->setText(toQString(data.userName));
        d.EPassword->setText(toQString(data.password));
        d.OK = false;
        d.exec();
        data.ok = d.OK;
        data.alias = fromQString(d.EAlias->text());
        data.userName = fromQString(d.EUserName->text());
        data.password = fromQString(d.EPassword->text());
    }
    void seznamLHC(oracle::TFU_DTB_LES& form) override
    {
        TFU_DTB_LESOkno okno(form, QApplication::activeWindow());
        okno.exec();
        // showEvent set Visible to true. It is reset once the modal window has returned.
        form.Visible = false;
    }
    void klicLHC(oracle::KlicLHC& data) override
    {
        TFVybLHCID d(QApplication::activeWindow());
        d.ELHC_KOD->setText(toQString(data.lhcKod));
        d.ELHC_KOD_ID->setText(toQString(data.lhcKodId));
        d.OK = false;
        d.exec();
        data.ok = d.OK;
        data.lhcKod = fromQString(d.ELHC_KOD->text());
        data.lhcKodId = fromQString(d.ELHC_KOD_ID->text());
    }
    bool ukonceniTransakce() override
    {
        TFUkonTrans d(QApplication::activeWindow());
        d.OK = false;
        d.exec();
        return d.OK;
    }
    void vyberOddId(oracle::VyberOddId& data) override
    {
        TFVyODDID d(data, QApplication::activeWindow());
        d.exec();
        // The ID typed into the field is copied back however the dialog was closed.
        data.nove = fromQString(d.EODD_IDNove->text());
    }
};

} // namespace

oracle::OracleDialogy& qtOracleDialogy()
{
    // One instance lives for the rest of the program. Every caller gets the same dialogs object.
    static QtDialogy dialogs;
    return dialogs;
}

} // namespace lhp::oracle_gui
