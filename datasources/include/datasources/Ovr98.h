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
#include "tables/value.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lhp::tables {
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
    const std::string& ChybaVytvoreni() const { return chybaVytvoreni_; }
    bool isReadOnly() const { return readOnly_; }
    int kind() const { return kind_; }

    // Components by name (nullptr for an unknown name); each is the module's own object.
    codelists::TTable* table(std::string_view name) const;
    codelists::TTable& operator[](std::string_view name) const; // TableError NotFound for an unknown name
    codelists::TDataSource* dataSource(std::string_view tableName) const;

    std::string AdresarDat() const;
    std::string AdresarRUR() const;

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

    void ZavriCiselniky();
    void ZavriDatoveTabulky();
    void UpravIDvOddeleni();

    // Detaches the species and proposal-view rules for a compartment save; re-attaches them on every exit (the
    // harvest view then with its insert rule).
    class BezPravidelDreviny {
    public:
        explicit BezPravidelDreviny(TOvr98& module);
        ~BezPravidelDreviny();
        BezPravidelDreviny(const BezPravidelDreviny&) = delete;
        BezPravidelDreviny& operator=(const BezPravidelDreviny&) = delete;

    private:
        TOvr98& module_;
    };
    bool harvestInsertRuleAttached() const { return harvestInsertRule_; }

private:
    struct Part;
    void makeComponents();
    void openTable(std::string_view name);
    void openTables(std::initializer_list<std::string_view> names);
    void openGuarded(std::initializer_list<std::string_view> names);
    void openOrCreateOrgUr(std::string_view name, const std::string& label);
    void openDataTables();
    void attachRules();
    void attachSpeciesRules(bool attach);
    void makeFinders();
    void runCreation();

    int kind_;
    bool readOnly_;
    tables::TableSession& session_;
    vrattab::MzdTables& mzd_;
    Ovr98Databases databases_;
    std::string chybaVytvoreni_;
    bool harvestInsertRule_ = false;
    std::vector<std::unique_ptr<codelists::TTable>> tables_;
    std::vector<std::unique_ptr<codelists::TDataSource>> sources_;
    std::vector<codelists::TTable*> openedCodeLists_;
    std::vector<std::string> missing_; // tables a read-only module did not find
};

// Binds the code-list manager's module-held tables to the module's own (weak references: nil once the module
// is freed). Nothing is opened or tested.
void PripojCiselnik_DB98(codelists::tciselnik& manager, TOvr98& module);

} // namespace lhp::datasources
