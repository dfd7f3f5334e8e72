#pragma once
// The data module of the current Paradox layout: the three databases of one data set, its tables with their
// master-detail links and proposal ranges, the editions RUR.INI switches on, the finders and the dataset rules.
// It owns its tables; everything outside holds them weakly.
//
// Writable only for data-source kind 2 (the one layout written back); a module of any other kind opens what it
// finds read-only, creates nothing and changes nothing on disk.
#include "codelists_model/SekvenFind.h"
#include "codelists_model/Table.h"
#include "datasources/Ovr98Settings.h"
#include "tables/schema.h"
#include "tables/value.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace lhp::tables {
class Cursor;
class TableSession;
}
namespace lhp::vrattab {
class MzdTables;
}
namespace lhp::codelists {
class tciselnik;
}

namespace lhp::datasources {

enum class Ovr98Db : uint8_t { PM, RUR, CIS };

// When a component is opened: by creation, by the data-table opening creation runs, or only by its users.
enum class Ovr98Open : uint8_t { Creation, DataTables, Users };

struct Ovr98Component {
    std::string_view name;
    std::string_view file;
    Ovr98Db db;
    std::string_view index;       // "" = the primary key
    std::string_view master;      // component whose current row the table follows ("" = none)
    std::string_view masterField; // master's field(s) ...
    std::string_view detailField; // ... equal to these of the table
    Ovr98Open opened;
};

// Every table component of the module.
std::span<const Ovr98Component> ovr98Components();
const Ovr98Component* findOvr98Component(std::string_view name);

inline constexpr std::string_view kDbPm98 = "DB_PM98";
inline constexpr std::string_view kDbRur98 = "DB_RUR98";
inline constexpr std::string_view kDbCis98 = "DB_CIS98";

// The table password registered once for the module's code.
inline constexpr std::string_view kOvr98Password = "83K1W27";

// The row identity a forest element keeps: its row's ID (-1 before it has a row), its parent's ID and the
// designation its row was read with.
struct RowKey {
    int32_t RId = -1;
    int32_t Vazba = 0;
    std::string Puvodni_oznaceni;
};

// The tables a row is located in, and how (see the locate table in Ovr98Records.cpp).
enum class Ovr98Row : uint8_t {
    Oddeleni, Dilec, Porost, Skupina, Etaz, Drevina, Poskozeni, Bezlesi, JinyPozemek, Ostatni, Kategorie, ZvlSt,
    Zalesneni
};

// The appends: table, parent, counter name.
enum class Ovr98New : uint8_t {
    ODDELENI, DILEC, POROST, PS, POR_POZN, PS_POZN, ETAZ, DREVINA, Zalesneni, Navrhu, Tezby, PREKRYV, ZvlSt,
    BEZLESI, JINE_POZ, OST_POZ, POSKOZ
};

class TOvr98 {
public:
    // `kind`: the data-source kind the module serves. The session and MZD tables default to the installed
    // code-list context's.
    explicit TOvr98(int kind);
    TOvr98(int kind, tables::TableSession& session, vrattab::MzdTables& mzd);
    ~TOvr98();
    TOvr98(const TOvr98&) = delete;
    TOvr98& operator=(const TOvr98&) = delete;

    // The creation steps. A failure of an unguarded step ends creation there: the module keeps what it opened,
    // the failure is shown and kept (ChybaVytvoreni).
    void FormCreate();
    // The data folder's parameter line in place of kel.ini's DATA, for a data folder chosen when kel.ini could not
    // record it (a program folder that cannot be written). Set before FormCreate.
    void setDataLine(std::string line) { dataLine_ = std::move(line); }
    const std::string& ChybaVytvoreni() const { return chybaVytvoreni_; }
    bool isReadOnly() const { return readOnly_; }
    int kind() const { return kind_; }
    tables::TableSession& session() const { return session_; }

    // Components by name (nullptr for an unknown name); each is the module's own object.
    codelists::TTable* table(std::string_view name) const;
    codelists::TTable& operator[](std::string_view name) const; // TableError NotFound for an unknown name
    codelists::TDataSource* dataSource(std::string_view tableName) const;

    std::string AdresarDat() const;
    std::string AdresarRUR() const;
    // The parameter lines the module's databases were opened with.
    const Ovr98Databases& databases() const { return databases_; }

    // Edition flags and rules of RUR.INI.
    bool VerzeProZeverirAvar = false;
    bool VerzeProSLPSedlin = false;
    bool VerzeProDUBRIN = false;
    bool VerzeProTarbinPark = false;
    uint8_t ZpusobVyplneniPovinnehoMZD = 0;
    bool StaraEtaz = false;
    bool PovolStarouEtaz = false;
    // Forced off when the program's code lists lack ZVL_STBzOchr.DB.
    bool CiselnikZvlStBezOchrPrir = true;

    // The thirteen finders (FromTop).
    codelists::TKSekvenFind HledaniNavrhDreviny, HledaniTezbyDreviny, HledaniDR_ZKR, HledaniODD, HledaniDIL,
        HledaniPOR, HledaniPSK, HledaniBZL, HledaniOST, HledaniJP, HledaniKtg_Str, HledaniZVL_STATUT, HledaniPOSKOZ_D;

    // The four proposal views on the current storey, each its kinds, IDs from 0 to the largest an integer ID
    // holds (no ceiling: the proposal counter only grows). A closed view is left alone.
    std::function<void()> NastavRozsahyNavrhu;
    void SetProposalRanges();

    // Shows a new code table for the user to fill (the table window in the program). Without one the label is
    // shown as a message and the table stays empty.
    std::function<void(const std::string& label, codelists::TTable& table)> VyplnTabulku;

    // Locating: key mode on the table, the nearest row, then every key part compared with the row reached (a
    // neighbour never counts as found). The parent must be located first: the master link restricts the table.
    bool Najdi(Ovr98Row table, const RowKey& element);
    bool NajdiOddeleni(const RowKey& e) { return Najdi(Ovr98Row::Oddeleni, e); }
    bool NajdiDilec(const RowKey& e) { return Najdi(Ovr98Row::Dilec, e); }
    bool NajdiPorost(const RowKey& e) { return Najdi(Ovr98Row::Porost, e); }
    bool NajdiSkupinu(const RowKey& e) { return Najdi(Ovr98Row::Skupina, e); }
    bool NajdiEtaz(const RowKey& e) { return Najdi(Ovr98Row::Etaz, e); }
    bool NajdiDrevinu(const RowKey& e) { return Najdi(Ovr98Row::Drevina, e); }
    bool NajdiPoskozeni(const RowKey& e) { return Najdi(Ovr98Row::Poskozeni, e); }
    bool NajdiBezlesi(const RowKey& e) { return Najdi(Ovr98Row::Bezlesi, e); }
    bool NajdiJinyPozemek(const RowKey& e) { return Najdi(Ovr98Row::JinyPozemek, e); }
    bool NajdiOstatni(const RowKey& e) { return Najdi(Ovr98Row::Ostatni, e); }
    bool NajdiKategorii(const RowKey& e) { return Najdi(Ovr98Row::Kategorie, e); }
    bool NajdiZvlSt(const RowKey& e) { return Najdi(Ovr98Row::ZvlSt, e); }
    bool NajdiZalesneni(const RowKey& e) { return Najdi(Ovr98Row::Zalesneni, e); }
    // ODDELENI from its first row: VAZBA = LHC's ID and ODD = the number (blanks removed); EConvertError for a
    // text that is not an integer.
    bool NajdiOddeleniPodleCisla(std::string_view number);
    // The first tending (11) or harvest (10) row of the species' code in its view.
    bool NajdiNavrhDreviny(std::string_view species);
    bool NajdiTezbuDreviny(std::string_view species);
    // The table's current ID and VAZBA; errors ignored (the key stays as it was).
    void PrevezmiIdAVazbu(RowKey& element, codelists::TTable& table);

    // What identifies the stored state of a compartment's rows (by the ID of its ODDELENI row): a hash over the
    // hashes of its row and of every row below it (sub-compartments, stands with their texts, plots, categories
    // and statutes, groups with their texts, storeys, proposals, species, damages), each as the tables now hold
    // it. A row changed, removed or added anywhere under the compartment changes it.
    uint64_t OtiskOddeleni(int32_t compartmentId) const;
    // The fingerprint of each compartment as this program last read or saved it; a save refuses to write when
    // the tables no longer hold it.
    std::map<int32_t, uint64_t> OtiskyOddeleni;
    // Takes the compartment's fingerprint into OtiskyOddeleni, noting the tables' states it was taken from.
    void ZapamatujOtisk(int32_t compartmentId);
    // Whether the tables still hold the compartment's fingerprint in OtiskyOddeleni (true when it has none): at
    // once when no table of the compartment changed since ZapamatujOtisk took it, else by a new fingerprint.
    bool OtiskPlati(int32_t compartmentId) const;

    // Appending under the parent's current row: VAZBA, an ID from the counter (none for POSKOZ), posted, then
    // edited again for the writer. ReadOnly for a module that writes nothing.
    void NovyRadek(Ovr98New table);
    void NovyRadekODDELENI() { NovyRadek(Ovr98New::ODDELENI); }
    void NovyRadekDILEC() { NovyRadek(Ovr98New::DILEC); }
    void NovyRadekPOROST() { NovyRadek(Ovr98New::POROST); }
    void NovyRadekPS() { NovyRadek(Ovr98New::PS); }
    void NovyRadekPOR_POZN() { NovyRadek(Ovr98New::POR_POZN); }
    void NovyRadekPS_POZN() { NovyRadek(Ovr98New::PS_POZN); }
    void NovyRadekETAZ() { NovyRadek(Ovr98New::ETAZ); }
    void NovyRadekDREVINA() { NovyRadek(Ovr98New::DREVINA); }
    void NovyRadekZalesneni() { NovyRadek(Ovr98New::Zalesneni); }
    void NovyRadekNavrhu() { NovyRadek(Ovr98New::Navrhu); }
    void NovyRadekTezby() { NovyRadek(Ovr98New::Tezby); }
    void NovyRadekPREKRYV() { NovyRadek(Ovr98New::PREKRYV); }
    void NovyRadekZvlSt() { NovyRadek(Ovr98New::ZvlSt); }
    void NovyRadekBEZLESI() { NovyRadek(Ovr98New::BEZLESI); }
    void NovyRadekJINE_POZ() { NovyRadek(Ovr98New::JINE_POZ); }
    void NovyRadekOST_POZ() { NovyRadek(Ovr98New::OST_POZ); }
    void NovyRadekPOSKOZ() { NovyRadek(Ovr98New::POSKOZ); }

    // Deleting the current row with everything below it, each row from the last.
    void SmazOddeleniSObsahem();
    void SmazDilecSObsahem();
    void SmazPorostSObsahem();
    void SmazSkupinuSObsahem();
    void SmazEtazSObsahem();
    // One batch: the compartment's row located and deleted with its contents; false when it is not there.
    bool SmazOddeleni(const RowKey& compartment);
    void SmazVsechnyRadky(codelists::TTable& table);
    void SmazDrevinySPoskozenim();
    void SmazPoskozeniDreviny();
    void SmazNavrhy();
    void SmazTezby();
    void SmazProrezavky();
    void SmazZalesneniEtaze();
    // A removed species by its identity (VAZBA, RId): the row with its damages, then the n-th tending and the
    // n-th harvest row of its stored code, n being its place among the storey's species of that code. False when
    // its row is not there.
    bool SmazDrevinu(const RowKey& species);

    // Schema upgrades, in place and only here (never inside a save): each adds the columns of its clauses that
    // the table lacks, as one batch of its own; a module that writes nothing skips them. Called inside a running
    // batch they are refused (TableError). UpravDatoveTabulky opens the data tables on the way.
    void UpravDatoveTabulky();
    void PridejTBH();
    void PridejStanovisteAOchrPrir();
    void PridejSloupceBarev();
    void PridejStareOzn();
    void PridejCIL_HS();
    void PridejFACE();
    void PridejPrirStan();
    void PridejSloupceNarodnihoParku();
    void PridejPROC_HS();
    // TAB_HS of the RUR folder gains SEST_DTO when it lacks it, with the module's cursors on it closed around the
    // change; a failure leaves the table as it was and is not reported.
    void PridejSEST_DTO();
    // The columns the writers need that are still missing ("PS.DB.PSK_br", ...); a save writes nothing while the
    // answer is not empty. Empty for a module that writes nothing.
    std::vector<std::string> KontrolaSloupcuProZapis() const;

    void ZavriCiselniky();
    void ZavriDatoveTabulky();
    void UpravIDvOddeleni();

    // Detaches the species and proposal-view rules for a compartment save; re-attaches them on every exit.
    class BezPravidelDreviny {
    public:
        explicit BezPravidelDreviny(TOvr98& module);
        ~BezPravidelDreviny();
        BezPravidelDreviny(const BezPravidelDreviny&) = delete;
        BezPravidelDreviny& operator=(const BezPravidelDreviny&) = delete;

    private:
        TOvr98& module_;
    };

private:
    struct Part;
    void makeComponents();
    void openTable(std::string_view name);
    void openTables(std::initializer_list<std::string_view> names);
    void openGuarded(std::initializer_list<std::string_view> names);
    void openOrCreateOrgUr(std::string_view name, const std::string& label);
    void attachRules();
    void attachSpeciesRules(bool attach);
    void makeFinders();
    void runCreation();
    void requireWritable(std::string_view what) const;
    // Adds each column of `statement` that `file` (data folder) lacks; answers whether it altered. The module's
    // cursors of the table are closed around the change and reopened.
    bool upgrade(std::string_view file, std::string_view statement);
    bool hasColumn(std::string_view file, std::string_view column) const;
    std::vector<tables::ColumnSpec> columnsOf(std::string_view file) const;
    bool etazStep(std::string_view first, std::string_view second, std::string_view marker);
    codelists::TTable& ensureOpen(std::string_view name);
    // Keeps one hidden cursor on every open data table for the module's life, so that closing the views does not
    // drop the tables' images (the second upgrade run then costs only its checks).
    void pinDataTables();
    // Runs `alter` on the data table `file` with every cursor of the module on it closed (views and pin), then
    // reopens them, also when `alter` fails.
    void alterClosed(std::string_view file, const std::function<void()>& alter);

    // The states (image stamps) of the fingerprint's tables, in its table order; 0 for a table not open.
    std::vector<uint64_t> stavyOtisku() const;
    struct StavOtisku {
        uint64_t otisk = 0;
        std::vector<uint64_t> stavy;
    };
    std::map<int32_t, StavOtisku> stavyOtisku_;

    int kind_;
    bool readOnly_;
    tables::TableSession& session_;
    vrattab::MzdTables& mzd_;
    Ovr98Databases databases_;
    std::string dataLine_;
    std::string chybaVytvoreni_;
    std::vector<std::unique_ptr<codelists::TTable>> tables_;
    std::vector<std::unique_ptr<codelists::TDataSource>> sources_;
    std::vector<codelists::TTable*> openedCodeLists_;
    std::vector<std::string> missing_; // tables a read-only module did not find
    std::vector<std::unique_ptr<tables::Cursor>> pins_;
};

// The table filler every module made afterwards takes as its VyplnTabulku (the program installs the table
// window; an empty function uninstalls it).
void installVyplnTabulku(std::function<void(const std::string& label, codelists::TTable& table)> filler);
// The filler installed (empty when none).
const std::function<void(const std::string& label, codelists::TTable& table)>& installedVyplnTabulku();

// Binds the code-list manager's module-held tables to the module's own (weak references: nil once the module
// is freed). Nothing is opened or tested.
void PripojCiselnik_DB98(codelists::tciselnik& manager, TOvr98& module);

} // namespace lhp::datasources
