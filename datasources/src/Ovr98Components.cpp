/*
 * Lists every Ovr98 table component the data module knows, with its file, database, link fields
 * and opening mode, and lets callers either walk all of them or fetch one by name. Each entry
 * names a component, the file it reads and the database it belongs to: PM holds the compartment
 * data, RUR the organisational lists and CIS the code lists. Data entries name their parent
 * component and the fields that tie them to it. Entries with empty link columns stand alone.
 * Several components read the same file under different names and modes, as NAVRH.DB, TAB_HS.DB,
 * KU.db and Obce.db do, so the component name, not the file, identifies an entry.
 */
#include "datasources/Ovr98.h"

#include "platform/text.h"

namespace lhp::datasources {

namespace {

using D = Ovr98Db;
using O = Ovr98Open;

// Compound index of three semicolon-separated fields, shared by the four components that read
// NAVRH.DB through TB_ETAZ so that all of them order and find rows the same way. Tb_navrh1 reads
// the same file through VAZBA alone.
constexpr std::string_view kNavrhIndex = "Vazba;N_Druh_vykonu;ID";

// Data tables follow their parent through ID = VAZBA; the link of ODDELENI to LHC is the readers' own search.
constexpr Ovr98Component kComponents[] = {
    {"TB_LHC", "LHC.DB", D::PM, "", "", "", "", O::DataTables},
    {"TB_ID", "ID.DB", D::PM, "", "", "", "", O::DataTables},
    {"TB_ODD", "ODDELENI.DB", D::PM, "", "", "", "", O::DataTables},
    {"TB_DL", "DILEC.DB", D::PM, "VAZBA", "TB_ODD", "ID", "VAZBA", O::DataTables},
    {"TB_Porost", "POROST.DB", D::PM, "VAZBA", "TB_DL", "ID", "VAZBA", O::DataTables},
    {"TB_SK", "PS.DB", D::PM, "VAZBA", "TB_Porost", "ID", "VAZBA", O::DataTables},
    {"TB_ETAZ", "ETAZ.DB", D::PM, "VAZBA", "TB_SK", "ID", "VAZBA", O::DataTables},
    {"TB_DR", "DREVINA.DB", D::PM, "VAZBA", "TB_ETAZ", "ID", "VAZBA", O::DataTables},
    {"Tb_Poskoz", "POSKOZ.DB", D::PM, "vazba", "TB_DR", "ID", "VAZBA", O::DataTables},
    {"TB_TEZOB", "NAVRH.DB", D::PM, kNavrhIndex, "TB_ETAZ", "ID", "Vazba", O::DataTables},
    {"TB_NAVRH", "NAVRH.DB", D::PM, kNavrhIndex, "TB_ETAZ", "ID", "Vazba", O::DataTables},
    {"TB_Pror", "NAVRH.DB", D::PM, kNavrhIndex, "TB_ETAZ", "ID", "Vazba", O::DataTables},
    {"TB_ZAL", "NAVRH.DB", D::PM, kNavrhIndex, "TB_ETAZ", "ID", "Vazba", O::DataTables},
    {"Tb_navrh1", "navrh.db", D::PM, "VAZBA", "TB_ETAZ", "ID", "VAZBA", O::DataTables},
    {"Tb_BZL", "BEZLESI.DB", D::PM, "vazba", "TB_Porost", "ID", "VAZBA", O::DataTables},
    {"Tb_jine", "JINE_POZ.DB", D::PM, "VAZBA", "TB_Porost", "ID", "VAZBA", O::DataTables},
    {"Tb_OST", "OST_POZ.DB", D::PM, "VAZBA", "TB_Porost", "ID", "VAZBA", O::DataTables},
    {"TB_POR_POZN", "POR_POZN.DB", D::PM, "VAZBA", "TB_Porost", "ID", "VAZBA", O::DataTables},
    {"TB_PS_POZN", "PS_POZN.DB", D::PM, "VAZBA", "TB_SK", "ID", "VAZBA", O::DataTables},
    {"TB_PREKRYV1", "PREKRYV.DB", D::PM, "VAZBA", "TB_Porost", "ID", "VAZBA", O::DataTables},
    {"Tb_ZvlSt", "ZvlSt.DB", D::PM, "VAZBA", "TB_Porost", "ID", "VAZBA", O::DataTables},

    {"TB_OrgUr1", "ORGUR1.DB", D::RUR, "", "", "", "", O::Creation},
    {"TB_OrgUr2", "ORGUR2.DB", D::RUR, "", "", "", "", O::Creation},
    {"Tb_OrgUr3", "ORGUR3.DB", D::RUR, "", "", "", "", O::Creation},
    {"TB_Majetky", "MAJETKY.DB", D::RUR, "", "", "", "", O::Creation},
    {"TB_KATAStry", "KATASTRY.DB", D::RUR, "", "", "", "", O::Creation},
    {"TB_OLH", "OLH.DB", D::RUR, "", "", "", "", O::Creation},
    {"TB_HS", "TAB_HS.DB", D::RUR, "", "", "", "", O::Creation},
    {"Table2", "TAB_HS.DB", D::RUR, "", "", "", "", O::Users},
    {"TB_MEL_DREV", "MEL_DREV.DB", D::RUR, "", "", "", "", O::Creation},
    {"Tb_cisSchu", "CisSCHU.db", D::RUR, "", "", "", "", O::Creation},
    {"Tb_PorPP", "PorPP.DB", D::RUR, "", "", "", "", O::Creation},
    {"Tb_PorPR", "PorPR.DB", D::RUR, "", "", "", "", O::Creation},
    {"Tb_PorNPR", "PorNPR.DB", D::RUR, "", "", "", "", O::Creation},
    {"Tb_PorNPP", "PorNPP.DB", D::RUR, "", "", "", "", O::Creation},
    {"Tb_PorEVL", "PorEVL.DB", D::RUR, "", "", "", "", O::Creation},
    {"Tb_PorSCHU", "PorSCHU.DB", D::RUR, "", "", "", "", O::Creation},
    {"Tb_PorCHKO", "PorCHKO.DB", D::RUR, "", "", "", "", O::Creation},
    {"Tb_PorNP", "PorNP.DB", D::RUR, "", "", "", "", O::Creation},
    {"Tb_PorPO", "PorPO.DB", D::RUR, "", "", "", "", O::Creation},
    {"Tb_PorZvl", "PorZvl.DB", D::RUR, "", "", "", "", O::Creation},
    {"TB_PorKtg", "PorKtg.DB", D::RUR, "", "", "", "", O::Creation},
    {"TB_porKTG1", "KATEGPOR.DB", D::RUR, "", "", "", "", O::Users},
    {"Tb_porZvlSt", "ZvlStPOR.DB", D::RUR, "", "", "", "", O::Users},
    {"Tb_probir", "Probir.DB", D::RUR, "", "", "", "", O::Users},
    {"Tb_DubrinRSH", "DubrinRSH.DB", D::RUR, "", "", "", "", O::Users},

    {"TB_HZ", "ZPUSOB.DB", D::CIS, "", "", "", "", O::Creation},
    {"TB_ZJZ", "CIS_ZJZ.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_Zvl_Stat", "ZVL_STAT.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_DRUH_VLA", "DRUH_VLA.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_paoh", "CIS_PAOH.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_leob98", "CIS_LEOB.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_leob99", "CISLOB99.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_sdr_por", "SDR_POR.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_druh_poz", "DRUH_POZ.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_pot_vla", "POT_VLA.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_LT", "CIS_LT.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_SLT", "Cis_SLT.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_tety1", "CIS_TETY.DB", D::CIS, "", "", "", "", O::Creation},
    {"TB_LDU", "CIS_LDU.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_kval_p", "KVAL_P.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_duv_tezb", "DUV_TEZB.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_druh_zal", "DRUH_ZAL.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_dan", "CIS_DAN.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_tvar", "TVAR.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_Nal", "CIS_NALEKomb.DB", D::CIS, "", "", "", "", O::Creation},
    {"TB_GenKL", "GEN_KLAS.DB", D::CIS, "", "", "", "", O::Creation},
    {"tb_imise98", "IMISE.DB", D::CIS, "", "", "", "", O::Creation},
    {"TB_Imise99", "IMISE99.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_Puvod", "PUVOD_DR.DB", D::CIS, "", "", "", "", O::Creation},
    {"TB_POSK", "CISPOSK1.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_kategorie", "KATEGORI.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_DrevCis", "CIS_DREV.DB", D::CIS, "", "", "", "", O::Creation},
    {"TB_Cis_Jine", "Cis_jine.db", D::CIS, "", "", "", "", O::Creation},
    {"Tb_CIS_BEZL", "CIS_BEZL.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_ZP_TEZBY", "ZP_TEZBY.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_ODVOZ_TEZ", "ODV_TEZ.DB", D::CIS, "", "", "", "", O::Creation},
    {"Tb_RustTab", "RustTab.db", D::CIS, "", "", "", "", O::Creation},
    {"Tb9_6Win", "9_6_WIN.db", D::CIS, "", "", "", "", O::Creation},
    {"TbKU", "KU.db", D::CIS, "", "Tb9_6Win", "identcis", "", O::Creation},
    {"TbObce", "Obce.db", D::CIS, "KODOB", "TbKU", "KODOB", "KODOB", O::Creation},
    {"TbORP", "Orp.db", D::CIS, "", "", "", "", O::Creation},
    {"Tb_KU6", "KU6.DB", D::CIS, "", "", "", "", O::Creation},
    {"TbKU6", "KU.db", D::CIS, "", "", "", "", O::Creation},
    {"TbObce6", "Obce.db", D::CIS, "KODOB", "TbKU6", "KODOB", "KODOB", O::Creation},
    {"tb2001ku3q852", "2001ku3q852.DB", D::CIS, "", "", "", "", O::Users},
    {"Tb_PLT_LT", "PLT_LT.DB", D::CIS, "", "", "", "", O::Users},
};

} // namespace

// Exposes the whole table in declaration order. The array has static storage, so the span stays
// valid for the life of the program and no entry is copied.
std::span<const Ovr98Component> ovr98Components()
{
    return kComponents;
}

// Finds a component by linear scan over the table, comparing names exactly with case included. For
// example, "TB_Porost" is found but "TB_POROST" is not. On several matches the earliest entry
// wins.
const Ovr98Component* findOvr98Component(std::string_view name)
{
    // Taking the element by reference is what makes the returned pointer address the static entry
    // rather than a loop copy.
    for (const Ovr98Component& c : kComponents) {
        if (c.name == name) {
            return &c;
        }
    }
    // An unknown name yields null and callers must check for it. No error is raised.
    return nullptr;
}

} // namespace lhp::datasources
