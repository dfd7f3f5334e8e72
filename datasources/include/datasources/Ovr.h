#pragma once
// The data module of the older Paradox layout (data-source kind 1): its three databases from kel.ini (the data
// folder asked for unless MANAGER is "NE"), its data tables linked by ID and VAZBA, its code-list and RUR tables and
// the two proposal finders. Everything is read only: the module writes nothing into an older data set except the
// three column repairs of a writable data folder and a missing ORGUR1/ORGUR2 of a writable RUR folder.
#include "codelists_model/SekvenFind.h"
#include "codelists_model/Table.h"
#include "datasources/Dtbles98.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lhp::tables {
class TableSession;
}

namespace lhp::datasources {

inline constexpr std::string_view kOvrCaption = "OVR";
inline constexpr std::string_view kDbPm = "DB_PM";
inline constexpr std::string_view kDbRur = "DB_RUR";
inline constexpr std::string_view kDbCis = "DB_CIS";

enum class OvrDb : uint8_t { PM, RUR, CIS };

struct OvrComponent {
    std::string_view name;
    std::string_view file;
    OvrDb db;
    std::string_view index;  // "" = the primary key
    std::string_view master; // the component whose row's ID the table's VAZBA follows ("" = none)
    std::string_view detailField;
};

std::span<const OvrComponent> ovrComponents();

// The folder choice of the module's creation was left: nothing was opened or written.
class VolbaDatZrusena : public ChybaNacteni {
public:
    using ChybaNacteni::ChybaNacteni;
};

class TOvr {
public:
    // The session defaults to the installed code-list context's.
    TOvr();
    explicit TOvr(tables::TableSession& session);
    ~TOvr();
    TOvr(const TOvr&) = delete;
    TOvr& operator=(const TOvr&) = delete;

    // The creation steps. A cancelled folder choice shows "Neuspěšné otevření souboru s údaji." and raises
    // VolbaDatZrusena; any other failure ends creation at its step and is shown and kept (ChybaVytvoreni).
    void FormCreate();
    const std::string& ChybaVytvoreni() const { return chybaVytvoreni_; }
    // A data folder the planner has named already: creation takes it as the folder choice and asks nothing (set
    // before FormCreate).
    void setZvolenyAdresar(std::string folder) { zvolenyAdresar_ = std::move(folder); }

    codelists::TTable* table(std::string_view name) const;
    codelists::TTable& operator[](std::string_view name) const; // TableError NotFound for an unknown name
    codelists::TDataSource* dataSource(std::string_view tableName) const;
    tables::TableSession& session() const { return session_; }

    std::string AdresarDat() const;
    std::string AdresarRUR() const;
    const std::string& DataLine() const { return dataLine_; }
    const std::string& RurLine() const { return rurLine_; }
    const std::string& CiselnikLine() const { return ciselnikLine_; }
    // kel.ini [DATABASE] PristupRUR: off only for "NE", "ne" and "Ne".
    bool PristupRUR = true;
    // kel.ini [DATABASE] MEVRA: the GIS folder.
    std::string MEVRA;

    // The four proposal views on the current storey, as the current module restricts them.
    void SetProposalRanges();

    codelists::TKSekvenFind HledaniNavrhDreviny, HledaniTezbyDreviny;

private:
    void makeComponents();
    void runCreation();
    void openTable(std::string_view name);
    void openOrCreateOrgUr(std::string_view name, const std::string& label);
    // BEZLESI, JINE_POZ and OST_POZ: the missing newer columns added (writable folder only), then opened.
    void openRepaired();
    void repair(std::string_view name, std::string_view column, std::string_view statement,
                std::string_view messageBefore, std::string_view messageAfter);

    tables::TableSession& session_;
    std::string dataLine_, rurLine_, ciselnikLine_;
    std::string chybaVytvoreni_;
    std::string zvolenyAdresar_;
    std::vector<std::unique_ptr<codelists::TTable>> tables_;
    std::vector<std::unique_ptr<codelists::TDataSource>> sources_;
};

} // namespace lhp::datasources
