#pragma once
// The server databases' windows: the login, the unit key, the end of a transaction, the compartment ID choice, the
// unit list "Seznam LHC" and the parts form. The models live in datasources_oracle; these windows only show them.
#include "datasources_oracle/DtbLes.h"
#include "datasources_oracle/DtbVyb.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

namespace lhp::oracle_gui {

// "Vyběr database LHP :": the password is shown as typed.
class TFVybBase : public QDialog {
    Q_OBJECT
public:
    explicit TFVybBase(QWidget* parent = nullptr);
    QLineEdit* EAlias;
    QLineEdit* EUserName;
    QLineEdit* EPassword;
    QPushButton* ButOK;
    QPushButton* ButStorno;
    bool OK = false;
};

// "Zadej LHC": OK trims both keys and refuses what is no number ("Zadání není v pořádku.").
class TFVybLHCID : public QDialog {
    Q_OBJECT
public:
    explicit TFVybLHCID(QWidget* parent = nullptr);
    QLineEdit* ELHC_KOD;
    QLineEdit* ELHC_KOD_ID;
    QPushButton* ButOK;
    QPushButton* ButStorno;
    bool OK = false;
};

class TFUkonTrans : public QDialog {
    Q_OBJECT
public:
    explicit TFUkonTrans(QWidget* parent = nullptr);
    QPushButton* ButAno;
    QPushButton* ButNe;
    bool OK = false;
};

class TFVyODDID : public QDialog {
    Q_OBJECT
public:
    explicit TFVyODDID(const oracle::VyberOddId& data, QWidget* parent = nullptr);
    QLabel* LOdd;
    QListWidget* Ids;
    QLineEdit* EODD_IDNove;
    QPushButton* ButOK;
};

class StatusEdit;

// "Seznam LHC": the unit list over the model's list query, its commands and the copy log.
class TFU_DTB_LESOkno : public QDialog {
    Q_OBJECT
public:
    explicit TFU_DTB_LESOkno(oracle::TFU_DTB_LES& model, QWidget* parent = nullptr);
    ~TFU_DTB_LESOkno() override;
    // The grid again from the model's list, the model's current row selected.
    void obnov();
    // The selected grid row made the model's current unit.
    void vyberRadek();

    QTableWidget* GU_LHC;
    QLineEdit* Edit1;
    QPlainTextEdit* RichEdit1;
    QPushButton* ButZobraz;
    QPushButton* ButZrus;
    QPushButton* ButCopyLHC;
    QPushButton* ButPrecisluj;
    QPushButton* ButVybCarka;
    QPushButton* ButLHCVybery;
    QPushButton* ButOK;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prikaz(void (oracle::TFU_DTB_LES::*command)());
    oracle::TFU_DTB_LES& model_;
    std::unique_ptr<StatusEdit> status_;
    std::vector<std::unique_ptr<oracle::TFDtbVyb>> vybery_;
};

// The parts form's window ("Výběry <kód>-<ID> <název>"), shown beside the list; its model owned by the window.
class TFDtbVybOkno : public QDialog {
    Q_OBJECT
public:
    explicit TFDtbVybOkno(std::unique_ptr<oracle::TFDtbVyb> model, QWidget* parent = nullptr);
    ~TFDtbVybOkno() override;
    void obnov();
    oracle::TFDtbVyb& model() { return *model_; }

    QLabel *LLHC_KOD, *LLHC_KOD_ID, *LLHC_NAZ, *LLHC_KODcopy, *LLHC_KOD_IDCopy, *LLHC_NAZcopy, *LODD_ID, *LMazano;
    QTableWidget* DBVyber;
    QLineEdit* InfoEdit;
    QPlainTextEdit* RichEdit1;
    QPushButton *ButODD, *ButPOR, *ButPSK, *Button1, *Button2, *ButCopy, *ButMove, *ButDelete, *ButDeleteBezBZL,
        *ButDestinLHC, *ButTrans;

protected:
    // Every way of closing (Esc, the close box) ends the transaction and the connection.
    void done(int result) override;

private:
    void prikaz(void (oracle::TFDtbVyb::*command)());
    std::unique_ptr<oracle::TFDtbVyb> model_;
    std::unique_ptr<StatusEdit> status_;
};

// The program's dialogs for the server databases.
oracle::OracleDialogy& qtOracleDialogy();

} // namespace lhp::oracle_gui
