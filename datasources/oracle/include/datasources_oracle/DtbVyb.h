#pragma once
// Parts of a unit in the plan database: the form that lists a unit's compartments, stands, stand groups and plots,
// copies one with everything below it into another unit, moves or deletes it. All of one form's work is one
// transaction the user ends; each command stands or falls as a whole inside it.
#include "sql/Sql.h"

#include <memory>
#include <string>
#include <vector>

namespace lhp::mat1 {
class StatusTarget;
}

namespace lhp::oracle {

class TFU_DTB_LES;

// What "Výběr ODD_ID" shows and answers.
struct VyberOddId {
    std::string odd;
    std::vector<std::string> ids;
    std::string nove;  // EODD_IDNove, the first ID proposed
};

class TFDtbVyb {
public:
    // The form for the list's selected unit, with the list's alias and login. Not connected yet.
    TFDtbVyb(const std::string& lhcKod, const std::string& lhcKodId, const std::string& lhcNaz,
             const sql::Connection& listConnection);
    ~TFDtbVyb();
    TFDtbVyb(const TFDtbVyb&) = delete;
    TFDtbVyb& operator=(const TFDtbVyb&) = delete;

    std::string Caption;
    std::string LLHC_KOD, LLHC_KOD_ID, LLHC_NAZ;
    std::string LLHC_KODcopy, LLHC_KOD_IDCopy, LLHC_NAZcopy;
    std::string LOdd, LODD_ID;
    bool LMazano = false;      // the label "Mazáno" shown
    bool ButtonsHidden = false;  // a control form hides its four writing buttons
    mat1::StatusTarget* InfoEdit = nullptr;
    std::vector<std::string> RichEdit1;

    // "ORAC<LHC_KOD>I<LHC_KOD_ID>": one connection per open unit.
    std::string databaseName() const { return "ORAC" + LLHC_KOD + "I" + LLHC_KOD_ID; }
    sql::Connection& database() { return *db_; }
    sql::Query& QuVyber() { return *quVyber_; }

    // Connects and disconnects once; false (after its message) when the unit is open in another form.
    bool ZkusebniPripojeni();
    void FormShow();
    void FormActivate();
    void FormClose();

    void ButODDClick();
    void ButPORClick();
    void ButPSKClick();
    void Button1Click();  // "Výběr BZL"
    void Button2Click();  // "Výběr JP"
    void ButCopyClick();
    void ButMoveClick();
    void ButDeleteClick();
    void ButDeleteBezBZLClick();
    void ButDestinLHCClick();
    void ButTransClick() { UkonciTransakci(); }

    bool VyberCilovyLHC();
    void PriradODD_ID();
    void UkonciTransakci();
    int UrovenVyberu() const;
    TFDtbVyb* kontrolniFormular() { return kontrola_.get(); }
    // The control form's window went: the source form forgets it.
    void zapomenKontrolu() { kontrola_.reset(); }

    enum class Vysledek { Zkopirovano, Odmitnuto, Selhalo, Nic };
    Vysledek kopiruj();

private:
    // The control form: reads the target unit through the source form's connection.
    TFDtbVyb(TFDtbVyb& source, const std::string& lhcKod, const std::string& lhcKodId, const std::string& lhcNaz);
    void status(const std::string& text);
    void vyber(const std::vector<std::string>& lines);
    void obnovVyber();
    // The selected row's values, and the list reopened on the row holding them (the first row when it went).
    std::vector<std::string> klicVyberu();
    void obnovVyber(const std::vector<std::string>& key);
    void podminka(sql::Statement& s, const std::string& kod, const std::string& id, int level,
                  const std::string& oddId);
    std::string oddIdKopie();
    bool existujeVCili(int level);
    bool kopirujTabulku(const std::string& table, int level);
    bool kopirujTabulky(const std::vector<std::string>& tables, int level);
    void smazTabulku(const std::string& table, int level);
    void nabidniSmazaniPorostu(const std::vector<std::vector<std::string>>& stands);
    void smaz(bool vse);
    void zahodKontrolu();

    std::unique_ptr<sql::Connection> own_;
    sql::Connection* db_;
    std::unique_ptr<sql::Query> quVyber_, queryV1_, queryV2_, queryV3_, queryV4_;
    std::vector<std::string> vyberRadky_;
    std::unique_ptr<TFDtbVyb> kontrola_;
    TFDtbVyb* zdroj_ = nullptr;
};

} // namespace lhp::oracle
