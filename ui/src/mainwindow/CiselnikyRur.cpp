/*
 * Prepares, and tears down again, the data behind each code-list item of the main window's menu. A
 * PripravaPolozky is made per item with the unit and a read-only flag. Its Priprav opens the
 * tables the item's form needs: either its own tables from the unit's RUR folder, owned in own_,
 * or shared tables of the Ovr98 module. It positions cursors on the current element and adds
 * missing columns to older tables. tabulky_ lists every table handed to the form. PoZavreni,
 * called after the form closes and only if Priprav ran, posts and closes the owned tables, reopens
 * module tables closed for an alteration, reloads code lists, or writes switches back to RUR.INI.
 */
#include "ui/CiselnikyRur.h"

#include "codelists_model/CiselNebix.h"
#include "codelists_model/Table.h"
#include "codelists_model/editors/SPKatPor.h"
#include "codelists_model/editors/SP_Probir.h"
#include "datasources/Ovr98.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "tables/errors.h"
#include "tables/schema.h"
#include "tables/statements.h"

namespace lhp::ciselnikyrur {

using namespace lhp::literals;
namespace st = tables::statements;

namespace {

void ukazChybu(const std::exception& e) { notifier().showMessage(MessageKind::Error, e.what()); }

const char* anoNe(bool value) { return value ? "ANO" : "NE"; }

} // namespace

std::string_view Popisek(Polozka polozka)
{
    switch (polozka) {
    case Polozka::CiselnikyHS: return "Číselníky hosp.souborů"_cz;
    case Polozka::MzdDleLtAHs: return "MZD dle LT a HS"_cz;
    case Polozka::KategoriePorostu: return "Seznam kategorií porostů"_cz;
    case Polozka::Majetky: return "Číselník majetků"_cz;
    case Polozka::OLH: return "Číselník OLH"_cz;
    case Polozka::Katastry: return "Číselník katastrů"_cz;
    case Polozka::SpravyARevire: return "Číselník správ a revírů"_cz;
    case Polozka::MezeBezlesi: return "Meze bezlesí, jiných a ost. "_cz;
    case Polozka::Probirky: return "Probírky"_cz;
    case Polozka::PltDleLt: return "PLT dle  LT"_cz;
    case Polozka::SmluvniChrUzemi: return "Smluv.chr.území"_cz;
    case Polozka::KtgZvlOchr: return "Ktg, zvlst a ochr. prir."_cz;
    }
    return {};
}

BodNabidky BodPopupu(int oknoLeft, int oknoTop, int panelTop, int tlacitkoLeft, int tlacitkoTop, int tlacitkoHeight)
{
    // The popup opens 100 pixels left of the button and 20 below its bottom edge, in screen terms.
    // For example, window left 10 and button left 200 give x 110.
    return {oknoLeft + tlacitkoLeft - 100, oknoTop + panelTop + tlacitkoTop + tlacitkoHeight + 20};
}

PripravaPolozky::PripravaPolozky(Polozka polozka, datasources::TLesniCelek& unit, bool jenProCteni)
    : polozka_(polozka), unit_(unit), jenProCteni_(jenProCteni), rur_(unit.GetRURNazev()),
      formularJenProCteni_(jenProCteni)
{
    while (!rur_.empty() && (rur_.back() == '\\' || rur_.back() == '/')) rur_.pop_back();
}

PripravaPolozky::~PripravaPolozky() = default;

TOwnerEntity* PripravaPolozky::Manazer() const { return unit_.Ciselnik(); }
TOwnerEntity* PripravaPolozky::CiselNebix() const { return unit_.CiselNebix(); }

std::unique_ptr<codelists::TTable> PripravaPolozky::otevri(const std::string& file, bool jenProCteni)
{
    // Owned tables share the module's session with its own tables.
    auto table = std::make_unique<codelists::TTable>(unit_.Ovr98().session());
    table->SetTableName(rur_ + "\\" + file);
    table->SetReadOnly(jenProCteni);
    table->Open();
    return table;
}

codelists::TTable* PripravaPolozky::vlastni(std::unique_ptr<codelists::TTable> table)
{
    // own_ holds ownership, while tabulky_ also lists module tables that this object does not own.
    codelists::TTable* raw = table.get();
    own_.push_back(std::move(table));
    tabulky_.push_back(raw);
    return raw;
}

bool PripravaPolozky::dopln(codelists::TTable& table, const std::vector<std::string_view>& upgrades,
                            const std::function<void()>& closeOthers, const std::function<void()>& reopenOthers)
{
    const std::string path = table.GetTableName();
    std::vector<std::string> missing;
    for (std::string_view tail : upgrades) {
        // Each tail completes an ALTER statement for this table's path; the columns it names but
        // the table lacks are the ones to add.
        const std::string statement = "ALTER TABLE '" + path + std::string(tail);
        const std::vector<tables::ColumnSpec> add = tables::missingColumns(tables::tableColumns(path), statement);
        // A table that already has every column stays open and untouched.
        if (add.empty()) continue;
        // The table and any related tables are closed for the alteration, and reopened afterwards
        // even when it failed.
        table.Close();
        if (closeOthers) closeOthers();
        try {
            tables::addColumns(table.cursor().session(), path, add);
        } catch (const EFrameworkError&) {
            // Told below, once, by the columns still missing.
        }
        table.Open();
        if (reopenOthers) reopenOthers();
        // Whatever is still missing after the attempt is collected, so one message lists every
        // column for all tails.
        for (const tables::ColumnSpec& c : tables::missingColumns(tables::tableColumns(path), statement))
            missing.push_back(c.name);
    }
    if (missing.empty()) return true;
    std::string names;
    // Names are joined with ", ".
    for (const std::string& n : missing) names += (names.empty() ? "" : ", ") + n;
    notifier().showMessage(MessageKind::Error,
                           std::string("Tabulku "_cz) + path + std::string(" nelze doplnit o sloupce "_cz) + names + ".");
    return false;
}

void PripravaPolozky::pripravKategorie()
{
    datasources::TOvr98& module = unit_.Ovr98();
    codelists::TTable* schu = module.table("Tb_cisSchu");
    // The path goes into a static of SPKatPor; with no Tb_cisSchu in the module it is the folder
    // followed by a bare separator.
    codelists::SPKatPor::CestaSCHUKatPor = rur_ + "\\" + (schu ? schu->GetTableName() : std::string());
    codelists::SPKatPor::AdresarRURKatPor = rur_;
    samostatneTabulky_ = forest::switches().DoplnovatKtgZvlOchrZeSamostTabulek;
    // An alteration needs the table closed in the session: the module's copy waits until the form is gone.
    codelists::TTable* modul = module.table("TB_porKTG1");
    // Remembered so PoZavreni reopens the module's table only if it had been open.
    modulovaKategorieOtevrena_ = modul && modul->Active();
    if (modulovaKategorieOtevrena_) modul->Close();
    codelists::TTable* table = vlastni(otevri("KATEGPOR.DB", jenProCteni_));
    const bool upgraded =
        dopln(*table, {st::kKategporAddSpecOchr, st::kKategporAddZona, st::kKategporAddOchrPrir}, {}, {});
    // A table already opened read-only needs no reopening.
    if (!upgraded && !jenProCteni_) {
        // Its form writes those columns: without them it only shows the table.
        table->Close();
        table->SetReadOnly(true);
        table->Open();
        formularJenProCteni_ = true;
    }
    // The row of the current stand; a level without a current element is an empty part of the key.
    TLHC* lhc = unit_.GetLHC();
    TOddeleni* odd = lhc ? lhc->OddeleniKdyzJe() : nullptr;
    TDilec* dil = lhc ? lhc->DilecKdyzJe() : nullptr;
    TPorost* por = lhc ? lhc->PorostKdyzJe() : nullptr;
    // The key parts are compartment, dílec, stand and a final 0.
    table->cursor().findNearest({tables::Value(odd ? std::to_string(odd->ODD) : std::string()),
                                 tables::Value(dil ? dil->DIL : std::string()),
                                 tables::Value(por ? por->POR : std::string()), tables::Value(0LL)});
}

void PripravaPolozky::pripravOlh()
{
    codelists::TTable* table = vlastni(otevri("OLH.DB", jenProCteni_));
    // Blocked changes alter no table.
    if (jenProCteni_) return;
    codelists::TTable* modul = unit_.Ovr98().table("TB_OLH");
    const bool modulOtevren = modul && modul->Active();
    // The module's own OLH table is closed during the alteration and reopened only if it had been
    // active.
    dopln(*table, {st::kOlhAddOlhId}, [&] { if (modul) modul->Close(); },
          [&] {
              if (modul && modulOtevren) modul->Open();
          });
}

void PripravaPolozky::pripravProbirky()
{
    // The form edits these copies; PoZavreni writes them back to the switches and to RUR.INI.
    ProbirkyZTabulky = forest::switches().probirky_Z_Tabulky;
    ZasetrovatHodnotnePrimesy = forest::switches().ZasetrovatHodnotnePrimesy;
    codelists::TTable& table = unit_.Ovr98()["Tb_probir"];
    if (!table.Active()) {
        try {
            table.Open();
        } catch (const tables::TableError&) {
            // Only a missing file is made anew: a damaged or locked one keeps its rows and its error is shown.
            const std::string path = rur_ + "\\" + table.GetTableName();
            // When the file resolves, it exists, and the original error propagates.
            if (paths::resolve(path)) throw;
            codelists::SP_Probir::VytvorTabulkuProbirek(unit_.Ovr98().session(), path);
            table.SetReadOnly(jenProCteni_);
            table.Open();
        }
    }
    // A module table: listed for the form, but not owned.
    tabulky_.push_back(&table);
}

void PripravaPolozky::Priprav()
{
    // Set first, so PoZavreni still cleans up if preparation throws partway.
    pripraveno_ = true;
    datasources::TOvr98* module = nullptr;
    // The module is looked up only on first use, and at most once.
    auto modul = [&]() -> datasources::TOvr98& {
        if (!module) module = &unit_.Ovr98();
        return *module;
    };
    switch (polozka_) {
    case Polozka::CiselnikyHS:
    // These items open nothing here.
    case Polozka::MezeBezlesi: break;
    case Polozka::MzdDleLtAHs:
        // The lower table is the form's own: it opens it with its layout and can create and delete it.
        vlastni(otevri("MEL_DREV.DB", jenProCteni_));
        break;
    case Polozka::KategoriePorostu: pripravKategorie(); break;
    case Polozka::Majetky: {
        codelists::TTable* table = vlastni(otevri("MAJETKY.DB", jenProCteni_));
        TPorost* por = unit_.GetLHC() ? unit_.GetLHC()->PorostKdyzJe() : nullptr;
        // Positioned on the current stand's property code, or on an empty key when there is no
        // current stand.
        table->cursor().findNearest({tables::Value(por ? por->MAJ_KOD : std::string())});
        break;
    }
    case Polozka::OLH: pripravOlh(); break;
    case Polozka::Katastry: {
        codelists::TTable* table = vlastni(otevri("KATASTRY.DB", jenProCteni_));
        TPorost* por = unit_.GetLHC() ? unit_.GetLHC()->PorostKdyzJe() : nullptr;
        TPorostniSkupina* skupina = unit_.GetLHC() ? unit_.GetLHC()->PorostniSkupinaKdyzJe() : nullptr;
        // The current group's cadastre code is used only when the current stand has groups;
        // otherwise the cursor goes to the first row.
        if (por && skupina && por->PorostniSkupinaMN()->Count() > 0)
            table->cursor().findNearest({tables::Value(static_cast<long long>(skupina->GetKU_KOD()))});
        else
            table->cursor().first();
        break;
    }
    case Polozka::SpravyARevire:
        // Only ORGUR3.DB is created when missing, with a long KOD and a 20-character POPIS; the
        // other two files must exist.
        if (!paths::resolve(rur_ + "\\ORGUR3.DB"))
            tables::createTable(modul().session(), rur_ + "\\ORGUR3.DB",
                                std::vector<tables::ColumnSpec>{{"KOD", tables::FieldType::Long, 0},
                                                                {"POPIS", tables::FieldType::Alpha, 20}},
                                1, "AAA");
        for (const char* file : {"ORGUR1.DB", "ORGUR2.DB", "ORGUR3.DB"}) vlastni(otevri(file, jenProCteni_));
        break;
    case Polozka::Probirky: pripravProbirky(); break;
    case Polozka::PltDleLt:
    case Polozka::SmluvniChrUzemi: {
        codelists::TTable& table = modul()[polozka_ == Polozka::PltDleLt ? "Tb_PLT_LT" : "Tb_cisSchu"];
        if (!table.Active()) table.Open();
        tabulky_.push_back(&table);
        break;
    }
    case Polozka::KtgZvlOchr: {
        codelists::TTable* schu = modul().table("Tb_cisSchu");
        codelists::SPKatPor::CestaSCHUKtgZvlOchr = rur_ + "\\" + (schu ? schu->GetTableName() : std::string());
        samostatneTabulky_ = forest::switches().DoplnovatKtgZvlOchrZeSamostTabulek;
        // Eleven module tables, opened when needed and left open after the form closes.
        for (const char* name : {"TB_PorKtg", "Tb_PorZvl", "Tb_PorPO", "Tb_PorEVL", "Tb_PorNP", "Tb_PorCHKO",
                                 "Tb_PorNPP", "Tb_PorNPR", "Tb_PorPP", "Tb_PorPR", "Tb_PorSCHU"}) {
            codelists::TTable& table = modul()[name];
            if (!table.Active()) table.Open();
            tabulky_.push_back(&table);
        }
        break;
    }
    }
}

void PripravaPolozky::postAClose(codelists::TTable& table)
{
    try {
        // Pending edits are posted first; a failed post is shown and its edit cancelled.
        table.cursor().checkBrowseMode();
    } catch (const std::exception& e) {
        ukazChybu(e);
        // Told once: the close would try the same row again.
        table.cursor().cancel();
    }
    try {
        // A failing close is shown, not thrown, so cleanup goes on.
        table.Close();
    } catch (const std::exception& e) {
        ukazChybu(e);
    }
}

void PripravaPolozky::PoZavreni()
{
    if (!pripraveno_) return;
    switch (polozka_) {
    case Polozka::CiselnikyHS:
        // Code lists are reloaded only when the form set NacistZnovu.
        if (NacistZnovu) {
            if (auto* sets = dynamic_cast<codelists::TCiselNebix*>(unit_.CiselNebix())) sets->LoadRurTables(rur_, true);
        }
        break;
    case Polozka::MzdDleLtAHs:
    case Polozka::Majetky:
    case Polozka::OLH:
        // Each of these items owns exactly one table.
        if (!own_.empty()) postAClose(*own_.front());
        break;
    case Polozka::KategoriePorostu:
        if (!own_.empty()) postAClose(*own_.front());
        if (modulovaKategorieOtevrena_) {
            try {
                unit_.Ovr98()["TB_porKTG1"].Open();
            } catch (const std::exception& e) {
                ukazChybu(e);
            }
        }
        break;
    case Polozka::SpravyARevire:
        // All three ORGUR tables are closed.
        for (const auto& table : own_) postAClose(*table);
        break;
    case Polozka::Probirky: {
        forest::ForestSwitches& sw = forest::switches();
        // The switches are set from the form's values first, so a failed INI write still leaves
        // them in memory.
        sw.probirky_Z_Tabulky = ProbirkyZTabulky;
        sw.ZasetrovatHodnotnePrimesy = ZasetrovatHodnotnePrimesy;
        try {
            IniFile rur(rur_ + "\\RUR.INI");
            rur.writeString("ObecneParametry", "probirky_Z_Tabulky", anoNe(ProbirkyZTabulky));
            rur.writeString("ObecneParametry", "ZasetrovatHodnotnePrimesy", anoNe(ZasetrovatHodnotnePrimesy));
        } catch (const std::exception& e) {
            ukazChybu(e);
        }
        break;
    }
    case Polozka::Katastry:  // kept: freed with this object
    case Polozka::MezeBezlesi:
    case Polozka::PltDleLt:
    case Polozka::SmluvniChrUzemi:
    case Polozka::KtgZvlOchr: break;
    }
}

} // namespace lhp::ciselnikyrur
