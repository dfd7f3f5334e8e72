// The older layout's code-list binding and header.
#include "datasources/DtbLes.h"

#include "codelists_model/Ciselnik.h"
#include "datasources/Ovr.h"
#include "forest/LesniPrvky.h"
#include "platform/errors.h"
#include "tables/cursor.h"

#include <string_view>
#include <utility>

namespace lhp::datasources {

void NastavCiselnikyZOvr(codelists::tciselnik& manager, TOvr& module)
{
    // Manager property, module component. Both emission and both forest-area properties share one table here.
    static constexpr std::pair<std::string_view, std::string_view> kBinding[] = {
        {"Tb_HS", "TB_HS"},           {"Tb_LT", "Tb_LT"},           {"Tb_SLT", "Tb_SLT"},
        {"Tb_Ktg", "Tb_kategorie"},   {"Tb_PorKtg1", "TB_porKTG1"}, {"tb_nal", "Tb_Nal"},
        {"tb_tvar", "Tb_tvar"},       {"tb_HZ", "TB_HZ"},           {"tb_ZJZ", "TB_ZJZ"},
        {"tb_ZVL_Stat", "Tb_Zvl_Stat"}, {"tb_Druh_vla", "Tb_DRUH_VLA"}, {"Tb_PaOh", "Tb_paoh"},
        {"tb_LeOb98", "Tb_leob98"},   {"tb_LeOb99", "Tb_leob98"},   {"tb_sdr_por", "Tb_sdr_por"},
        {"tb_Druh_poz", "Tb_druh_poz"}, {"tb_Pot_vla", "Tb_pot_vla"}, {"tb_TeTy1", "Tb_tety1"},
        {"tb_LDU", "TB_LDU"},         {"tb_Kval_P", "Tb_kval_p"},   {"tb_Duv_tezb", "Tb_duv_tezb"},
        {"tb_Druh_Zal", "Tb_druh_zal"}, {"tb_Dan", "Tb_dan"},       {"tb_Majetky", "TB_Majetky"},
        {"tb_Katastry", "TB_KATAStry"}, {"tb_OLH", "TB_OLH"},       {"tb_genKl", "TB_GenKL"},
        {"tb_imise98", "tb_imise98"}, {"tb_imise99", "tb_imise98"}, {"Tb_puvod", "Tb_Puvod"},
        {"tb_posk", "TB_POSK"},       {"tb_DrevCis", "Tb_DrevCis"}, {"Tb_OrgUr1", "TB_OrgUr1"},
        {"Tb_OrgUr2", "TB_OrgUr2"},   {"TB_Mel_Drev", "TB_MEL_DREV"}, {"TB_Cis_Jine", "TB_Cis_Jine"},
        {"TB_Cis_Bezl", "Tb_CIS_BEZL"}, {"TB_Zp_TEZBY", "Tb_ZP_TEZBY"},
    };
    for (const auto& [property, component] : kBinding) {
        manager.SetTable(codelists::tableSlot(property), &module[component]);
    }
}

void NactiHlavickuLHC_db(TLHC& lhc, TOvr& module)
{
    tables::Cursor& c = module["TB_LHC"].cursor();
    lhc.LHC_KOD = c.fieldByName("LHC_KOD").asInteger();
    lhc.LHC_NAZ = c.fieldByName("LHC_NAZ").asString();
    lhc.LHP_OD = c.fieldByName("LHP_OD").asString();
    lhc.LHP_DO = c.fieldByName("LHP_DO").asString();
    lhc.PUVOD_DAT = "PIM 97";
    try {
        lhc.ETAT_TO = c.fieldByName("ETAT_TO").asInteger();
        lhc.ETAT_TV = c.fieldByName("ETAT_TV").asInteger();
    } catch (const EFrameworkError&) {
        lhc.ETAT_TO = -1;
        lhc.ETAT_TV = -1;
    }
    const std::string puvod = c.fieldByName("Puv_Dat").asString();
    if (!puvod.empty() && puvod != "0") {
        lhc.PUVOD_DAT = puvod;
    }
}

} // namespace lhp::datasources
