// The older layout's data module: databases from kel.ini, tables opened read-only, three column repairs.
#include "datasources/Ovr.h"

#include "codelists/mat1.h"
#include "codelists_model/Context.h"
#include "datasources/Ovr98.h"
#include "datasources/Ovr98Settings.h"
#include "ModuleTables.h"
#include "datasources_picker/Sp_vyhso.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tables/catalogue.h"
#include "tables/cursor.h"
#include "tables/errors.h"
#include "tables/schema.h"
#include "tables/session.h"
#include "tables/statements.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace lhp::datasources {

using namespace lhp::literals;
using codelists::TTable;
using tables::ErrorKind;
using tables::TableError;

namespace {

using D = OvrDb;
// The four views over NAVRH.DB share this three-field index so that SetProposalRanges can range
// them by storey, then by kind of work, then by ID.
constexpr std::string_view kNavrhIndex = "Vazba;N_Druh_vykonu;ID";

// Each entry names the component, its file and database, its index fields, and, for a detail
// table, its master component and the detail field that follows the master's ID. Several
// components open the same file (NAVRH.DB four times) as separate tables, each with its own
// cursor.
constexpr OvrComponent kComponents[] = {
    // The data folder, linked by VAZBA to the master's ID.
    {"TB_LHC", "LHC.DB", D::PM, "", "", ""},
    {"TB_ID", "ID.DB", D::PM, "", "", ""},
    {"TB_ODD", "ODDELENI.DB", D::PM, "VAZBA", "", ""},
    {"TB_DL", "DILEC.DB", D::PM, "VAZBA", "TB_ODD", "VAZBA"},
    {"TB_Porost", "POROST.DB", D::PM, "VAZBA", "TB_DL", "VAZBA"},
    {"TB_SK", "PS.DB", D::PM, "VAZBA", "TB_Porost", "VAZBA"},
    {"TB_ETAZ", "ETAZ.DB", D::PM, "VAZBA", "TB_SK", "VAZBA"},
    {"TB_DR", "DREVINA.DB", D::PM, "VAZBA", "TB_ETAZ", "VAZBA"},
    {"Tb_Poskoz", "POSKOZ.DB", D::PM, "Vazba", "TB_DR", "Vazba"},
    {"TB_TEZOB", "NAVRH.DB", D::PM, kNavrhIndex, "TB_ETAZ", "Vazba"},
    {"TB_NAVRH", "NAVRH.DB", D::PM, kNavrhIndex, "TB_ETAZ", "Vazba"},
    {"TB_Pror", "NAVRH.DB", D::PM, kNavrhIndex, "TB_ETAZ", "Vazba"},
    {"TB_ZAL", "NAVRH.DB", D::PM, kNavrhIndex, "TB_ETAZ", "Vazba"},
    {"Tb_navrh1", "navrh.db", D::PM, "VAZBA", "TB_ETAZ", "VAZBA"},
    {"Tb_BZL", "BEZLESI.DB", D::PM, "VAZBA", "TB_Porost", "VAZBA"},
    {"Tb_jine", "JINE_POZ.DB", D::PM, "VAZBA", "TB_ODD", "VAZBA"},
    {"Tb_OST", "OST_POZ.DB", D::PM, "VAZBA", "TB_ODD", "VAZBA"},
    {"TB_POR_POZN", "POR_POZN.DB", D::PM, "VAZBA", "TB_Porost", "VAZBA"},
    {"TB_PS_POZN", "PS_POZN.DB", D::PM, "VAZBA", "TB_SK", "VAZBA"},
    {"TB_PREKRYV1", "PREKRYV.DB", D::PM, "VAZBA", "TB_Porost", "VAZBA"},
    // The RUR folder.
    {"TB_OrgUr1", "ORGUR1.DB", D::RUR, "", "", ""},
    {"TB_OrgUr2", "ORGUR2.DB", D::RUR, "", "", ""},
    {"TB_Majetky", "MAJETKY.DB", D::RUR, "", "", ""},
    {"TB_KATAStry", "KATASTRY.DB", D::RUR, "", "", ""},
    {"TB_OLH", "OLH.DB", D::RUR, "", "", ""},
    {"TB_HS", "TAB_HS.DB", D::RUR, "", "", ""},
    {"TB_MEL_DREV", "MEL_DREV.DB", D::RUR, "", "", ""},
    {"TB_porKTG1", "KATEGPOR.DB", D::RUR, "", "", ""},
    // The code lists.
    {"Tb_Nal", "CIS_NALE.DB", D::CIS, "", "", ""},
    {"Tb_tvar", "TVAR.DB", D::CIS, "", "", ""},
    {"TB_HZ", "ZPUSOB.DB", D::CIS, "", "", ""},
    {"TB_ZJZ", "CIS_ZJZ.DB", D::CIS, "", "", ""},
    {"Tb_Zvl_Stat", "ZVL_STAT.DB", D::CIS, "", "", ""},
    {"Tb_DRUH_VLA", "DRUH_VLA.DB", D::CIS, "", "", ""},
    {"Tb_paoh", "CIS_PAOH.DB", D::CIS, "", "", ""},
    {"Tb_leob98", "CIS_LEOB.DB", D::CIS, "", "", ""},
    {"Tb_sdr_por", "SDR_POR.DB", D::CIS, "", "", ""},
    {"Tb_druh_poz", "DRUH_POZ.DB", D::CIS, "", "", ""},
    {"Tb_pot_vla", "POT_VLA.DB", D::CIS, "", "", ""},
    {"Tb_LT", "CIS_LT.DB", D::CIS, "", "", ""},
    {"Tb_SLT", "Cis_SLT.DB", D::CIS, "", "", ""},
    {"Tb_tety1", "CIS_TETY.DB", D::CIS, "", "", ""},
    {"TB_LDU", "CIS_LDU.DB", D::CIS, "", "", ""},
    {"Tb_kval_p", "KVAL_P.DB", D::CIS, "", "", ""},
    {"Tb_duv_tezb", "DUV_TEZB.DB", D::CIS, "", "", ""},
    {"Tb_druh_zal", "DRUH_ZAL.DB", D::CIS, "", "", ""},
    {"Tb_dan", "CIS_DAN.DB", D::CIS, "", "", ""},
    {"TB_GenKL", "GEN_KLAS.DB", D::CIS, "", "", ""},
    {"tb_imise98", "IMISE.DB", D::CIS, "", "", ""},
    {"Tb_kategorie", "KATEGORI.DB", D::CIS, "", "", ""},
    {"Tb_Puvod", "PUVOD_DR.DB", D::CIS, "", "", ""},
    {"TB_POSK", "CISPOSK1.DB", D::CIS, "", "", ""},
    {"Tb_DrevCis", "CIS_DREV.DB", D::CIS, "", "", ""},
    {"TB_Cis_Jine", "Cis_jine.db", D::CIS, "", "", ""},
    {"Tb_CIS_BEZL", "CIS_BEZL.DB", D::CIS, "", "", ""},
    {"Tb_ZP_TEZBY", "ZP_TEZBY.DB", D::CIS, "", "", ""},
};

// The data tables in the order creation opens them (the three repaired ones and ID.DB follow).
constexpr std::string_view kDataTables[] = {
    "TB_SK",  "TB_ETAZ", "TB_DR", "TB_NAVRH", "Tb_navrh1", "TB_TEZOB", "TB_ZAL", "TB_Pror", "Tb_Poskoz",
    "TB_LHC", "TB_ODD",  "TB_DL", "TB_Porost", "TB_POR_POZN", "TB_PS_POZN", "TB_PREKRYV1",
};

// The code-list and RUR tables in the order creation opens them; any failure ends creation.
constexpr std::string_view kCodeTables[] = {
    "Tb_Nal",      "Tb_tvar",     "TB_HZ",       "TB_ZJZ",      "Tb_Zvl_Stat", "Tb_DRUH_VLA", "Tb_paoh",
    "Tb_leob98",   "Tb_sdr_por",  "Tb_druh_poz", "Tb_pot_vla",  "Tb_LT",       "Tb_SLT",      "Tb_tety1",
    "TB_LDU",      "Tb_kval_p",   "Tb_duv_tezb", "Tb_druh_zal", "Tb_dan",      "TB_Majetky",  "TB_KATAStry",
    "TB_OLH",      "TB_HS",       "TB_MEL_DREV", "TB_GenKL",    "tb_imise98",  "Tb_kategorie", "Tb_Puvod",
    "TB_POSK",     "Tb_DrevCis",  "TB_Cis_Jine", "Tb_CIS_BEZL", "Tb_ZP_TEZBY",
};

// The enum values have their own cases. The return after the switch gives the data database's
// alias only for a value outside the three cases.
std::string_view databaseName(OvrDb db)
{
    switch (db) {
    case OvrDb::PM:
        return kDbPm;
    case OvrDb::RUR:
        return kDbRur;
    case OvrDb::CIS:
        return kDbCis;
    }
    return kDbPm;
}

// Messages go through the shared notifier and default to the information kind.
void show(std::string_view text, MessageKind kind = MessageKind::Information)
{
    notifier().showMessage(kind, text);
}

// Reads the column list of the table file at path and compares names with ASCII case folding, so a
// file column "VYUZITI" counts as "Vyuziti".
bool hasColumnIn(const std::string& path, std::string_view column)
{
    const auto columns = tables::tableColumns(path);
    return std::any_of(columns.begin(), columns.end(),
                       [&](const tables::ColumnSpec& c) { return text::sameTextAscii(c.name, column); });
}

} // namespace

// The span views the constant table, so it stays valid for the whole run of the program.
std::span<const OvrComponent> ovrComponents()
{
    return kComponents;
}

// Uses the session of the shared code-list context.
TOvr::TOvr() : TOvr(codelists::context().session()) {}

// Only builds the closed components; databases and tables are opened later by FormCreate.
TOvr::TOvr(tables::TableSession& session) : session_(session)
{
    makeComponents();
}

// Every table is closed with its errors swallowed, and then each of the three databases is closed
// if the session still has it open. A failure therefore never leaves the destructor.
TOvr::~TOvr()
{
    for (auto& t : tables_) {
        try {
            t->Close();
        } catch (...) {
        }
    }
    tables_.clear();
    sources_.clear();
    for (std::string_view db : {kDbPm, kDbRur, kDbCis}) {
        if (session_.isDatabaseOpen(db)) {
            try {
                session_.closeDatabase(db);
            } catch (...) {
            }
        }
    }
}

// Every table is read-only here, and its data source is pushed at the same index, which
// detail::findSource relies on. Links are set in a second pass because a detail may name a master
// that comes later in kComponents.
void TOvr::makeComponents()
{
    for (const OvrComponent& c : kComponents) {
        auto t = std::make_unique<TTable>(session_);
        t->SetName(std::string(c.name));
        t->SetDatabaseName(std::string(databaseName(c.db)));
        t->SetTableName(std::string(c.file));
        t->SetIndexFieldNames(std::string(c.index));
        t->SetReadOnly(true);
        sources_.push_back(std::make_unique<codelists::TDataSource>(t.get()));
        tables_.push_back(std::move(t));
    }
    // The engine links and opens in one step: every link is set before any table opens.
    for (const OvrComponent& c : kComponents) {
        // The master's ID field drives the detail's field. For example, TB_DL shows only the rows
        // whose VAZBA equals the current TB_ODD row's ID.
        if (!c.master.empty()) {
            (*this)[c.name].cursor().setMaster(&(*this)[c.master].cursor(), "ID", std::string(c.detailField));
        }
    }
    // Whichever of these views opens last still gets ranged to the current storey, because each
    // one reapplies all the ranges when it opens.
    for (std::string_view name : {"TB_TEZOB", "TB_NAVRH", "TB_Pror", "TB_ZAL", "TB_DR"}) {
        (*this)[name].cursor().hooks().afterOpen = [this](tables::Cursor&) { SetProposalRanges(); };
    }
    // Before each storey row is read the views follow it.
    (*this)["TB_ETAZ"].cursor().hooks().afterOpen = [this](tables::Cursor&) { SetProposalRanges(); };
    // Both finders search the species abbreviation from the top, in the tending view and in the
    // harvest view.
    HledaniNavrhDreviny.DataSource = dataSource("TB_NAVRH");
    HledaniNavrhDreviny.DataField = "N_Zkratka_Dreviny";
    HledaniNavrhDreviny.FindStyle = codelists::TFindStyle::FromTop;
    HledaniTezbyDreviny.DataSource = dataSource("TB_TEZOB");
    HledaniTezbyDreviny.DataField = "N_Zkratka_Dreviny";
    HledaniTezbyDreviny.FindStyle = codelists::TFindStyle::FromTop;
}

// Returns nullptr for an unknown name, whereas operator[] throws NotFound.
TTable* TOvr::table(std::string_view name) const
{
    return detail::findTable(tables_, name);
}

TTable& TOvr::operator[](std::string_view name) const
{
    return detail::tableOrThrow(tables_, name);
}

codelists::TDataSource* TOvr::dataSource(std::string_view tableName) const
{
    return detail::findSource(tables_, sources_, tableName);
}

// The folder comes from dataLine_, which runCreation sets from kel.ini or from the chosen folder.
std::string TOvr::AdresarDat() const
{
    return folderOfLine(dataLine_);
}

std::string TOvr::AdresarRUR() const
{
    return folderOfLine(rurLine_);
}

// The storey is the current TB_ETAZ row's ID, or 0 while that table is closed or empty. Each
// active view is ranged over (Vazba, kind, ID). For storey 1234, TB_ZAL shows rows (1234, 0..7,
// any ID) and TB_NAVRH shows only rows of kind 11. Views not yet open are skipped and get their
// range from their own afterOpen hook.
void TOvr::SetProposalRanges()
{
    TTable& etaz = (*this)["TB_ETAZ"];
    const tables::Value storey = etaz.Active() && !etaz.cursor().isEmpty() ? etaz.cursor().fieldByName("ID").value()
                                                                           : tables::Value(0);
    // No ceiling below the largest ID: the ID counter never gives a number twice and runs on past 900000 in a data
    // set used long enough, so a proposal row numbered above it is as much the storey's as any other, and a view
    // that stopped at 900000 would hide it from the reader.
    const long long top = std::numeric_limits<int32_t>::max();
    struct View {
        std::string_view name;
        int low, high;
    };
    for (const View v : {View{"TB_Pror", 12, 12}, View{"TB_TEZOB", 10, 10}, View{"TB_NAVRH", 11, 11},
                         View{"TB_ZAL", 0, 7}}) {
        tables::Cursor& c = (*this)[v.name].cursor();
        if (c.active()) {
            c.setRange({storey, v.low, 0}, {storey, v.high, top});
        }
    }
}

// Creation stops at the first failure. A cancelled folder choice (VolbaDatZrusena) reaches the
// caller. Any other std::exception is kept in chybaVytvoreni_ and shown as an error instead of
// being thrown.
void TOvr::FormCreate()
{
    try {
        runCreation();
    } catch (const VolbaDatZrusena&) {
        throw;
    } catch (const std::exception& e) {
        chybaVytvoreni_ = e.what();
        show(chybaVytvoreni_, MessageKind::Error);
    }
}

// An already open table is left alone. An unknown name or a failed Open throws to the caller.
void TOvr::openTable(std::string_view name)
{
    TTable& t = (*this)[name];
    if (!t.Active()) {
        t.Open();
    }
}

// An existing file, or any file when the RUR database is read-only, takes the plain open path.
// Otherwise the table is created from its catalogue entry, with as many key fields as the entry's
// key lists. It is then opened writable and handed to the installed filler, or the label is shown
// when no filler is installed.
void TOvr::openOrCreateOrgUr(std::string_view name, const std::string& label)
{
    TTable& t = (*this)[name];
    const std::string path = AdresarRUR() + "\\" + t.GetTableName();
    if (paths::resolve(path) || session_.database(std::string(kDbRur)).readOnly) {
        // A file that is there is never replaced; one that is missing from a folder that cannot be written is
        // reported when it is opened.
        openTable(name);
        return;
    }
    const auto* entry = tables::catalogue::find(t.GetTableName());
    tables::createTable(session_, path, tables::catalogue::columns(*entry), static_cast<int>(entry->key.size()));
    // The one table the user fills here.
    t.SetReadOnly(false);
    t.Open();
    if (const auto& filler = installedVyplnTabulku()) {
        filler(label, t);
    } else {
        show(label);
    }
}

// Does nothing when the column is already there. Otherwise messageBefore is shown before the
// change and messageAfter only after it succeeds. A TableError whose message already names the
// file is rethrown unchanged. Any other TableError keeps its kind but gets the file prefixed, e.g.
// "BEZLESI.DB: <message>". A framework error becomes BatchFailed.
void TOvr::repair(std::string_view name, std::string_view column, std::string_view statement,
                  std::string_view messageBefore, std::string_view messageAfter)
{
    const std::string path = AdresarDat() + "\\" + std::string((*this)[name].GetTableName());
    if (hasColumnIn(path, column)) {
        return;
    }
    if (!messageBefore.empty()) {
        show(messageBefore);
    }
    const std::string file((*this)[name].GetTableName());
    try {
        tables::addColumnsFromStatement(session_, path, statement);
    } catch (const TableError& e) {
        if (e.message().find(file) != std::string::npos) {
            throw;
        }
        throw TableError(e.kind(), file, std::string(column), file + ": " + e.message());
    } catch (const EFrameworkError& e) {
        throw TableError(ErrorKind::BatchFailed, file, std::string(column), file + ": " + e.message());
    }
    if (!messageAfter.empty()) {
        show(messageAfter);
    }
}

void TOvr::openRepaired()
{
    namespace ts = tables::statements;
    // On a folder that cannot be written the tables are read as they are (a missing column reads empty). The
    // folder is tested only when a repair is due, so a complete data set sees no write at all.
    const auto lacks = [this](std::string_view name, std::string_view column) {
        return !hasColumnIn(AdresarDat() + "\\" + (*this)[name].GetTableName(), column);
    };
    // The || stops at the first missing column. Each repair below checks its own column again, so
    // the columns that are present are skipped.
    const bool due = lacks("Tb_BZL", "Vyuziti") || lacks("Tb_jine", "Vyuziti") || lacks("Tb_jine", "Kategorie") ||
                     lacks("Tb_OST", "Vyuziti");
    if (due && mat1::IsFolderWritable(AdresarDat() + "\\")) {
        repair("Tb_BZL", "Vyuziti", ts::kBezlesiAddVyuziti,
               "V tabulce bezlesí vyplňte kolonku Vyuziti. Použijte program Opravy."_cz, "");
        repair("Tb_jine", "Vyuziti", ts::kJinePozAddVyuziti, "",
               "V tabulce jiné vyplňte kolonku Vyuziti.Použijte program Opravy."_cz);
        repair("Tb_jine", "Kategorie", ts::kJinePozAddKategorie, "",
               "V tabulce jiné vyplňte kolonku Katgorie. Použijte program Opravy."_cz);
        repair("Tb_OST", "Vyuziti", ts::kOstPozAddVyuziti,
               "V tabulce ostatní vyplňte kolonku Vyuziti. Použijte program Opravy."_cz, "");
    }
    // All three are opened whether or not they were repaired.
    for (std::string_view name : {"Tb_BZL", "Tb_jine", "Tb_OST"}) {
        openTable(name);
    }
}

// Order: read kel.ini, register the password, fix the data folder, derive the RUR and code-list
// lines, open the three databases, then open the data tables, the organisation levels, the code
// lists, the repaired tables and finally TB_ID. Any exception ends the rest.
void TOvr::runCreation()
{
    const std::string kel = paths::programDir() + "\\kel.ini";
    std::string manager;
    {
        // The ini object is scoped so the file is released before it may be written again below.
        const IniFile ini(kel);
        dataLine_ = ini.readString("DATABASE", "DATA", kDefaultDataLine);
        const std::string pristup = ini.readString("DATABASE", "PristupRUR", "ANO");
        // Only "NE", "ne" or "Ne" turns access off; any other value, "nE" included, leaves it on.
        PristupRUR = !(pristup == "NE" || pristup == "ne" || pristup == "Ne");
        MEVRA = ini.readString("DATABASE", "MEVRA", "");
        manager = ini.readString("DATABASE", "MANAGER", "ANO");
    }
    if (!session_.hasPassword("jq")) {
        session_.registerPassword("jq");
    }
    if (!zvolenyAdresar_.empty()) {
        // The folder the detection recorded in DATA: asking for it again has no other answer.
        dataLine_ = "PATH=" + zvolenyAdresar_;
    } else if (manager != "NE") {
        // Drops the first five characters of the line, so "PATH=D:\DATA" starts the dialog at
        // "D:\DATA". A line of five characters or fewer, or a folder that does not resolve, starts
        // at C:\.
        std::string start = dataLine_.size() > 5 ? dataLine_.substr(5) : std::string();
        if (!paths::resolve(start)) {
            start = "C:\\";
        }
        const std::string folder =
            Sp_vyhso::VyberAdresarDB(false, start, std::string("Vyhledej adresář dat pimu97."_cz), 1);
        // A cancelled choice is shown and then thrown as VolbaDatZrusena, which FormCreate passes
        // on instead of storing.
        if (folder == kNicSeNevybralo) {
            show("Neuspěšné otevření souboru s údaji."_cz, MessageKind::Error);
            throw VolbaDatZrusena(std::string("Neuspěšné otevření souboru s údaji."_cz));
        }
        dataLine_ = "PATH=" + folder;
        // The chosen folder is written back to kel.ini, so the next start offers it.
        IniFile(kel).writeString("DATABASE", "DATA", dataLine_);
    }
    rurLine_ = rurLineOf(dataLine_);
    ciselnikLine_ = paths::resolve("C:\\DOR\\CISELNIK") ? std::string("PATH=C:\\PIM97\\CISELNIK")
                                                         : "PATH=" + paths::programDir() + "\\CISELNIK";
    // Only a missing ORGUR1/ORGUR2 is ever written, into a RUR folder that can take it.
    const bool rurWritable = mat1::IsFolderWritable(AdresarRUR() + "\\");
    // Each database is closed first if already open, so it is reopened on the new line. The data
    // and code-list databases are always read-only; RUR is writable only when its folder is.
    for (auto [name, line, readOnly] : {std::tuple{kDbPm, dataLine_, true}, std::tuple{kDbRur, rurLine_, !rurWritable},
                                        std::tuple{kDbCis, ciselnikLine_, true}}) {
        if (session_.isDatabaseOpen(name)) {
            session_.closeDatabase(name);
        }
        session_.openDatabase(std::string(name), line, readOnly);
    }
    for (std::string_view name : kDataTables) {
        openTable(name);
    }
    openOrCreateOrgUr("TB_OrgUr1", std::string("Zapiš čiselník správ( lesních závodů )."_cz));
    openOrCreateOrgUr("TB_OrgUr2", std::string("Zapiš čiselník revírů"_cz));
    for (std::string_view name : kCodeTables) {
        openTable(name);
    }
    openRepaired();
    // The ID table is opened last, after every other component.
    openTable("TB_ID");
}

} // namespace lhp::datasources
