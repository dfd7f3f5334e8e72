// Schema upgrades of the current layout: typed, in place, each a batch of its own, driven by missing columns.
#include "datasources/LinkTables.h"
#include "datasources/Ovr98.h"

#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/text.h"
#include "tables/cursor.h"
#include "tables/schema.h"
#include "tables/statements.h"
#include "tables/write_batch.h"

#include <algorithm>

namespace lhp::datasources {

using namespace lhp::literals;
using codelists::TTable;
using tables::ErrorKind;
using tables::TableError;
namespace ts = tables::statements;

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    return text::sameTextAscii(a, b);
}

void show(std::string_view text)
{
    notifier().showMessage(MessageKind::Information, text);
}

} // namespace

// Lists a table's columns with their width, taking the decimals for BCD fields and the size for
// the rest. An open PM component view is asked first, then a pinned cursor, and only then the file
// header.
std::vector<tables::ColumnSpec> TOvr98::columnsOf(std::string_view file) const
{
    // An open view already holds the table's fields: reading the header again would read the whole file.
    for (const Ovr98Component& c : ovr98Components()) {
        TTable& t = (*this)[c.name];
        if (c.db == Ovr98Db::PM && sameName(t.GetTableName(), file) && t.Active()) {
            std::vector<tables::ColumnSpec> columns;
            tables::Cursor& cursor = t.cursor();
            for (int i = 0; i < cursor.fieldCount(); ++i) {
                const tables::FieldDef& def = cursor.field(i).def();
                columns.push_back({def.name, def.type, def.type == tables::FieldType::Bcd ? def.decimals : def.size});
            }
            return columns;
        }
    }
    for (const auto& pin : pins_) {
        if (sameName(pin->tableName(), file) && pin->active()) {
            std::vector<tables::ColumnSpec> columns;
            for (int i = 0; i < pin->fieldCount(); ++i) {
                const tables::FieldDef& def = pin->field(i).def();
                columns.push_back({def.name, def.type, def.type == tables::FieldType::Bcd ? def.decimals : def.size});
            }
            return columns;
        }
    }
    return tables::tableColumns(AdresarDat() + "\\" + std::string(file));
}

// Keeps one extra open cursor for each data table whose component is open, at most one per table
// name across calls; alterClosed closes and reopens these pins around each alteration.
void TOvr98::pinDataTables()
{
    for (const Ovr98Component& c : ovr98Components()) {
        TTable& t = (*this)[c.name];
        if (c.db != Ovr98Db::PM || !t.Active()) {
            continue;
        }
        const bool pinned = std::any_of(pins_.begin(), pins_.end(),
                                        [&](const auto& p) { return sameName(p->tableName(), t.GetTableName()); });
        if (pinned) {
            continue;
        }
        auto pin = std::make_unique<tables::Cursor>(session_);
        pin->setDatabaseName(std::string(kDbPm98));
        pin->setTableName(t.GetTableName());
        pin->open();
        pins_.push_back(std::move(pin));
    }
}

// Closes every active module view and pin of the file, runs alter, then reopens the pins and the
// views; only what was open is reopened. When alter throws, reopening is still tried, its own
// framework error is dropped and the original exception is rethrown.
void TOvr98::alterClosed(std::string_view file, const std::function<void()>& alter)
{
    // An alteration needs the table closed everywhere: the module's own cursors of it first.
    std::vector<TTable*> reopen;
    for (const Ovr98Component& c : ovr98Components()) {
        TTable& t = (*this)[c.name];
        if (c.db == Ovr98Db::PM && sameName(t.GetTableName(), file) && t.Active()) {
            t.Close();
            reopen.push_back(&t);
        }
    }
    std::vector<tables::Cursor*> pins;
    for (const auto& pin : pins_) {
        if (sameName(pin->tableName(), file) && pin->active()) {
            pin->close();
            pins.push_back(pin.get());
        }
    }
    auto reopenAll = [&] {
        for (tables::Cursor* pin : pins) {
            pin->open();
        }
        for (TTable* t : reopen) {
            t->Open();
        }
    };
    try {
        alter();
    } catch (...) {
        try {
            reopenAll();
        } catch (const EFrameworkError&) {
            // The alteration's own failure is the one to report.
        }
        throw;
    }
    reopenAll();
}

// Answers from columnsOf, so an open view's fields are seen before the file header.
bool TOvr98::hasColumn(std::string_view file, std::string_view column) const
{
    const auto columns = columnsOf(file);
    return std::any_of(columns.begin(), columns.end(),
                       [&](const tables::ColumnSpec& c) { return sameName(c.name, column); });
}

// Adds the columns of statement that the file lacks and returns true only when some were added;
// read-only data and an up-to-date table both give false. A call while a write batch is open
// throws ErrorKind::Exclusive. A repeated call on an upgraded table finds nothing missing and
// changes nothing.
bool TOvr98::upgrade(std::string_view file, std::string_view statement)
{
    if (readOnly_) {
        return false;
    }
    if (session_.writeState().inBatch()) {
        throw TableError(ErrorKind::Exclusive, std::string(file), "",
                         std::string(file) + std::string(": úprava struktury tabulky uprostřed ukládání není dovolena"_cz));
    }
    const std::string path = AdresarDat() + "\\" + std::string(file);
    const std::vector<tables::ColumnSpec> missing = tables::missingColumns(columnsOf(file), statement);
    if (missing.empty()) {
        return false;
    }
    alterClosed(file, [&] { tables::addColumns(session_, path, missing); });
    return true;
}

void TOvr98::PridejTBH()
{
    upgrade("ETAZ.DB", ts::kEtazAddTbhP);
    upgrade("ETAZ.DB", ts::kEtazAddTbhPBr);
    upgrade("ETAZ.DB", ts::kEtazAddProcentoTbh);
    upgrade("ETAZ.DB", ts::kEtazAddProcentoTbhBr);
}

void TOvr98::PridejStanovisteAOchrPrir()
{
    upgrade("PS.DB", ts::kAddLvsSet);
    upgrade("PS.DB", ts::kAddPltSet);
    upgrade("BEZLESI.DB", ts::kAddLvsSet);
    upgrade("BEZLESI.DB", ts::kAddPltSet);
    upgrade("BEZLESI.DB", ts::kAddLtSet);
    upgrade("BEZLESI.DB", ts::kAddSltSet);
    upgrade("JINE_POZ.DB", ts::kAddLvsSetOfJinePoz);
    upgrade("JINE_POZ.DB", ts::kAddEvlSet);
    upgrade("JINE_POZ.DB", ts::kAddLtSet);
    upgrade("OST_POZ.DB", ts::kAddEvlSet);
}

void TOvr98::PridejSloupceBarev()
{
    upgrade("ODDELENI.DB", ts::kOddeleniAddBarvy);
    upgrade("DILEC.DB", ts::kDilecAddBarvy);
    // Vyb_Les and TVyb are added only when VerzeProSLPSedlin is set.
    if (VerzeProSLPSedlin) {
        upgrade("POROST.DB", ts::kPorostAddVybLes);
        upgrade("DREVINA.DB", ts::kDrevinaAddTVyb);
    }
    upgrade("POROST.DB", ts::kPorostAddBarvy);
    upgrade("BEZLESI.DB", ts::kBezlesiAddBarvy);
    upgrade("OST_POZ.DB", ts::kOstPozAddBarvy);
    upgrade("JINE_POZ.DB", ts::kJinePozAddBarvy);
    upgrade("PS.DB", ts::kPsAddBarvy);
    upgrade("ETAZ.DB", ts::kEtazAddBarvy);
    upgrade("DREVINA.DB", ts::kDrevinaAddBarvy);
    upgrade("NAVRH.DB", ts::kNavrhAddBarvy);
    upgrade("POSKOZ.DB", ts::kPoskozAddBarvy);
    upgrade("PREKRYV.DB", ts::kPrekryvAddBarvy);
    // A framework failure while upgrading ZvlSt.DB creates its link table instead, and the
    // remaining upgrades go on.
    try {
        upgrade("ZvlSt.DB", ts::kZvlStAddBarvy);
    } catch (const EFrameworkError&) {
        createLinkTable(session_, AdresarDat(), *findLinkTable("ZvlSt.DB"));
    }
    upgrade("POR_POZN.DB", ts::kPorPoznAddBarvy);
    upgrade("PS_POZN.DB", ts::kPsPoznAddBarvy);
}

void TOvr98::PridejStareOzn()
{
    upgrade("PS.DB", ts::kPsAddStareOzn);
}

void TOvr98::PridejCIL_HS()
{
    upgrade("PS.DB", ts::kPsAddCilHs);
}

void TOvr98::PridejFACE()
{
    upgrade("PS.DB", ts::kPsAddFace);
}

void TOvr98::PridejPrirStan()
{
    // Only VerzeProZeverirAvar data gets these two PS.DB columns.
    if (VerzeProZeverirAvar) {
        upgrade("PS.DB", ts::kPsAddPrirStan);
        upgrade("PS.DB", ts::kPsAddKodLokDruh);
    }
}

void TOvr98::PridejSloupceNarodnihoParku()
{
    if (!VerzeProZeverirAvar) {
        return;
    }
    upgrade("ETAZ.DB", ts::kEtazAddTlTr);
    upgrade("ETAZ.DB", ts::kEtazAddZap);
    upgrade("PS.DB", ts::kPsAddTypPor);
    upgrade("PS.DB", ts::kPsAddStp);
    upgrade("PS.DB", ts::kPsAddDilPlo);
    upgrade("PS.DB", ts::kPsAddStPr);
    upgrade("PS.DB", ts::kPsAddSpMng);
}

void TOvr98::PridejPROC_HS()
{
    // A framework failure only shows a message; the caller carries on without PROC_HS.
    try {
        upgrade("ETAZ.DB", ts::kEtazAddProcHsCopy);
    } catch (const EFrameworkError&) {
        show("Do tabulky etaz nelze přidat kolonku PROC_HS."_cz);
    }
}

// Adds SEST_DTO to TAB_HS.DB in the RUR folder, closing only the module's open RUR views of it.
// Any framework error, from reading the header to the alteration, leaves the table unchanged, and
// each closed view is reopened with its own errors dropped.
void TOvr98::PridejSEST_DTO()
{
    if (readOnly_) {
        return;
    }
    const std::string path = folderOfLine(databases_.rurLine) + "\\TAB_HS.DB";
    std::vector<TTable*> reopen;
    try {
        const auto columns = tables::tableColumns(path);
        if (std::any_of(columns.begin(), columns.end(),
                        [](const tables::ColumnSpec& c) { return sameName(c.name, "SEST_DTO"); })) {
            return;
        }
        for (const Ovr98Component& c : ovr98Components()) {
            TTable& t = (*this)[c.name];
            if (c.db == Ovr98Db::RUR && sameName(t.GetTableName(), "TAB_HS.DB") && t.Active()) {
                t.Close();
                reopen.push_back(&t);
            }
        }
        tables::addColumnsFromStatement(session_, path, ts::kTabHsAddSestDto);
    } catch (const EFrameworkError&) {
        // The table is then read as it is.
    }
    for (TTable* t : reopen) {
        try {
            t->Open();
        } catch (const EFrameworkError&) {
        }
    }
}

// Lists as "FILE.COLUMN" each column that writing needs but the data lacks, such as
// "ETAZ.DB.PROC_HS". Entries tied to an edition flag count as present while the flag is off, and a
// table whose columns cannot be read reports its column as missing. Read-only data gives an empty
// list.
std::vector<std::string> TOvr98::KontrolaSloupcuProZapis() const
{
    std::vector<std::string> missing;
    if (readOnly_) {
        return missing;
    }
    struct Need {
        std::string_view file, column;
        bool wanted;
    };
    const Need needs[] = {
        {"ODDELENI.DB", "ODD_br", true},     {"DILEC.DB", "DIL_br", true},
        {"POROST.DB", "POR_br", true},       {"PS.DB", "PSK_br", true},
        {"ETAZ.DB", "ETAZ_br", true},        {"POR_POZN.DB", "Poznamka_br", true},
        {"PS_POZN.DB", "Poznamka_br", true}, {"POROST.DB", "Vyb_Les", VerzeProSLPSedlin},
        {"DREVINA.DB", "TVyb", VerzeProSLPSedlin}, {"ETAZ.DB", "PROC_HS", true},
        {"ETAZ.DB", "TBH_P", true},          {"ETAZ.DB", "TBH_P_br", true},
        {"ETAZ.DB", "ProcentoTBH", true},    {"ETAZ.DB", "ProcentoTBH_br", true},
        {"ETAZ.DB", "TL_TR", VerzeProZeverirAvar}, {"ETAZ.DB", "ZAP", VerzeProZeverirAvar},
        {"PS.DB", "TYP_POR", VerzeProZeverirAvar}, {"PS.DB", "STP", VerzeProZeverirAvar},
        {"PS.DB", "DIL_PLO", VerzeProZeverirAvar}, {"PS.DB", "ST_PR", VerzeProZeverirAvar},
        {"PS.DB", "SP_MNG", VerzeProZeverirAvar},  {"LHC.DB", "LHO", true},
    };
    for (const Need& n : needs) {
        bool there = false;
        try {
            there = !n.wanted || hasColumn(n.file, n.column);
        } catch (const EFrameworkError&) {
        }
        if (!there) {
            missing.push_back(std::string(n.file) + "." + std::string(n.column));
        }
    }
    return missing;
}

// Adds both statements in one alteration, joined with ", ". On a TableError it shows where it
// stopped, CC11 for a failed batch and otherwise the ALTER text with marker and CC6, and returns
// false so the caller ends its pass; other exceptions pass through.
bool TOvr98::etazStep(std::string_view first, std::string_view second, std::string_view marker)
{
    try {
        upgrade("ETAZ.DB", std::string(first) + ", " + std::string(second));
        return true;
    } catch (const TableError& e) {
        const std::string path = AdresarDat() + "\\ETAZ.DB";
        const std::string where = e.kind() == ErrorKind::BatchFailed
                                      ? std::string("CC11")
                                      : "\"ALTER TABLE '" + path + "' " + std::string(marker) + "\" CC6";
        show(std::string("Nemohu otevřít tabulku ETAZ.DB chyba "_cz) + where);
        return false;
    }
}

// Brings the data tables up to the columns the program expects, opening each component before
// upgrading its file; read-only data is left alone. Most steps let errors propagate, steps wrapped
// in quietly drop framework errors, and a storey table that cannot be fixed ends the pass with a
// message.
void TOvr98::UpravDatoveTabulky()
{
    if (readOnly_) {
        return;
    }
    auto open = [this](std::string_view name) {
        TTable& t = (*this)[name];
        if (!t.Active()) {
            t.Open();
        }
    };
    // Runs a step and drops any EFrameworkError, for steps whose failure must not stop the pass.
    auto quietly = [](auto&& step) {
        try {
            step();
        } catch (const EFrameworkError&) {
        }
    };
    // 1-3: stand groups.
    open("TB_SK");
    quietly([&] { upgrade("PS.DB", ts::kPsAddCisloTel); });
    upgrade("PS.DB", ts::kPsAddTxtNepis);
    upgrade("PS.DB", ts::kPsAddTxtNepisBr);
    upgrade("PS.DB", ts::kPsAddPocCasti);
    if (VerzeProZeverirAvar) {
        upgrade("PS.DB", ts::kMngRezim);
    }
    // 4-8: storeys; a storey table that cannot be opened or upgraded ends the pass.
    try {
        // When ETAZ.DB does not open, PROC_HS is added and the open retried; a second failure
        // shows BB6 for a failed batch and BB5 otherwise.
        open("TB_ETAZ");
    } catch (const TableError& e) {
        try {
            upgrade("ETAZ.DB", ts::kProcHs);
            open("TB_ETAZ");
        } catch (const TableError& again) {
            show(std::string("Nemohu otevřít tabulku ETAZ.DB. Chyba na "_cz) +
                 (again.kind() == ErrorKind::BatchFailed ? "BB6" : "BB5"));
            return;
        }
    }
    PridejTBH();
    try {
        open("TB_ETAZ");
    } catch (const TableError&) {
        show("Nemohu otevřít k tabulku ETAZ.DB"_cz);
        return;
    }
    // The short-circuit tries the EtVedle pair only after the KvalHs pair succeeded.
    if (!etazStep(ts::kKvalHs, ts::kKvalHsBr, ts::kKvalHs) || !etazStep(ts::kEtVedle, ts::kEtVedleBr, ts::kEtVedleMarker)) {
        return;
    }
    if (VerzeProTarbinPark) {
        upgrade("PS.DB", ts::kTypManag);
    }
    if (VerzeProZeverirAvar) {
        // The EKOL_HOD copy runs only when STR_VRS was just added, so values in an existing
        // STR_VRS are never overwritten.
        if (!hasColumn("ETAZ.DB", "STR_VRS")) {
            upgrade("ETAZ.DB", ts::kStrVrs);
            // Older data sets kept the structure in EKOL_HOD; without it STR_VRS stays empty.
            if (hasColumn("ETAZ.DB", "EKOL_HOD")) {
                alterClosed("ETAZ.DB", [&] {
                    tables::copyColumn(session_, AdresarDat() + "\\ETAZ.DB", "STR_VRS", "EKOL_HOD");
                });
            }
        }
        // Both statements go into one upgrade, joined by a space.
        upgrade("POROST.DB", std::string(ts::kZonace) + " " + std::string(ts::kCisloZony));
    }
    // 11-14: species, proposals, header, upper levels, texts and links.
    open("TB_DR");
    upgrade("DREVINA.DB", std::string(ts::kGenPuvod) + std::string(ts::kGenPuvodBr));
    for (std::string_view name : {"TB_NAVRH", "Tb_navrh1", "TB_TEZOB", "TB_ZAL", "TB_Pror", "Tb_Poskoz", "TB_LHC"}) {
        open(name);
    }
    upgrade("LHC.DB", ts::kLhcKuDatum);
    for (std::string_view name : {"TB_ODD", "TB_DL", "TB_Porost"}) {
        open(name);
    }
    upgrade("POROST.DB", ts::kLesPodobl);
    for (std::string_view name : {"TB_POR_POZN", "TB_PS_POZN", "TB_PREKRYV1"}) {
        open(name);
    }
    // The ZvlSt link table is created on every pass before the open is tried; a failed open leaves
    // the component closed and skips its upgrade.
    createLinkTable(session_, AdresarDat(), *findLinkTable("ZvlSt.DB"));
    quietly([&] { open("Tb_ZvlSt"); });
    if ((*this)["Tb_ZvlSt"].Active()) {
        quietly([&] { upgrade("ZvlSt.DB", ts::kZvlStAddIzvlStat); });
    }
    // 17: a JINE_POZ that does not open is given the columns it may lack; the user fills them in later.
    auto openJinePoz = [&] {
        // Tries three opens: plain, after adding Vyuziti, then after adding Kategorie; the last
        // open is unguarded, so its failure ends the pass. A message asks the user to fill in each
        // column that was actually added.
        try {
            open("Tb_jine");
            return;
        } catch (const EFrameworkError&) {
        }
        try {
            if (upgrade("JINE_POZ.DB", ts::kJineVyuziti)) {
                show("V tabulce jiné vyplňte kolonku Vyuziti.Použijte program Opravy."_cz);
            }
        } catch (const EFrameworkError&) {
        }
        try {
            open("Tb_jine");
            return;
        } catch (const EFrameworkError&) {
        }
        if (upgrade("JINE_POZ.DB", ts::kJineKategorie)) {
            show("V tabulce jiné vyplňte kolonku Kategorie. Použijte program Opravy."_cz);
        }
        open("Tb_jine");
    };
    // 15-18: plots.
    open("Tb_BZL");
    open("TB_SK");
    // PS.DB is offered CisloTel again here, failures dropped as at the start.
    quietly([&] { upgrade("PS.DB", ts::kPsAddCisloTel); });
    struct Plot {
        std::string_view component, file, wide;
        bool mng;
    };
    // BEZLESI.DB and JINE_POZ.DB take the MNG regime column under VerzeProZeverirAvar; OST_POZ.DB
    // never does.
    for (const Plot p : {Plot{"Tb_BZL", "BEZLESI.DB", "BZL_VYUZ", true}, Plot{"Tb_jine", "JINE_POZ.DB", "JP_VYUZ", true},
                         Plot{"Tb_OST", "OST_POZ.DB", "OST_VYUZ", false}}) {
        if (p.component == "Tb_jine") {
            openJinePoz();
        } else {
            open(p.component);
        }
        upgrade(p.file, ts::kCisloTel);
        upgrade(p.file, ts::kVyuziti);
        upgrade(p.file, ts::kInvCis);
        const auto columns = columnsOf(p.file);
        const auto wide = std::find_if(columns.begin(), columns.end(),
                                       [&](const tables::ColumnSpec& c) { return sameName(c.name, p.wide); });
        // A usage column narrower than 70 is widened to 70 unless a write batch is open, with
        // failures dropped: a BZL_VYUZ of width 40 becomes 70, one of 80 is left as it is.
        if (wide != columns.end() && wide->width < 70 && !session_.writeState().inBatch()) {
            quietly([&] {
                alterClosed(p.file, [&] {
                    tables::setTextWidth(session_, AdresarDat() + "\\" + std::string(p.file), std::string(p.wide),
                                         70);
                });
            });
        }
        if (p.mng && VerzeProZeverirAvar) {
            upgrade(p.file, ts::kMngRezim);
        }
    }
    // 19.
    open("TB_ID");
    PridejStanovisteAOchrPrir();
}

} // namespace lhp::datasources
