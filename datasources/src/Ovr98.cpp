/*
 * Builds the newer data module from ovr98Components, read-only for every kind except 2.
 * runCreation reads kel.ini and rur.ini, opens the databases, attaches cursor hooks that enforce
 * data rules, then opens the organisation levels, code lists, link tables and data tables. A
 * writable module also adds missing columns. ZavriCiselniky and ZavriDatoveTabulky close what
 * creation opened, and the destructor runs both. A filler installed once program-wide lets the
 * user fill a newly created organisation table. PripojCiselnik_DB98 binds the module's tables to a
 * code-list manager.
 */
#include "datasources/Ovr98.h"

#include "codelists/bonita.h"
#include "codelists_model/Ciselnik.h"
#include "codelists_model/Context.h"
#include "codelists_model/IdCounter.h"
#include "datasources/DatasetHelpers.h"
#include "datasources/LinkTables.h"
#include "ModuleTables.h"
#include "forest/Prepinace.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "tables/catalogue.h"
#include "tables/cursor.h"
#include "tables/schema.h"
#include "tables/session.h"
#include "tables/statements.h"
#include "tables/write_batch.h"

#include <limits>

namespace lhp::datasources {

using namespace lhp::literals;
using codelists::TTable;
using tables::Cursor;
using tables::CursorState;
using tables::ErrorKind;
using tables::TableError;

namespace {

// A value outside the three cases falls back to the data database's alias.
std::string_view databaseName(Ovr98Db db)
{
    switch (db) {
    case Ovr98Db::PM:
        return kDbPm98;
    case Ovr98Db::RUR:
        return kDbRur98;
    case Ovr98Db::CIS:
        return kDbCis98;
    }
    return kDbPm98;
}

void show(std::string_view text, MessageKind kind = MessageKind::Information)
{
    notifier().showMessage(kind, text);
}


// Gives "" when the field is absent or the cursor is closed or empty, so the message built from it
// never reads a missing row.
std::string trimmedText(Cursor& c, std::string_view field)
{
    tables::Field* f = c.findField(field);
    return f != nullptr && c.active() && !c.isEmpty() ? f->asString() : std::string();
}

// Null values and absent fields are left as they are; only a present, non-null value is rounded.
void roundField(Cursor& c, std::string_view name)
{
    if (tables::Field* f = c.findField(name); f != nullptr && !f->isNull()) {
        f->setFloat(RoundToCents(f->asFloat()));
    }
}

// The data tables in the order they are closed (pending edits posted first).
constexpr std::string_view kDataTablesClosing[] = {
    "TB_SK",   "TB_ETAZ", "TB_DR",     "TB_TEZOB",    "TB_NAVRH",    "TB_Pror",     "TB_ZAL",
    "Tb_navrh1", "Tb_Poskoz", "TB_LHC", "TB_ODD",      "TB_DL",       "TB_Porost",   "TB_POR_POZN",
    "TB_PS_POZN", "TB_PREKRYV1", "Tb_ZvlSt", "Tb_BZL", "Tb_jine",     "Tb_OST",      "TB_ID",
};

// A function-local static, so the whole program shares one filler, which stays empty until
// installVyplnTabulku runs. TOvr reads it through installedVyplnTabulku.
std::function<void(const std::string&, TTable&)>& installedFiller()
{
    static std::function<void(const std::string&, TTable&)> filler;
    return filler;
}

} // namespace

// Replaces the shared filler. Each TOvr98 takes the filler installed when it is constructed.
void installVyplnTabulku(std::function<void(const std::string& label, codelists::TTable& table)> filler)
{
    installedFiller() = std::move(filler);
}

const std::function<void(const std::string& label, codelists::TTable& table)>& installedVyplnTabulku()
{
    return installedFiller();
}

TOvr98::TOvr98(int kind) : TOvr98(kind, codelists::context().session(), codelists::context().mzd()) {}

// Only kind 2 writes; every other kind opens its databases and tables read-only.
TOvr98::TOvr98(int kind, tables::TableSession& session, vrattab::MzdTables& mzd)
    : kind_(kind), readOnly_(kind != 2), session_(session), mzd_(mzd)
{
    VyplnTabulku = installedFiller();
    makeComponents();
}

// Pending edits are posted and the opened tables closed first. Then every table and pin is closed,
// the owners are dropped, and each database still open is closed.
TOvr98::~TOvr98()
{
    try {
        ZavriCiselniky();
        ZavriDatoveTabulky();
    } catch (...) {
        // Closing reports its own failures; a destructor never throws.
    }
    for (auto& t : tables_) {
        t->Close();
    }
    for (auto& pin : pins_) {
        try {
            pin->close();
        } catch (...) {
        }
    }
    pins_.clear();
    tables_.clear();
    sources_.clear();
    for (std::string_view db : {kDbPm98, kDbRur98, kDbCis98}) {
        if (session_.isDatabaseOpen(db)) {
            try {
                session_.closeDatabase(db);
            } catch (...) {
            }
        }
    }
}

// Same build as TOvr, but read-only follows readOnly_. A link is set only when both master and
// detail field are named, and it uses the component's own master field rather than always ID.
void TOvr98::makeComponents()
{
    for (const Ovr98Component& c : ovr98Components()) {
        auto t = std::make_unique<TTable>(session_);
        t->SetName(std::string(c.name));
        t->SetDatabaseName(std::string(databaseName(c.db)));
        t->SetTableName(std::string(c.file));
        t->SetIndexFieldNames(std::string(c.index));
        t->SetReadOnly(readOnly_);
        sources_.push_back(std::make_unique<codelists::TDataSource>(t.get()));
        tables_.push_back(std::move(t));
    }
    for (const Ovr98Component& c : ovr98Components()) {
        if (!c.master.empty() && !c.detailField.empty()) {
            (*this)[c.name].cursor().setMaster(&(*this)[c.master].cursor(), std::string(c.masterField),
                                                std::string(c.detailField));
        }
    }
}

TTable* TOvr98::table(std::string_view name) const
{
    return detail::findTable(tables_, name);
}

TTable& TOvr98::operator[](std::string_view name) const
{
    return detail::tableOrThrow(tables_, name);
}

codelists::TDataSource* TOvr98::dataSource(std::string_view tableName) const
{
    return detail::findSource(tables_, sources_, tableName);
}

std::string TOvr98::AdresarDat() const
{
    return folderOfLine(databases_.dataLine);
}

// Derived from the data folder, whereas openOrCreateOrgUr and runCreation use the RUR line read
// from kel.ini.
std::string TOvr98::AdresarRUR() const
{
    return adresarRurOf(AdresarDat());
}

// A writable module lets an open failure propagate. A read-only module records the file name in
// missing_ and goes on, and runCreation reports the whole list once at the end.
void TOvr98::openTable(std::string_view name)
{
    TTable& t = (*this)[name];
    if (t.Active()) {
        return;
    }
    if (!readOnly_) {
        t.Open();
        return;
    }
    // A module that writes nothing opens what it finds and tells once what is missing.
    try {
        t.Open();
    } catch (const EFrameworkError&) {
        missing_.push_back(t.GetTableName());
    }
}

// Only tables that ended up open join openedCodeLists_, so ZavriCiselniky closes exactly those.
void TOvr98::openTables(std::initializer_list<std::string_view> names)
{
    for (std::string_view name : names) {
        openTable(name);
        if ((*this)[name].Active()) {
            openedCodeLists_.push_back(&(*this)[name]);
        }
    }
}

// A failure stops the loop at once. Tables opened before it stay open and listed, and the ones
// after it are not tried.
void TOvr98::openGuarded(std::initializer_list<std::string_view> names)
{
    try {
        for (std::string_view name : names) {
            TTable& t = (*this)[name];
            t.Open();
            openedCodeLists_.push_back(&t);
        }
    } catch (const EFrameworkError&) {
        // The cadastral tables are optional: the first failure skips the rest of the group.
    }
}

// A read-only module never creates a table. Creation uses the catalogue's columns and key count
// when the file is known; otherwise it uses KOD (long) as the single key plus POPIS (40
// characters).
void TOvr98::openOrCreateOrgUr(std::string_view name, const std::string& label)
{
    TTable& t = (*this)[name];
    const std::string path = folderOfLine(databases_.rurLine) + "\\" + t.GetTableName();
    if (readOnly_ || paths::resolve(path)) {
        openTable(name); // a file that exists but does not open is never replaced
        return;
    }
    const auto* entry = tables::catalogue::find(t.GetTableName());
    std::vector<tables::ColumnSpec> columns{{"KOD", tables::FieldType::Long, 0}, {"POPIS", tables::FieldType::Alpha, 40}};
    int keyCount = 1;
    if (entry != nullptr) {
        columns = tables::catalogue::columns(*entry);
        keyCount = static_cast<int>(entry->key.size());
    }
    tables::createTable(session_, path, columns, keyCount);
    t.Open();
    if (VyplnTabulku) {
        VyplnTabulku(label, t);
    } else {
        show(label);
    }
}

// Same ranges as TOvr: for storey 1234, TB_TEZOB shows rows (1234, 10, any ID). The session is
// flushed only while TB_ETAZ is open.
void TOvr98::SetProposalRanges()
{
    TTable& etaz = (*this)["TB_ETAZ"];
    const tables::Value storey = etaz.Active() && !etaz.cursor().isEmpty() ? etaz.cursor().fieldByName("ID").value()
                                                                           : tables::Value(0);
    // No ceiling below the largest ID: the ID counter never gives a number twice and runs on past 900000 in a data
    // set used long enough, so a proposal row numbered above it is as much the storey's as any other. A view that
    // stopped at 900000 would hide such rows from the reader and leave them behind when the writer deletes the
    // storey's proposals.
    const long long top = std::numeric_limits<int32_t>::max();
    struct View {
        std::string_view name;
        int low, high;
    };
    for (const View v : {View{"TB_Pror", 12, 12}, View{"TB_TEZOB", 10, 10}, View{"TB_NAVRH", 11, 11},
                         View{"TB_ZAL", 0, 7}}) {
        Cursor& c = (*this)[v.name].cursor();
        if (c.active()) {
            c.setRange({storey, v.low, 0}, {storey, v.high, top});
        }
    }
    if (etaz.Active()) {
        tables::flush(session_);
    }
}

// Hooks on the listed tables flush the session after each post. The storey hooks round the two
// areas and reapply the ranges around edits. The ranges go through NastavRozsahyNavrhu, which
// runCreation sets before calling this.
void TOvr98::attachRules()
{
    TTable& counter = (*this)["TB_ID"];
    auto flushOnly = [this](Cursor&) { tables::flush(session_); };
    for (std::string_view name : {"TB_ODD", "TB_DL", "TB_Porost", "TB_SK", "TB_ETAZ", "Tb_Poskoz", "TB_ID"}) {
        (*this)[name].cursor().hooks().afterPost = flushOnly;
    }
    // Calls NastavRozsahyNavrhu only when it has been set.
    auto ranges = [this](Cursor&) {
        if (NastavRozsahyNavrhu) {
            NastavRozsahyNavrhu();
        }
    };
    Cursor& etaz = (*this)["TB_ETAZ"].cursor();
    etaz.hooks().beforeEdit = ranges;
    etaz.hooks().afterEdit = ranges;
    etaz.hooks().beforePost = [](Cursor& c) {
        roundField(c, "ETAZ_PP");
        roundField(c, "ETAZ_PS");
    };
    etaz.hooks().afterPost = [this, ranges](Cursor& c) {
        ranges(c);
        tables::flush(session_);
    };
    (*this)["TB_SK"].cursor().hooks().beforePost = [](Cursor& c) {
        tables::Field& psk = c.fieldByName("PSK");
        if (psk.asString().empty()) {
            psk.setString("vv");
        }
        for (std::string_view f : {"PSK_P0", "PSK_V", "PSK_P"}) {
            roundField(c, f);
        }
    };

    Cursor& zal = (*this)["TB_ZAL"].cursor();
    zal.hooks().afterOpen = ranges;
    // After a planting row is saved, the TB_ID counter is posted if it is being edited, and the
    // session is flushed.
    zal.hooks().afterPost = [this, &counter](Cursor&) {
        ctipreh::PostIfEditing(counter);
        tables::flush(session_);
    };
    // Trace: a kind outside 1..5 is always refused, silently. Kinds 1..5 pass with an empty
    // species and are refused with a message when the species falls in group 14. The message joins
    // ODD, DIL and POR, then the storey and the quoted species.
    zal.hooks().beforePost = [this](Cursor& c) {
        roundField(c, "N_PLOCHA");
        const int kind = c.fieldByName("N_Druh_vykonu").asInteger();
        bool refuse = true;
        if (kind >= 1 && kind <= 5) {
            const std::string species = c.fieldByName("N_Zkratka_dreviny").asString();
            refuse = !species.empty() && bonita::SpeciesGroupOfCode(species) == 14;
            if (refuse) {
                show(std::string("Chybně zales.dřevina "_cz) + trimmedText((*this)["TB_ODD"].cursor(), "ODD") +
                     trimmedText((*this)["TB_DL"].cursor(), "DIL") +
                     trimmedText((*this)["TB_Porost"].cursor(), "POR") + " " +
                     trimmedText((*this)["TB_ETAZ"].cursor(), "ETAZ") + " \"" + species + "\"");
            }
        }
        if (refuse) {
            c.cancel();
            if (!c.isEmpty()) {
                c.edit(); // the post that follows writes the row unchanged
            }
        }
    };

    Cursor& poskoz = (*this)["Tb_Poskoz"].cursor();
    // A new damage row is linked to the current species row's ID.
    poskoz.hooks().afterInsert = [this](Cursor& c) {
        Cursor& dr = (*this)["TB_DR"].cursor();
        c.fieldByName("VAZBA").setValue(dr.fieldByName("ID").value());
    };
    // The hook removes itself while it posts, so c.post() does not run it again; Reattach puts it
    // back on every exit, exceptions included. A key violation (the same damage twice on one
    // species) drops the row: an insert is cancelled, and an edit is cancelled and the row
    // deleted. Any other error is rethrown.
    poskoz.hooks().beforePost = [](Cursor& c) {
        auto rule = std::move(c.hooks().beforePost);
        c.hooks().beforePost = nullptr;
        struct Reattach {
            Cursor& c;
            tables::CursorHooks::Hook& rule;
            ~Reattach() { c.hooks().beforePost = std::move(rule); }
        } reattach{c, rule};
        try {
            c.post();
        } catch (const TableError& e) {
            if (e.kind() != ErrorKind::KeyViolation) {
                throw;
            }
            show("U jedné dřeviny se nemůže vyskytovat dvakrát stejny druh poškozeni. Ruším poslední řádek."_cz);
            if (c.state() == CursorState::Insert) {
                c.cancel();
            } else {
                c.cancel();
                c.remove();
            }
        }
        // Re-enters edit so the post already in progress has a row to write.
        if (!c.isEmpty()) {
            c.edit();
        }
    };
    attachSpeciesRules(true);
}

// Detaching clears all four hooks on all three cursors, the range hooks included, and attaching
// sets them again.
void TOvr98::attachSpeciesRules(bool attach)
{
    Cursor& dr = (*this)["TB_DR"].cursor();
    Cursor& tending = (*this)["TB_NAVRH"].cursor();
    Cursor& harvest = (*this)["TB_TEZOB"].cursor();
    TTable& counter = (*this)["TB_ID"];
    if (!attach) {
        for (Cursor* c : {&dr, &tending, &harvest}) {
            c->hooks().afterInsert = nullptr;
            c->hooks().afterOpen = nullptr;
            c->hooks().afterPost = nullptr;
            c->hooks().beforeInsert = nullptr;
        }
        return;
    }
    auto ranges = [this](Cursor&) {
        if (NastavRozsahyNavrhu) {
            NastavRozsahyNavrhu();
        }
    };
    auto afterPost = [this, &counter](Cursor&) {
        ctipreh::PostIfEditing(counter);
        tables::flush(session_);
    };
    dr.hooks().afterOpen = ranges;
    // A new species row first deletes the current row when its DR_ZKR is empty, so blank rows do
    // not pile up.
    dr.hooks().beforeInsert = [](Cursor& c) {
        if (c.active() && !c.isEmpty() && c.fieldByName("DR_ZKR").asString().empty()) {
            c.remove();
        }
    };
    // After a species row is saved, each view with at least one row but fewer rows than TB_DR gets
    // a new row. Example: 3 species and 2 tending rows gives an insert; 0 tending rows gives none.
    // The insert fills its defaults through the afterInsert hooks.
    dr.hooks().afterPost = [this, &dr, &tending, &harvest, afterPost](Cursor& c) {
        for (Cursor* view : {&tending, &harvest}) {
            const int rows = view->recordCount();
            if (view->active() && rows >= 1 && rows < dr.recordCount()) {
                view->insert();
            }
        }
        afterPost(c);
    };
    tending.hooks().afterOpen = ranges;
    harvest.hooks().afterOpen = ranges;
    tending.hooks().afterPost = afterPost;
    harvest.hooks().afterPost = afterPost;
    tending.hooks().beforeInsert = [](Cursor& c) {
        try {
            if (c.active() && !c.isEmpty() && c.fieldByName("N_Zkratka_dreviny").asString().empty()) {
                c.remove();
            }
        } catch (const EFrameworkError&) {
            // The tending view goes on with its empty row.
        }
    };
    harvest.hooks().beforeInsert = [](Cursor& c) {
        if (c.active() && !c.isEmpty() && c.fieldByName("N_Zkratka_dreviny").asString().empty()) {
            c.remove();
        }
    };
    // Urgency is "2" for a harvest row or a storey aged 41 or more, and "1" otherwise. For
    // example, tending at age 40 gives "1" and at 41 gives "2". The kind is "10" for harvest and
    // "11" for tending, amounts start at "0", and the count of interventions at "1".
    auto defaults = [this](Cursor& c, bool harvestRow) {
        Cursor& etaz = (*this)["TB_ETAZ"].cursor();
        Cursor& species = (*this)["TB_DR"].cursor();
        c.fieldByName("VAZBA").setValue(etaz.fieldByName("ID").value());
        c.fieldByName("N_ZKRATKA_DREVINY").setString(species.fieldByName("DR_ZKR").asString());
        c.fieldByName("N_Druh_Vykonu").setString(harvestRow ? "10" : "11");
        c.fieldByName("N_NALEHAVOST").setString(harvestRow || etaz.fieldByName("VEK").asInteger() >= 41 ? "2" : "1");
        c.fieldByName("N_OBJEM").setString("0");
        c.fieldByName("N_PLOCHA").setString("0");
        c.fieldByName("POCET_ZASAHU").setString("1");
        c.fieldByName("DUVOD").setString("0");
        if (harvestRow) {
            c.fieldByName("ZpZadTV").setString("1");
        }
    };
    // The new tending row gets its ID from the TB_ID counter under "NAVRH".
    tending.hooks().afterInsert = [this, defaults](Cursor& c) {
        defaults(c, false);
        ctipreh::AssignNewId((*this)["TB_ID"], (*this)["TB_NAVRH"], "NAVRH");
    };
    // From creation on: a harvest row typed into the view before any save needs its kind, species and ID as much
    // as one typed after.
    harvest.hooks().afterInsert = [this, defaults](Cursor& c) {
        defaults(c, true);
        ctipreh::AssignNewId((*this)["TB_ID"], (*this)["TB_TEZOB"], "NAVRH");
    };
}

// Detaches the species hooks for the guard's lifetime. Its destructor always attaches them again,
// so a nested guard reattaches them when it ends, even while the outer one still lives.
TOvr98::BezPravidelDreviny::BezPravidelDreviny(TOvr98& module) : module_(module)
{
    module_.attachSpeciesRules(false);
}

TOvr98::BezPravidelDreviny::~BezPravidelDreviny()
{
    module_.attachSpeciesRules(true);
}

// Each entry names a finder member through a pointer to member. The finder is pointed at that
// table's data source and field and searches from the top.
void TOvr98::makeFinders()
{
    struct Finder {
        codelists::TKSekvenFind TOvr98::*finder;
        std::string_view table;
        std::string_view field;
    };
    const Finder finders[] = {
        {&TOvr98::HledaniNavrhDreviny, "TB_NAVRH", "N_Zkratka_Dreviny"},
        {&TOvr98::HledaniTezbyDreviny, "TB_TEZOB", "N_Zkratka_Dreviny"},
        {&TOvr98::HledaniDR_ZKR, "TB_DR", "DR_ZKR"},
        {&TOvr98::HledaniODD, "TB_ODD", "ODD"},
        {&TOvr98::HledaniDIL, "TB_DL", "DIL"},
        {&TOvr98::HledaniPOR, "TB_Porost", "POR"},
        {&TOvr98::HledaniPSK, "TB_SK", "PSK"},
        {&TOvr98::HledaniBZL, "Tb_BZL", "BZL"},
        {&TOvr98::HledaniOST, "Tb_OST", "OST"},
        {&TOvr98::HledaniJP, "Tb_jine", "JP"},
        {&TOvr98::HledaniKtg_Str, "TB_PREKRYV1", "Ktg_Str"},
        {&TOvr98::HledaniZVL_STATUT, "Tb_ZvlSt", "ZVL_STATUT"},
        // POSKOZ.DB keeps the damage code under Druh_poskozeni (the element's POSKOZ_D).
        {&TOvr98::HledaniPOSKOZ_D, "Tb_Poskoz", "Druh_poskozeni"},
    };
    for (const Finder& f : finders) {
        codelists::TKSekvenFind& finder = this->*f.finder;
        finder.DataSource = dataSource(f.table);
        finder.DataField = std::string(f.field);
        finder.FindStyle = codelists::TFindStyle::FromTop;
    }
}

// Every std::exception, a cancelled choice included, is kept in chybaVytvoreni_ and shown; nothing
// reaches the caller.
void TOvr98::FormCreate()
{
    try {
        runCreation();
    } catch (const std::exception& e) {
        chybaVytvoreni_ = e.what();
        show(chybaVytvoreni_, MessageKind::Error);
    }
}

void TOvr98::runCreation()
{
    StaraEtaz = false;
    PovolStarouEtaz = true;
    makeFinders();
    databases_ = databasesFromKelIni(dataLine_);
    // The module's own password, registered exactly once however many modules the session has seen.
    session_.removePassword(kOvr98Password);
    session_.registerPassword(std::string(kOvr98Password));
    if (!session_.hasPassword("jq")) {
        session_.registerPassword("jq");
    }
    for (auto [name, line] : {std::pair{kDbPm98, databases_.dataLine}, std::pair{kDbRur98, databases_.rurLine}}) {
        if (session_.isDatabaseOpen(name)) {
            session_.closeDatabase(name);
        }
        session_.openDatabase(std::string(name), line, readOnly_);
    }
    const std::string rurFolder = folderOfLine(databases_.rurLine);
    const Ovr98Editions editions = readEditions(rurFolder);
    VerzeProZeverirAvar = editions.VerzeProZeverirAvar;
    VerzeProSLPSedlin = editions.VerzeProSLPSedlin;
    VerzeProDUBRIN = editions.VerzeProDUBRIN;
    VerzeProTarbinPark = editions.VerzeProTarbinPark;
    ZpusobVyplneniPovinnehoMZD = editions.ZpusobVyplneniPovinnehoMZD;
    {
        // The forest model's switches of the same section (it also reads probirky_Z_Tabulky, which it owns).
        const IniFile rurIni(rurFolder + "\\rur.ini");
        forest::switches().loadFromRurIni(rurIni);
        CiselnikZvlStBezOchrPrir = forest::switches().CiselnikZvlStBezOchrPrir;
    }
    // The switch is forced off in both the module and the forest model when the program's CISELNIK
    // folder lacks ZVL_STBzOchr.DB.
    if (!paths::resolve(paths::programDir() + "\\CISELNIK\\ZVL_STBzOchr.DB")) {
        CiselnikZvlStBezOchrPrir = false;
        forest::switches().CiselnikZvlStBezOchrPrir = false;
    }
    NactiMelDRVyhl(session_, rurFolder, mzd_);
    if (VerzeProSLPSedlin) {
        (*this)["Tb_tety1"].SetTableName("TechnTyp.db");
    }
    if (session_.isDatabaseOpen(kDbCis98)) {
        session_.closeDatabase(kDbCis98);
    }
    session_.openDatabase(std::string(kDbCis98), databases_.ciselnikLine, readOnly_);
    // Set before attachRules, because the hooks call it.
    NastavRozsahyNavrhu = [this] { SetProposalRanges(); };
    attachRules();

    openOrCreateOrgUr("TB_OrgUr1", std::string("Zapiš čiselník správ( lesních závodů )."_cz));
    openOrCreateOrgUr("TB_OrgUr2", std::string("Zapiš čiselník revírů"_cz));
    // The third level is optional: looked for where it is opened from, the data set's RUR folder.
    if (paths::resolve(folderOfLine(databases_.rurLine) + "\\" + (*this)["Tb_OrgUr3"].GetTableName())) {
        try {
            openTable("Tb_OrgUr3");
        } catch (const EFrameworkError&) {
        }
    }
    openTables({"Tb_Nal", "Tb_tvar", "TB_HZ", "TB_ZJZ"});
    TTable& zvlStat = (*this)["Tb_Zvl_Stat"];
    // Closed before its file name changes; the switch decides between the two files.
    zvlStat.Close();
    zvlStat.SetTableName(CiselnikZvlStBezOchrPrir ? "ZVL_STBzOchr.DB" : "ZVL_STAT.DB");
    openTables({"Tb_Zvl_Stat", "Tb_DRUH_VLA", "Tb_paoh", "Tb_leob98", "Tb_leob99", "Tb_sdr_por", "Tb_druh_poz",
                "Tb_pot_vla", "Tb_LT", "Tb_SLT", "Tb_tety1", "TB_LDU", "Tb_kval_p", "Tb_duv_tezb", "Tb_druh_zal",
                "Tb_dan"});
    openGuarded({"Tb9_6Win", "TbKU", "TbObce", "TbORP", "Tb_KU6", "TbKU6", "TbObce6"});
    openTables({"TB_Majetky", "TB_KATAStry"});
    // Only a writable module without ORP tries to add it. A failed change is ignored, and the
    // table is reopened either way.
    if (!readOnly_ && (*this)["TB_KATAStry"].cursor().findField("ORP") == nullptr) {
        try {
            (*this)["TB_KATAStry"].Close();
            tables::addColumnsFromStatement(session_, rurFolder + "\\KATASTRY.DB", tables::statements::kKatastryAddOrp);
        } catch (const EFrameworkError&) {
        }
        openTable("TB_KATAStry");
    }
    try {
        // A failure on OLH is shown and creation goes on.
        openTables({"TB_OLH"});
    } catch (const EFrameworkError&) {
        show("Nelze otevřít tabulku OLH"_cz);
    }
    openTables({"TB_HS"});
    // Each missing TAB_HS column is added separately, and the table is reopened after each
    // attempt. A failure on ODVOZ_TEZ is shown; a failure on SEST_DTO is silent.
    if (!readOnly_) {
        TTable& hs = (*this)["TB_HS"];
        if (hs.cursor().findField("ODVOZ_TEZ") == nullptr) {
            // A RUR folder that cannot be written (or a TAB_HS held open elsewhere) must not keep the unit from
            // opening: the management sets then read no haul code.
            try {
                hs.Close();
                tables::addColumnsFromStatement(session_, rurFolder + "\\TAB_HS.DB",
                                                tables::statements::kTabHsAddOdvozTez);
            } catch (const EFrameworkError& e) {
                show(std::string("Do tabulky TAB_HS nelze přidat kolonku ODVOZ_TEZ."_cz) + "\n" + e.message(),
                     MessageKind::Error);
            }
            openTable("TB_HS");
        }
        if (hs.cursor().findField("SEST_DTO") == nullptr) {
            try {
                hs.Close();
                tables::addColumnsFromStatement(session_, rurFolder + "\\TAB_HS.DB",
                                                tables::statements::kTabHsAddSestDto);
            } catch (const EFrameworkError&) {
            }
            openTable("TB_HS");
        }
    }
    for (std::string_view name : {"Tb_cisSchu", "Tb_PorPO", "Tb_PorPP", "Tb_PorPR", "Tb_PorNPR", "Tb_PorNPP",
                                  "Tb_PorEVL", "Tb_PorSCHU", "Tb_PorCHKO", "Tb_PorNP", "Tb_PorZvl", "TB_PorKtg"}) {
        TTable& t = (*this)[name];
        if (readOnly_) {
            openTable(name);
        } else {
            // A writable module opens or creates each link table from its findLinkTable entry.
            openOrCreateLinkTable(t.cursor(), *findLinkTable(t.GetTableName()));
        }
        // The link tables, like the organisation levels, are no code lists: closing the code lists leaves them open.
        if (t.Active() && name == "Tb_cisSchu") {
            openedCodeLists_.push_back(&t);
        }
    }
    openTables({"TB_MEL_DREV", "TB_GenKL", "tb_imise98", "TB_Imise99", "Tb_kategorie", "Tb_Puvod", "TB_POSK",
                "Tb_DrevCis", "Tb_CIS_BEZL", "TB_Cis_Jine", "Tb_ZP_TEZBY", "Tb_ODVOZ_TEZ", "Tb_RustTab"});
    if (!readOnly_) {
        UpravDatoveTabulky();
        // Closing the views and upgrading again: the pins keep the tables' images, so this costs only the checks.
        pinDataTables();
        ZavriDatoveTabulky();
        UpravDatoveTabulky();
        // What the writers once added in the middle of a save is added here, before any save.
        PridejSloupceBarev();
        PridejPROC_HS();
        PridejTBH();
        PridejSloupceNarodnihoParku();
        // Failing to add LHO is shown but does not end creation.
        try {
            upgrade("LHC.DB", tables::statements::kLhcAddLho);
        } catch (const EFrameworkError&) {
            show("Nejde přidat LHO do tabulky LHC"_cz);
        }
    } else if (!missing_.empty()) {
        // Joins the missing files with ", ", e.g. "A.DB, B.DB".
        std::string list;
        for (const std::string& file : missing_) {
            list += (list.empty() ? "" : ", ") + file;
        }
        show(std::string("Nelze otevřít tabulky: "_cz) + list);
    }
}

void TOvr98::ZavriCiselniky()
{
    // Closes in opening order and clears the list, so a second call closes nothing.
    for (TTable* t : openedCodeLists_) {
        t->Close();
    }
    openedCodeLists_.clear();
}

// Each open data table is posted and closed in kDataTablesClosing order. On a framework error the
// error is reported (never for Tb_ZvlSt), the edit is cancelled and the table closed again.
void TOvr98::ZavriDatoveTabulky()
{
    for (std::string_view name : kDataTablesClosing) {
        TTable* t = table(name);
        if (t == nullptr || !t->Active()) {
            continue;
        }
        try {
            ctipreh::PostIfEditing(*t);
            t->Close();
        } catch (const EFrameworkError& e) {
            if (name != "Tb_ZvlSt") {
                session_.reportError(e.what());
            }
            t->cursor().cancel();
            t->Close();
        }
    }
}

void TOvr98::UpravIDvOddeleni()
{
    // A read-only module refuses before touching either cursor.
    if (readOnly_) {
        throw TableError(ErrorKind::ReadOnly, "ODDELENI.DB", "", std::string("Data jsou jen ke čtení"_cz));
    }
    datasources::UpravIDvOddeleni((*this)["TB_LHC"].cursor(), (*this)["TB_ODD"].cursor());
}

// Each pair binds a manager slot, named by its property, to the module component of the second
// name. An unknown component makes module[] throw NotFound, which ends the binding there. The
// manager holds pointers into the module's tables.
void PripojCiselnik_DB98(codelists::tciselnik& manager, TOvr98& module)
{
    static constexpr std::pair<std::string_view, std::string_view> kBinding[] = {
        {"Tb_PorPO", "Tb_PorPO"}, {"Tb_PorPP", "Tb_PorPP"}, {"Tb_PorPR", "Tb_PorPR"}, {"Tb_PorNPP", "Tb_PorNPP"},
        {"Tb_PorNPR", "Tb_PorNPR"}, {"Tb_PorSCHU", "Tb_PorSCHU"}, {"Tb_PorEVL", "Tb_PorEVL"},
        {"Tb_PorNP", "Tb_PorNP"}, {"Tb_PorCHKO", "Tb_PorCHKO"}, {"Tb_PorKtg", "TB_PorKtg"},
        {"Tb_PorZvl", "Tb_PorZvl"}, {"Tb_HS", "TB_HS"}, {"Tb_PorKtg1", "TB_porKTG1"},
        {"Tb_PorZvlSt", "Tb_porZvlSt"}, {"tb_Majetky", "TB_Majetky"}, {"tb_Katastry", "TB_KATAStry"},
        {"tb_OLH", "TB_OLH"}, {"Tb_OrgUr1", "TB_OrgUr1"}, {"Tb_OrgUr2", "TB_OrgUr2"}, {"Tb_OrgUr3", "Tb_OrgUr3"},
        {"TB_Mel_Drev", "TB_MEL_DREV"}, {"Tb_LT", "Tb_LT"}, {"Tb_SLT", "Tb_SLT"}, {"Tb_Ktg", "Tb_kategorie"},
        {"tb_PLT_LT", "Tb_PLT_LT"}, {"tb_nal", "Tb_Nal"}, {"tb_tvar", "Tb_tvar"}, {"tb_HZ", "TB_HZ"},
        {"tb_ZJZ", "TB_ZJZ"}, {"tb_ZVL_Stat", "Tb_Zvl_Stat"}, {"tb_Druh_vla", "Tb_DRUH_VLA"},
        {"Tb_PaOh", "Tb_paoh"}, {"tb_LeOb98", "Tb_leob98"}, {"tb_LeOb99", "Tb_leob99"},
        {"tb_sdr_por", "Tb_sdr_por"}, {"tb_Druh_poz", "Tb_druh_poz"}, {"tb_Pot_vla", "Tb_pot_vla"},
        {"tb_TeTy1", "Tb_tety1"}, {"tb_LDU", "TB_LDU"}, {"tb_Kval_P", "Tb_kval_p"}, {"tb_Duv_tezb", "Tb_duv_tezb"},
        {"tb_Druh_Zal", "Tb_druh_zal"}, {"tb_Dan", "Tb_dan"}, {"tb_genKl", "TB_GenKL"},
        {"tb_imise98", "tb_imise98"}, {"tb_imise99", "TB_Imise99"}, {"Tb_puvod", "Tb_Puvod"},
        {"tb_posk", "TB_POSK"}, {"tb_DrevCis", "Tb_DrevCis"}, {"TB_Cis_Bezl", "Tb_CIS_BEZL"},
        {"TB_Cis_Jine", "TB_Cis_Jine"}, {"TB_Zp_TEZBY", "Tb_ZP_TEZBY"}, {"TB_ODVOZ_TEZ", "Tb_ODVOZ_TEZ"},
        {"Tb_RustTab", "Tb_RustTab"},
    };
    for (const auto& [property, component] : kBinding) {
        manager.SetTable(codelists::tableSlot(property), &module[component]);
    }
}

} // namespace lhp::datasources
