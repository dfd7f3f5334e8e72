// Kinds 5 and 9 of the loaded unit over the server databases' models.
#include "datasources_oracle/ServeroveDatabaze.h"

#include "datasources_oracle/DtbLes.h"
#include "datasources_oracle/OraZUR.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "codelists/mat1.h"
#include "platform/pump.h"

#include <string>

namespace lhp::oracle {

namespace {

// The unit's LHC_KOD as decimal text, the form the statement builders below take.
std::string kod(datasources::TLesniCelek& unit)
{
    return std::to_string(unit.GetLHC()->LHC_KOD);
}

std::string id(datasources::TLesniCelek& unit)
{
    return std::to_string(unit.GetLHC()->LHC_KOD_ID);
}

// The downcast relies on the unit holding the module that vytvorSeznamLHC made; static_cast checks
// nothing.
TFU_DTB_LES& seznam(datasources::TLesniCelek& unit)
{
    return static_cast<TFU_DTB_LES&>(unit.FU_DTB_LES());
}

TFOraZUR& zur(datasources::TLesniCelek& unit)
{
    return static_cast<TFOraZUR&>(unit.FOraZUR());
}

// Pending messages are processed first. The compartment, when there is one, is appended, and the
// unit's compartment list is refreshed even when odd is null.
void pridej(datasources::TLesniCelek& unit, TOddeleni* odd)
{
    messagePump().processPending();
    if (odd) {
        unit.GetLHC()->OddeleniMN()->NextElement(odd);
    }
    // the list built before the unit was chosen named no compartments of it
    unit.ObnovSeznamOddeleni();
}

// Kind LHP reads through the TFU_DTB_LES list module and kind ZUR through TFOraZUR. Each call
// fetches its module from the unit, so the provider itself keeps no state.
class Provider : public datasources::ServeroveZdroje {
public:
    std::unique_ptr<datasources::ServerovyModul> vytvorSeznamLHC() override
    {
        return std::make_unique<TFU_DTB_LES>();
    }
    std::unique_ptr<datasources::ServerovyModul> vytvorModulZUR() override { return std::make_unique<TFOraZUR>(); }

    // The user picks a unit in the list dialog. Its code and id are kept as text before
    // ZrusFU_DTB_LES, then the header is read, every stand of the unit is opened in QuPorost, and
    // the compartments come from that query.
    void nactiCelekLHP(datasources::TLesniCelek& unit) override
    {
        TFU_DTB_LES* form = &seznam(unit);
        form->Status = unit.StatusTarget;
        oracleDialogy().seznamLHC(*form);
        if (form->QuLHC.eof()) {
            return;  // the list was left without a unit
        }
        const std::string k = std::to_string(form->vybranyKod());
        const std::string i = std::to_string(form->vybraneId());
        unit.ZrusFU_DTB_LES();
        // The module is fetched again and given the status target again, so the pointer taken
        // before ZrusFU_DTB_LES is not used past it.
        form = &seznam(unit);
        form->Status = unit.StatusTarget;
        messagePump().processPending();
        form->OtevriSeznamLHC();
        // If the opened list has no connection, the unit stays with nothing loaded.
        if (!form->LHP_DATABASE.connected()) {
            return;
        }
        NactiHlavickuLHC(*unit.GetLHC(), form->QuNact, k, i);
        messagePump().processPending();
        // The key values are joined as (LHC_KOD=…)and(LHC_KOD_ID=…), each value's kind chosen by
        // detail::cisloNeboText.
        sql::Statement s = sql::Statement::ofLines({"select * from POROST "});
        s.newLine()
            .add("where (LHC_KOD=")
            .value(detail::cisloNeboText(k), k)
            .add(")and(LHC_KOD_ID=")
            .value(detail::cisloNeboText(i), i)
            .add(")");
        form->QuPorost.close();
        form->QuPorost.setStatement(std::move(s));
        form->QuPorost.open();
        pridej(unit, NactiOddeleniZDotazu(*form, unit.StatusTarget, i, k));
    }

    // Reads one compartment on demand, or returns null when the database is not connected.
    TOddeleni* nactiOddeleniLHP(datasources::TLesniCelek& unit, int32_t number) override
    {
        TFU_DTB_LES& form = seznam(unit);
        if (!form.LHP_DATABASE.connected()) {
            return nullptr;
        }
        return NactiOddeleniLHP(kod(unit), id(unit), std::to_string(number), unit.StatusTarget, form);
    }

    // Fills the list with the distinct ODD values of the unit's stands, each passed through
    // cisloOddeleniVSeznamu. Query2 is closed afterwards.
    void sestavSeznamLHP(datasources::TLesniCelek& unit, TStringList& list) override
    {
        TFU_DTB_LES& form = seznam(unit);
        if (!form.LHP_DATABASE.connected()) {
            return;
        }
        const std::string k = kod(unit);
        const std::string i = id(unit);
        sql::Statement s = sql::Statement::ofLines({"select distinct ODD from POROST "});
        s.newLine()
            .add("where (LHC_KOD=")
            .value(detail::cisloNeboText(k), k)
            .add(")and(LHC_KOD_ID=")
            .value(detail::cisloNeboText(i), i)
            .add(")");
        form.Query2.close();
        form.Query2.setStatement(std::move(s));
        form.Query2.open();
        while (!form.Query2.eof()) {
            datasources::pridejDoSeznamuOddeleni(list, datasources::cisloOddeleniVSeznamu(form.Query2.asString("ODD")));
            form.Query2.next();
        }
        form.Query2.close();
    }

    void nactiCelekZUR(datasources::TLesniCelek& unit) override
    {
        TLHC& lhc = *unit.GetLHC();
        // detection gives no unit key for this kind: the user names it
        KlicLHC k{std::to_string(lhc.LHC_KOD), std::to_string(lhc.LHC_KOD_ID), false};
        // The loop asks again until the id is nonzero; a cancelled dialog returns with nothing
        // loaded.
        while (lhc.LHC_KOD_ID == 0) {
            k.ok = false;
            oracleDialogy().klicLHC(k);
            if (!k.ok) {
                return;
            }
            // std::stoi throws on text that is not a number, and that exception leaves this
            // method.
            lhc.LHC_KOD = std::stoi(k.lhcKod);
            lhc.LHC_KOD_ID = std::stoi(k.lhcKodId);
        }
        TFOraZUR& m = zur(unit);
        NactiHlavickuLHC(lhc, m, kod(unit), id(unit));
        // Only the first compartment is read here; the others come through nactiOddeleniZUR.
        pridej(unit, NactiPrvniOddeleni(id(unit), m));
    }

    TOddeleni* nactiOddeleniZUR(datasources::TLesniCelek& unit, int32_t number) override
    {
        return NactiOddeleni(kod(unit), id(unit), std::to_string(number), zur(unit));
    }

    void sestavSeznamZUR(datasources::TLesniCelek& unit, TStringList& list) override
    {
        TFOraZUR& m = zur(unit);
        // Without a unit id nothing is listed. Otherwise the module is connected before a local
        // query is built on its ZUR_Database.
        if (unit.GetLHC()->LHC_KOD_ID == 0) {
            return;
        }
        m.pripoj();
        const std::string i = id(unit);
        sql::Query q(m.ZUR_Database);
        sql::Statement s = sql::Statement::ofLines({"select distinct ODD from T_ODD "});
        s.newLine().add("where ((LHC_ID=").value(detail::cisloNeboText(i), i).add(")and(ODD<>0))");
        q.setStatement(std::move(s));
        q.open();
        while (!q.eof()) {
            const std::string odd = q.asString("ODD");
            // Values whose digits come to 0 are skipped as well as those the statement excludes.
            if (mat1::DigitsToInt(odd) != 0) {
                datasources::pridejDoSeznamuOddeleni(list, datasources::cisloOddeleniVSeznamu(odd));
            }
            q.next();
        }
    }

    // The module handed back is taken to be a TFOraZUR, and only its database connection is
    // closed.
    void odpojZUR(datasources::ServerovyModul& module) override
    {
        static_cast<TFOraZUR&>(module).ZUR_Database.disconnect();
    }
};

} // namespace

// A single Provider for the process, created on the first call as a function-local static.
datasources::ServeroveZdroje& serveroveDatabaze()
{
    static Provider provider;
    return provider;
}

} // namespace lhp::oracle
