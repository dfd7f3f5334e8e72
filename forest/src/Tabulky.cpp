// The published attributes of the stand-tree classes, one line per attribute in published order. Stored entries
// bind their field with raw() so that copies and model files move the value itself.
#include "codelists_model/CiselNebix.h"
#include "forest/LesniPrvky.h"
#include "framework/reflect_builder.h"

namespace lhp {

// TLesniPrvek publishes two direct fields and sixteen getter-only entries. Each getter-only entry
// carries stored(false), so it is evaluated by its getter whenever read and never enters a model
// file or a copy. Of everything in this table, only JeNactenCely and KontrolaP0110 travel with the
// object.
NBX_PROPERTIES(TLesniPrvek, p)
{
    // field() binds the member itself, so property reads and writes touch JeNactenCely with no
    // getter or setter in between. Because it lacks stored(false), it is part of what copies and
    // model files carry.
    p.field("JeNactenCely", &TLesniPrvek::JeNactenCely);
    p.field("KontrolaP0110", &TLesniPrvek::KontrolaP0110);
    p.readOnly("TezbyCelkem", &TLesniPrvek::GetTezbyCelkem).stored(false);
    p.readOnly("TezbyVychovne", &TLesniPrvek::GetTezbyVychovne).stored(false);
    p.readOnly("ZasobaCelkem", &TLesniPrvek::GetZasobaCelkem).stored(false);
    p.readOnly("HektarovaZasobaCelkem", &TLesniPrvek::GetHektarovaZasobaCelkem).stored(false);
    p.readOnly("SouseCelkem", &TLesniPrvek::GetSouseCelkem).stored(false);
    p.readOnly("Cisla_Tel", &TLesniPrvek::GetCisla_Tel).stored(false);
    p.readOnly("POCET_KMENUCelkem", &TLesniPrvek::GetPOCET_KMENUCelkem).stored(false);
    p.readOnly("VYCETNI_ZAKLADNACelkem", &TLesniPrvek::GetVYCETNI_ZAKLADNACelkem).stored(false);
    p.readOnly("TVybCelkem", &TLesniPrvek::GetTVybCelkem).stored(false);
    p.readOnly("TL8_16Celkem", &TLesniPrvek::GetTL8_16Celkem).stored(false);
    p.readOnly("TL16_24Celkem", &TLesniPrvek::GetTL16_24Celkem).stored(false);
    p.readOnly("TL24_36Celkem", &TLesniPrvek::GetTL24_36Celkem).stored(false);
    p.readOnly("TL36_52Celkem", &TLesniPrvek::GetTL36_52Celkem).stored(false);
    p.readOnly("TL52_72Celkem", &TLesniPrvek::GetTL52_72Celkem).stored(false);
    p.readOnly("TL72_plusCelkem", &TLesniPrvek::GetTL72_plusCelkem).stored(false);
    p.readOnly("ciselNebix", &TLesniPrvek::GetciselNebix).stored(false);
}

// TLesniSlozenyPrvek adds only two computed, unsaved values here, so this table contributes
// nothing to what is stored for the class.
NBX_PROPERTIES(TLesniSlozenyPrvek, p)
{
    p.readOnly("PlochaPUPFL", &TLesniSlozenyPrvek::GetPlochaPUPFL).stored(false);
    p.readOnly("VymeraPUPFL", &TLesniSlozenyPrvek::GetVymeraPUPFL).stored(false);
}

NBX_PROPERTIES(TLHC, p)
{
    p.field("VerzeProPark1", &TLHC::VerzeProPark1);
    p.field("VerzeProSLPSedlin", &TLHC::VerzeProSLPSedlin);
    p.field("VerzeProDubrin", &TLHC::VerzeProDubrin);
    p.field("ExportProZUR", &TLHC::ExportProZUR);
    p.field("VerzeProTarbin", &TLHC::VerzeProTarbin);
    p.field("MVYCH_DO40", &TLHC::MVYCH_DO40);
    p.field("VYCH_DO40", &TLHC::VYCH_DO40);
    p.field("LHC_KOD", &TLHC::LHC_KOD);
    p.field("LHC_KOD_ID", &TLHC::LHC_KOD_ID);
    p.field("ETAT_TO", &TLHC::ETAT_TO);
    p.field("ETAT_TV", &TLHC::ETAT_TV);
    p.field("ETAT", &TLHC::ETAT);
    p.field("ETAT_TVYB", &TLHC::ETAT_TVYB);
    p.field("TEZ_PROC", &TLHC::TEZ_PROC);
    p.field("NOR_PAS", &TLHC::NOR_PAS);
    p.field("LHC_PN_PRO", &TLHC::LHC_PN_PRO);
    p.field("LHC_IND", &TLHC::LHC_IND);
    p.field("LHC_IND_TV", &TLHC::LHC_IND_TV);
    p.field("LHC_IND_TO", &TLHC::LHC_IND_TO);
    p.field("LHC_MAX", &TLHC::LHC_MAX);
    p.field("LHP_NEZDAR", &TLHC::LHP_NEZDAR);
    p.field("LHO_NEZDAR", &TLHC::LHO_NEZDAR);
    p.field("LHC_NAZ", &TLHC::LHC_NAZ);
    p.field("LHP_OD", &TLHC::LHP_OD);
    p.field("LHP_DO", &TLHC::LHP_DO);
    p.field("LHO_OD", &TLHC::LHO_OD);
    p.field("LHO_DO", &TLHC::LHO_DO);
    p.field("PUVOD_DAT", &TLHC::PUVOD_DAT);
    p.field("LHP_Z_OD", &TLHC::LHP_Z_OD);
    p.field("LHP_Z_DO", &TLHC::LHP_Z_DO);
    p.field("LHP_Z_PIM", &TLHC::LHP_Z_PIM);
    p.field("LHP_PIM", &TLHC::LHP_PIM);
    p.field("LHP_LIC", &TLHC::LHP_LIC);
    p.field("LHP_Z_LIC", &TLHC::LHP_Z_LIC);
    p.field("LHO_Z_OD", &TLHC::LHO_Z_OD);
    p.field("LHO_Z_DO", &TLHC::LHO_Z_DO);
    p.field("LHO_Z_PIM", &TLHC::LHO_Z_PIM);
    p.field("LHO_PIM", &TLHC::LHO_PIM);
    p.field("LHO_LIC", &TLHC::LHO_LIC);
    p.field("LHO_Z_LIC", &TLHC::LHO_Z_LIC);
    // These entries come in getter/setter pairs, unlike the readOnly entries elsewhere. They
    // accept writes, but with stored(false) a write through them survives a save only through
    // whatever stored state their setters change.
    p.prop("LHC_KOD_XML", &TLHC::GetLHC_KOD_XML, &TLHC::SetLHC_KOD_XML).stored(false);
    p.prop("ETAT_TO_XML", &TLHC::GetETAT_TO_XML, &TLHC::SetETAT_TO_XML).stored(false);
    p.prop("ETAT_TV_XML", &TLHC::GetETAT_TV_XML, &TLHC::SetETAT_TV_XML).stored(false);
    p.prop("MVYCH_DO40_XML", &TLHC::GetMVYCH_DO40_XML, &TLHC::SetMVYCH_DO40_XML).stored(false);
    p.prop("VYCH_DO40_XML", &TLHC::GetVYCH_DO40_XML, &TLHC::SetVYCH_DO40_XML).stored(false);
    // KU_DATUM, LHO and UHUL_KOD have no field registered under the same name in this table. With
    // stored(false), none of them appears in a model file.
    p.prop("KU_DATUM", &TLHC::GetKU_DATUM, &TLHC::SetKU_DATUM).stored(false);
    p.prop("LHO", &TLHC::GetLHO, &TLHC::SetLHO).stored(false);
    p.prop("UHUL_KOD", &TLHC::GetUHUL_KOD, &TLHC::SetUHUL_KOD).stored(false);
}

// TOddeleni saves Ulozeno, ODD_ID and ODD. The remaining entries are read-only lookups evaluated
// by their getters and never stored.
NBX_PROPERTIES(TOddeleni, p)
{
    p.field("Ulozeno", &TOddeleni::Ulozeno);
    p.field("ODD_ID", &TOddeleni::ODD_ID);
    // The getter slot holds a data-member pointer, so reading ODD returns the member as it is,
    // while property writes go through SetODD. raw() points copies and model loads at the same
    // member, so SetODD runs for edits but not when a file is read in or an object is copied.
    p.prop("ODD", &TOddeleni::ODD, &TOddeleni::SetODD).raw(&TOddeleni::ODD);
    // The two MN entries and the two owner lookups have no setters and are not stored. Their
    // results depend entirely on what their getters compute at the moment of reading.
    p.readOnly("DilecMN", &TOddeleni::GetDilecMN).stored(false);
    p.readOnly("SmazanyDilecMN", &TOddeleni::GetSmazanyDilecMN).stored(false);
    p.readOnly("Dilec", &TOddeleni::GetDilec).stored(false);
    p.readOnly("OwnerLHC_KOD", &TOddeleni::GetOwnerLHC_KOD).stored(false);
    p.readOnly("OwnerLHC_NAZ", &TOddeleni::GetOwnerLHC_NAZ).stored(false);
}

NBX_PROPERTIES(TDilec, p)
{
    // DIL follows the ODD pattern: it reads the member directly, writes through SetDIL, and uses
    // raw() on the same member. Any checks or side effects in SetDIL are therefore skipped when a
    // model is loaded or the object is copied.
    p.prop("DIL", &TDilec::DIL, &TDilec::SetDIL).raw(&TDilec::DIL);
    p.readOnly("CeleOznaceni", &TDilec::GetCeleOznaceni).stored(false);
    p.readOnly("CeleOznaceniKratce", &TDilec::GetCeleOznaceniKratce).stored(false);
}

NBX_PROPERTIES(TPorost, p)
{
    p.field("KAT_SPEC", &TPorost::KAT_SPEC);
    p.field("MAJ_DRUH", &TPorost::MAJ_DRUH);
    p.field("HIST_LHC", &TPorost::HIST_LHC);
    p.field("DRUH_UZIV_ST", &TPorost::DRUH_UZIV_ST);
    p.field("PoradiAktualnihoKatastruZeSkupin", &TPorost::PoradiAktualnihoKatastruZeSkupin);
    p.field("CISLO_ZONY", &TPorost::CISLO_ZONY);
    p.field("EVCISLO_ZONY", &TPorost::EVCISLO_ZONY);
    p.field("BezPrir", &TPorost::BezPrir);
    p.field("MAJ_KOD", &TPorost::MAJ_KOD);
    p.field("SDR_POR", &TPorost::SDR_POR);
    p.field("DRUH_POZ", &TPorost::DRUH_POZ);
    p.field("OLH_98n", &TPorost::OLH_98n);
    p.field("HIST_ROZD", &TPorost::HIST_ROZD);
    p.field("HIST_LHPOD", &TPorost::HIST_LHPOD);
    p.field("KATEG_ST", &TPorost::KATEG_ST);
    p.field("TER_SK_POR_ST", &TPorost::TER_SK_POR_ST);
    p.field("ZONACE", &TPorost::ZONACE);
    p.field("PODZONA", &TPorost::PODZONA);
    p.field("Vyb_Les", &TPorost::Vyb_Les);
    // POR reads the member directly but is edited through SetPOR. raw() on the same member makes
    // model loads write the value straight in, without calling SetPOR.
    p.prop("POR", &TPorost::POR, &TPorost::SetPOR).raw(&TPorost::POR);
    p.readOnly("CeleOznaceni", &TPorost::GetCeleOznaceni).stored(false);
    p.readOnly("CeleOznaceniKratce", &TPorost::GetCeleOznaceniKratce).stored(false);
    p.readOnly("PocetKatastruZeSkupin", &TPorost::GetPocetKatastruZeSkupin).stored(false);
    p.readOnly("POR_V", &TPorost::GetPOR_V).stored(false);
    p.readOnly("POR_P", &TPorost::GetPOR_P).stored(false);
    p.readOnly("MAJ_NAZ", &TPorost::GetMAJ_NAZ).stored(false);
    p.prop("MAJ_NAZ_xml", &TPorost::GetMAJ_NAZ_xml, &TPorost::SetMAJ_NAZ_xml).stored(false);
    p.readOnly("MAJ_DR_NAZ", &TPorost::GetMAJ_DR_NAZ).stored(false);
    p.prop("OLH_98", &TPorost::GetOLH_98, &TPorost::SetOLH_98).stored(false);
    p.readOnly("ZVL_STATUT_nazev", &TPorost::GetZVL_STATUT_nazev).stored(false);
    p.readOnly("PAS_OHR_nazev", &TPorost::GetPAS_OHR_nazev).stored(false);
    p.readOnly("SDR_POR_nazev", &TPorost::GetSDR_POR_nazev).stored(false);
    p.readOnly("OlH_DleTb_Majetky", &TPorost::GetOlH_DleTb_Majetky).stored(false);
    p.readOnly("KategorieVcetnePrekryvu_zTabulkyPorostu", &TPorost::GetKategorieVcetnePrekryvu_zTabulkyPorostu).stored(false);
    p.readOnly("ZvlStVcetnePrekryvu_zTabulkyPorostu", &TPorost::GetZvlStVcetnePrekryvu_zTabulkyPorostu).stored(false);
    p.readOnly("Texty_Z_KategPor", &TPorost::GetTexty_Z_KategPor).stored(false);
    p.prop("ZVL_STATUT", &TPorost::GetZVL_STATUT, &TPorost::SetZVL_STATUT).stored(false);
    p.prop("ZVL_STATUT_XML", &TPorost::GetZVL_STATUT_XML, &TPorost::SetZVL_STATUT_XML).stored(false);
    p.readOnly("ZVL_STATUTLom", &TPorost::GetZVL_STATUTLom).stored(false);
    p.readOnly("ZVL_STATUTMezery", &TPorost::GetZVL_STATUTMezery).stored(false);
    p.prop("ZVL_STATUT2", &TPorost::GetZVL_STATUT2, &TPorost::SetZVL_STATUT2).stored(false);
    p.prop("ZVL_STATUT3", &TPorost::GetZVL_STATUT3, &TPorost::SetZVL_STATUT3).stored(false);
    // VLASTNIK and CHKO_Z_POR are writable but unsaved, so any value set through them is lost on
    // save unless their setters change stored state.
    p.prop("VLASTNIK", &TPorost::GetVLASTNIK, &TPorost::SetVLASTNIK).stored(false);
    p.prop("CHKO_Z_POR", &TPorost::GetCHKO_Z_POR, &TPorost::SetCHKO_Z_POR).stored(false);
    p.readOnly("OLH_LIC", &TPorost::GetOLH_LIC).stored(false);
    p.readOnly("OLH_PRAV_TIT", &TPorost::GetOLH_PRAV_TIT).stored(false);
    p.readOnly("OLH_ID", &TPorost::GetOLH_ID).stored(false);
    p.prop("OLH_XML", &TPorost::GetOLH_XML, &TPorost::SetOLH_XML).stored(false);
    p.readOnly("ORG_UROVEN1_nazev", &TPorost::GetORG_UROVEN1_nazev).stored(false);
    p.readOnly("ORG_UROVEN2_nazev", &TPorost::GetORG_UROVEN2_nazev).stored(false);
    p.readOnly("ORG_UROVEN3_nazev", &TPorost::GetORG_UROVEN3_nazev).stored(false);
    p.readOnly("OLH_nazev", &TPorost::GetOLH_nazev).stored(false);
    p.readOnly("DRUH_POZ_nazev", &TPorost::GetDRUH_POZ_nazev).stored(false);
    p.readOnly("LES_OBL_nazev", &TPorost::GetLES_OBL_nazev).stored(false);
    p.readOnly("LES_PODOBL_nazev", &TPorost::GetLES_PODOBL_nazev).stored(false);
    p.readOnly("POR_TEXT", &TPorost::GetPOR_TEXT).stored(false);
    p.readOnly("POR_TEXT_1Radek", &TPorost::GetPOR_TEXT_1Radek).stored(false);
    p.prop("POR_TEXT_Vse", &TPorost::GetPOR_TEXT_Vse, &TPorost::SetPOR_TEXT_Vse).stored(false);
    p.prop("POR_TEXT_Xml", &TPorost::GetPOR_TEXT_Xml, &TPorost::SetPOR_TEXT_Xml).stored(false);
    p.readOnly("POR_TEXT_Vse_BezZavin", &TPorost::GetPOR_TEXT_Vse_BezZavin).stored(false);
    p.readOnly("HlavniKATEGORIE", &TPorost::GetHlavniKATEGORIE).stored(false);
    p.readOnly("HlavniZVL_STATUT", &TPorost::GetHlavniZVL_STATUT).stored(false);
    p.readOnly("CisHlKATEG", &TPorost::GetCisHlKATEG).stored(false);
    p.prop("ORG_UROVEN1", &TPorost::GetORG_UROVEN1, &TPorost::SetORG_UROVEN1).stored(false);
    p.prop("ORG_UROVEN2", &TPorost::GetORG_UROVEN2, &TPorost::SetORG_UROVEN2).stored(false);
    p.prop("ORG_UROVEN3", &TPorost::GetORG_UROVEN3, &TPorost::SetORG_UROVEN3).stored(false);
    p.prop("ORG_UROVEN", &TPorost::GetORG_UROVEN, &TPorost::SetORG_UROVEN).stored(false);
    p.readOnly("PocetSkupinBezlaJPaOst", &TPorost::GetPocetSkupinBezlaJPaOst).stored(false);
    p.readOnly("NejvyssiPocetzBzlJPOst", &TPorost::GetNejvyssiPocetzBzlJPOst).stored(false);
    // The property name PAS_OHR differs from its backing member FPAS_OHR. Model files carry
    // FPAS_OHR's value under the published name PAS_OHR, while PAS_OHR_XML on the next line is not
    // saved at all.
    p.prop("PAS_OHR", &TPorost::GetPAS_OHR, &TPorost::SetPAS_OHR).raw(&TPorost::FPAS_OHR);
    p.prop("PAS_OHR_XML", &TPorost::GetPAS_OHR_XML, &TPorost::SetPAS_OHR_XML).stored(false);
    p.prop("LES_OBL", &TPorost::GetLES_OBL, &TPorost::SetLES_OBL).raw(&TPorost::FLES_OBL);
    p.prop("LES_PODOBL", &TPorost::GetLES_PODOBL, &TPorost::SetLES_PODOBL).raw(&TPorost::FLES_PODOBL);
    p.prop("LES_PODOBL_XML", &TPorost::GetLES_PODOBL_XML, &TPorost::SetLES_PODOBL_XML).stored(false);
    p.prop("LES_OBL_XML", &TPorost::GetLES_OBL_XML, &TPorost::SetLES_OBL_XML).stored(false);
    // writeOnly registers a setter with no getter. These four names can be set but never read back
    // through the property list, and with stored(false) nothing of them is saved. They only have
    // an effect at the moment the setter runs.
    p.writeOnly("ZVL_ST_Pridej", &TPorost::SetZVL_ST_Pridej).stored(false);
    p.writeOnly("KU_KODpor", &TPorost::SetKU_KODpor).stored(false);
    p.writeOnly("CIS_TELpor", &TPorost::SetCIS_TELpor).stored(false);
    p.writeOnly("PRIDPOZN", &TPorost::SetPRIDPOZN).stored(false);
}

NBX_PROPERTIES(TLesniPlosnyPrvek, p)
{
    p.field("PouzivatPlochuJakoVymeru", &TLesniPlosnyPrvek::PouzivatPlochuJakoVymeru);
    p.field("PlochaDleP0110", &TLesniPlosnyPrvek::PlochaDleP0110);
    p.field("VymeraDleP0110", &TLesniPlosnyPrvek::VymeraDleP0110);
    // Plocha0 and Vymera are republished by the subclass tables under other names, such as PSK_P0,
    // BZL_V, JP_P0, OST_V and OP_P0. Each of those carries stored(false), so the value is saved
    // once, under the names registered here.
    p.field("Plocha0", &TLesniPlosnyPrvek::Plocha0);
    p.field("StaraPlocha", &TLesniPlosnyPrvek::StaraPlocha);
    p.field("Vymera", &TLesniPlosnyPrvek::Vymera);
    p.field("KVAL_P", &TLesniPlosnyPrvek::KVAL_P);
    p.field("POT_VLAST", &TLesniPlosnyPrvek::POT_VLAST);
    p.field("KAT_PAR_KOD", &TLesniPlosnyPrvek::KAT_PAR_KOD);
    p.field("LLES_URAD", &TLesniPlosnyPrvek::LLES_URAD);
    p.field("MAJ_DRUHtransf", &TLesniPlosnyPrvek::MAJ_DRUHtransf);
    p.field("PO_KOD", &TLesniPlosnyPrvek::PO_KOD);
    p.field("CHKO_KOD", &TLesniPlosnyPrvek::CHKO_KOD);
    p.field("CHKO_Z_KOD", &TLesniPlosnyPrvek::CHKO_Z_KOD);
    p.field("NP_KOD", &TLesniPlosnyPrvek::NP_KOD);
    p.field("NP_Z_KOD", &TLesniPlosnyPrvek::NP_Z_KOD);
    p.field("PP_KOD", &TLesniPlosnyPrvek::PP_KOD);
    p.field("PR_KOD", &TLesniPlosnyPrvek::PR_KOD);
    p.field("SCHU_KOD", &TLesniPlosnyPrvek::SCHU_KOD);
    p.field("LVS", &TLesniPlosnyPrvek::LVS);
    p.field("SKUPPARC", &TLesniPlosnyPrvek::SKUPPARC);
    p.field("MAJ_KODtransf", &TLesniPlosnyPrvek::MAJ_KODtransf);
    p.field("Zona1", &TLesniPlosnyPrvek::Zona1);
    p.field("PLT", &TLesniPlosnyPrvek::PLT);
    p.field("MNG_REZIM", &TLesniPlosnyPrvek::MNG_REZIM);
    p.field("NPS_KOD_1", &TLesniPlosnyPrvek::NPS_KOD_1);
    // LT reads the member directly but is edited through SetLT. Loading a model writes the member
    // through raw(), bypassing SetLT.
    p.prop("LT", &TLesniPlosnyPrvek::LT, &TLesniPlosnyPrvek::SetLT).raw(&TLesniPlosnyPrvek::LT);
    p.readOnly("EVL_KODmn", &TLesniPlosnyPrvek::GetEVL_KODmn).stored(false);
    p.readOnly("NPP_KODmn", &TLesniPlosnyPrvek::GetNPP_KODmn).stored(false);
    p.readOnly("NPR_KODmn", &TLesniPlosnyPrvek::GetNPR_KODmn).stored(false);
    // Plocha reads through GetPlocha and saves FPlocha. The subclass entries PSK_P, PSK_P_PIM,
    // BZL_P, JP_P, OST_P and OP_P all reuse GetPlocha as their getter, so they read the same value
    // as Plocha.
    p.prop("Plocha", &TLesniPlosnyPrvek::GetPlocha, &TLesniPlosnyPrvek::SetPlocha).raw(&TLesniPlosnyPrvek::FPlocha);
    p.readOnly("KRAJ", &TLesniPlosnyPrvek::GetKRAJ).stored(false);
    p.readOnly("NazevKatastru", &TLesniPlosnyPrvek::GetNazevKatastru).stored(false);
    p.readOnly("LES_URAD_Nazev", &TLesniPlosnyPrvek::GetLES_URAD_Nazev).stored(false);
    p.readOnly("LES_URAD_NazevBezCisla", &TLesniPlosnyPrvek::GetLES_URAD_NazevBezCisla).stored(false);
    p.readOnly("KU_NAZ", &TLesniPlosnyPrvek::GetKU_NAZ).stored(false);
    p.prop("LES_URAD", &TLesniPlosnyPrvek::GetLES_URAD, &TLesniPlosnyPrvek::SetLES_URAD).stored(false);
    // KU_KOD is the saved form, through FKU_KOD. KU_KOD_xml and KATUZE_KOD use a different
    // getter/setter pair and are not stored.
    p.prop("KU_KOD", &TLesniPlosnyPrvek::GetKU_KOD, &TLesniPlosnyPrvek::SetKU_KOD).raw(&TLesniPlosnyPrvek::FKU_KOD);
    p.prop("KU_KOD_xml", &TLesniPlosnyPrvek::GetKU_KOD_xml, &TLesniPlosnyPrvek::SetKU_KOD_xml).stored(false);
    // KATUZE_KOD is a second name with the same accessors as KU_KOD_xml. A write through either
    // name calls SetKU_KOD_xml, and a read through either calls GetKU_KOD_xml.
    p.prop("KATUZE_KOD", &TLesniPlosnyPrvek::GetKU_KOD_xml, &TLesniPlosnyPrvek::SetKU_KOD_xml).stored(false);
    p.prop("ORP", &TLesniPlosnyPrvek::GetORP, &TLesniPlosnyPrvek::SetORP).stored(false);
    p.prop("SCHU_KOD_XML", &TLesniPlosnyPrvek::GetSCHU_KOD_XML, &TLesniPlosnyPrvek::SetSCHU_KOD_XML).stored(false);
    p.prop("CISLO_TEL_XML", &TLesniPlosnyPrvek::GetCISLO_TEL_XML, &TLesniPlosnyPrvek::SetCISLO_TEL_XML).stored(false);
    p.prop("CISLO_TEL_Lom", &TLesniPlosnyPrvek::GetCISLO_TEL_Lom, &TLesniPlosnyPrvek::SetCISLO_TEL_Lom).stored(false);
    p.prop("EVL_KOD", &TLesniPlosnyPrvek::GetEVL_KOD, &TLesniPlosnyPrvek::SetEVL_KOD).stored(false);
    p.prop("EVL_KOD_XML", &TLesniPlosnyPrvek::GetEVL_KOD_XML, &TLesniPlosnyPrvek::SetEVL_KOD_XML).stored(false);
    p.prop("EVL_KODLom", &TLesniPlosnyPrvek::GetEVL_KODLom, &TLesniPlosnyPrvek::SetEVL_KODLom).stored(false);
    p.prop("NPP_KOD", &TLesniPlosnyPrvek::GetNPP_KOD, &TLesniPlosnyPrvek::SetNPP_KOD).stored(false);
    p.prop("NPP_KOD_XML", &TLesniPlosnyPrvek::GetNPP_KOD_XML, &TLesniPlosnyPrvek::SetNPP_KOD_XML).stored(false);
    p.prop("NPP_KODLom", &TLesniPlosnyPrvek::GetNPP_KODLom, &TLesniPlosnyPrvek::SetNPP_KODLom).stored(false);
    p.prop("NPR_KOD", &TLesniPlosnyPrvek::GetNPR_KOD, &TLesniPlosnyPrvek::SetNPR_KOD).stored(false);
    p.prop("NPR_KOD_XML", &TLesniPlosnyPrvek::GetNPR_KOD_XML, &TLesniPlosnyPrvek::SetNPR_KOD_XML).stored(false);
    p.prop("NPR_KODLom", &TLesniPlosnyPrvek::GetNPR_KODLom, &TLesniPlosnyPrvek::SetNPR_KODLom).stored(false);
    // OCHR_PRIR is writable but unsaved. The three OCHR_PRIR read-only entries after it come from
    // getters evaluated on each read.
    p.prop("OCHR_PRIR", &TLesniPlosnyPrvek::GetOCHR_PRIR, &TLesniPlosnyPrvek::SetOCHR_PRIR).stored(false);
    p.readOnly("OCHR_PRIR_vlorina", &TLesniPlosnyPrvek::GetOCHR_PRIR_vlorina).stored(false);
    p.readOnly("OCHR_PRIR_Nazvy", &TLesniPlosnyPrvek::GetOCHR_PRIR_Nazvy).stored(false);
    p.readOnly("OCHR_PRIR_pocet_RadkuProTisk", &TLesniPlosnyPrvek::GetOCHR_PRIR_pocet_RadkuProTisk).stored(false);
    p.readOnly("PR_Nazev_HEL", &TLesniPlosnyPrvek::GetPR_Nazev_HEL).stored(false);
    p.readOnly("PP_Nazev_HEL", &TLesniPlosnyPrvek::GetPP_Nazev_HEL).stored(false);
    p.readOnly("PO_Nazev_HEL", &TLesniPlosnyPrvek::GetPO_Nazev_HEL).stored(false);
    p.readOnly("NP_Z_KOD_HEL", &TLesniPlosnyPrvek::GetNP_Z_KOD_HEL).stored(false);
    p.readOnly("NP_Nazev_HEL", &TLesniPlosnyPrvek::GetNP_Nazev_HEL).stored(false);
    p.readOnly("CHKO_Z_KOD_HEL", &TLesniPlosnyPrvek::GetCHKO_Z_KOD_HEL).stored(false);
    p.readOnly("CHKO_Nazev_HEL", &TLesniPlosnyPrvek::GetCHKO_Nazev_HEL).stored(false);
    p.readOnly("SCHU_Nazev_HEL", &TLesniPlosnyPrvek::GetSCHU_Nazev_HEL).stored(false);
    p.readOnly("EVL_NazevMN_HEL", &TLesniPlosnyPrvek::GetEVL_NazevMN_HEL).stored(false);
    p.readOnly("NPP_NazevMN_HEL", &TLesniPlosnyPrvek::GetNPP_NazevMN_HEL).stored(false);
    p.readOnly("NPR_NazevMN_HEL", &TLesniPlosnyPrvek::GetNPR_NazevMN_HEL).stored(false);
    p.readOnly("ChybaVOchrPrir", &TLesniPlosnyPrvek::GetChybaVOchrPrir).stored(false);
    p.prop("SLT", &TLesniPlosnyPrvek::GetSLT, &TLesniPlosnyPrvek::SetSLT).raw(&TLesniPlosnyPrvek::FSLT);
    p.readOnly("PLT_XML", &TLesniPlosnyPrvek::GetPLT_XML).stored(false);
    p.readOnly("LVS_XML", &TLesniPlosnyPrvek::GetLVS_XML).stored(false);
    p.readOnly("KVAL_P_nazev", &TLesniPlosnyPrvek::GetKVAL_P_nazev).stored(false);
    p.readOnly("PLT_nazev", &TLesniPlosnyPrvek::GetPLT_nazev).stored(false);
    p.readOnly("PR_Nazev", &TLesniPlosnyPrvek::GetPR_Nazev).stored(false);
    p.readOnly("PP_Nazev", &TLesniPlosnyPrvek::GetPP_Nazev).stored(false);
    p.readOnly("PO_Nazev", &TLesniPlosnyPrvek::GetPO_Nazev).stored(false);
    p.readOnly("NP_Z_Nazev", &TLesniPlosnyPrvek::GetNP_Z_Nazev).stored(false);
    p.readOnly("NP_Nazev", &TLesniPlosnyPrvek::GetNP_Nazev).stored(false);
    p.readOnly("CHKO_Z_Nazev", &TLesniPlosnyPrvek::GetCHKO_Z_Nazev).stored(false);
    p.readOnly("CHKO_Nazev", &TLesniPlosnyPrvek::GetCHKO_Nazev).stored(false);
    p.readOnly("SCHU_Nazev", &TLesniPlosnyPrvek::GetSCHU_Nazev).stored(false);
    p.readOnly("LVS_Nazev", &TLesniPlosnyPrvek::GetLVS_Nazev).stored(false);
    // These four writeOnly entries only run their setters. With no getter and stored(false), they
    // leave nothing readable or saved under their own names.
    p.writeOnly("PridejCislo_TEL", &TLesniPlosnyPrvek::SetPridejCislo_TEL).stored(false);
    p.writeOnly("LES_URAD_Z_KU_KOD", &TLesniPlosnyPrvek::SetLES_URAD_Z_KU_KOD).stored(false);
    p.writeOnly("NactiORPzKU", &TLesniPlosnyPrvek::SetNactiORPzKU).stored(false);
    p.writeOnly("NactiORPzKU6", &TLesniPlosnyPrvek::SetNactiORPzKU6).stored(false);
}

NBX_PROPERTIES(TPorostniSkupina, p)
{
    // The member pointer Plocha0 serves as both getter and setter, so PSK_P0 is a plain alias. For
    // example, writing 2.5 through PSK_P0 makes Plocha0 read 2.5, with no setter in between.
    // stored(false) keeps the value saved only under Plocha0.
    p.prop("PSK_P0", &TLesniPlosnyPrvek::Plocha0, &TLesniPlosnyPrvek::Plocha0).stored(false);
    p.prop("PSK_V", &TLesniPlosnyPrvek::Vymera, &TLesniPlosnyPrvek::Vymera).stored(false);
    p.field("Proc_P0135", &TPorostniSkupina::Proc_P0135);
    p.field("ProcTO_P0135", &TPorostniSkupina::ProcTO_P0135);
    p.field("TO_P_P0135", &TPorostniSkupina::TO_P_P0135);
    p.field("PRIB_VZD", &TPorostniSkupina::PRIB_VZD);
    p.field("CIL_HS", &TPorostniSkupina::CIL_HS);
    p.field("Uzivatel", &TPorostniSkupina::Uzivatel);
    p.field("HOSP_ZP", &TPorostniSkupina::HOSP_ZP);
    p.field("SRAFA", &TPorostniSkupina::SRAFA);
    p.field("ZPUSOB_P0135", &TPorostniSkupina::ZPUSOB_P0135);
    p.field("TYP_POR", &TPorostniSkupina::TYP_POR);
    p.field("PocetCasti", &TPorostniSkupina::PocetCasti);
    p.field("PSK_Nactene", &TPorostniSkupina::PSK_Nactene);
    p.field("HOSP_TVAR", &TPorostniSkupina::HOSP_TVAR);
    p.field("TER_TYP", &TPorostniSkupina::TER_TYP);
    p.field("Terenni_skupina", &TPorostniSkupina::Terenni_skupina);
    p.field("PSK_TEXT", &TPorostniSkupina::PSK_TEXT);
    p.field("StareOzn", &TPorostniSkupina::StareOzn);
    p.field("Face", &TPorostniSkupina::Face);
    p.field("BotanLok", &TPorostniSkupina::BotanLok);
    p.field("ZoolLok", &TPorostniSkupina::ZoolLok);
    p.field("StupPrir", &TPorostniSkupina::StupPrir);
    p.field("TypManag", &TPorostniSkupina::TypManag);
    p.field("PLT_PSK", &TPorostniSkupina::PLT_PSK);
    p.field("TxtNepis", &TPorostniSkupina::TxtNepis);
    p.field("STP", &TPorostniSkupina::STP);
    p.field("DIL_PLO", &TPorostniSkupina::DIL_PLO);
    p.field("ST_PR", &TPorostniSkupina::ST_PR);
    p.field("SP_MNG", &TPorostniSkupina::SP_MNG);
    // PSK and DAN read their members directly, write through their setters, and are loaded through
    // raw() on the same members, which bypasses SetPSK and SetDAN.
    p.prop("PSK", &TPorostniSkupina::PSK, &TPorostniSkupina::SetPSK).raw(&TPorostniSkupina::PSK);
    p.prop("DAN", &TPorostniSkupina::DAN, &TPorostniSkupina::SetDAN).raw(&TPorostniSkupina::DAN);
    p.readOnly("PSKzEtazi3", &TPorostniSkupina::GetPSKzEtazi3).stored(false);
    p.readOnly("PSKzEtaziProKont1", &TPorostniSkupina::GetPSKzEtaziProKont1).stored(false);
    // PSK_P and PSK_P_PIM both read through GetPlocha, but they write through two different
    // setters, SetPSK_P and SetPSK_P_PIM. Writing the same number through each name can therefore
    // have different effects, even though reading them always agrees with Plocha.
    p.prop("PSK_P", &TLesniPlosnyPrvek::GetPlocha, &TPorostniSkupina::SetPSK_P).stored(false);
    p.prop("PSK_P_PIM", &TLesniPlosnyPrvek::GetPlocha, &TPorostniSkupina::SetPSK_P_PIM).stored(false);
    p.prop("PSK_P_XML", &TPorostniSkupina::GetPSK_P_XML, &TPorostniSkupina::SetPSK_P_XML).stored(false);
    p.prop("PSK_P0_XML", &TPorostniSkupina::GetPSK_P0_XML, &TPorostniSkupina::SetPSK_P0_XML).stored(false);
    p.prop("PSK_V_XML", &TPorostniSkupina::GetPSK_V_XML, &TPorostniSkupina::SetPSK_V_XML).stored(false);
    p.readOnly("CeleOznaceni", &TPorostniSkupina::GetCeleOznaceni).stored(false);
    p.readOnly("CeleOznaceniKratce", &TPorostniSkupina::GetCeleOznaceniKratce).stored(false);
    p.readOnly("PSK_PzEtaz_PP", &TPorostniSkupina::GetPSK_PzEtaz_PP).stored(false);
    // PSK_XML reads through GetPSK_XML but writes through SetPSK, the same setter as PSK. A write
    // through PSK_XML is thus handled like an edit of PSK, while its reading side may differ from
    // the raw PSK member.
    p.prop("PSK_XML", &TPorostniSkupina::GetPSK_XML, &TPorostniSkupina::SetPSK).stored(false);
    p.readOnly("Ozn", &TPorostniSkupina::GetOzn).stored(false);
    p.readOnly("PocetRadkuProPlanPece", &TPorostniSkupina::GetPocetRadkuProPlanPece).stored(false);
    p.prop("PocetCastiSlovne", &TPorostniSkupina::GetPocetCastiSlovne, &TPorostniSkupina::SetPocetCastiSlovne).stored(false);
    p.redeclare("SLT", &TPorostniSkupina::GetSLT, &TPorostniSkupina::SetSLT).raw(&TLesniPlosnyPrvek::FSLT);
    p.readOnly("STAN_RADA", &TPorostniSkupina::GetSTAN_RADA).stored(false);
    p.readOnly("TER_TYP_Nazev", &TPorostniSkupina::GetTER_TYP_Nazev).stored(false);
    p.readOnly("HOSP_ZP_Nazev", &TPorostniSkupina::GetHOSP_ZP_Nazev).stored(false);
    p.readOnly("DAN_Nazev", &TPorostniSkupina::GetDAN_Nazev).stored(false);
    p.readOnly("POT_VLAST_Nazev", &TPorostniSkupina::GetPOT_VLAST_Nazev).stored(false);
    p.readOnly("TypManag_Nazev", &TPorostniSkupina::GetTypManag_Nazev).stored(false);
    p.readOnly("MAJ_KOD", &TPorostniSkupina::GetMAJ_KOD).stored(false);
    p.readOnly("MAJ_DRUH", &TPorostniSkupina::GetMAJ_DRUH).stored(false);
    p.readOnly("JePritomenNMD_DTO", &TPorostniSkupina::GetJePritomenNMD_DTO).stored(false);
    p.readOnly("NMD_Text", &TPorostniSkupina::GetNMD_Text).stored(false);
    p.readOnly("DTO_Text", &TPorostniSkupina::GetDTO_Text).stored(false);
    p.readOnly("Poznamka_Text", &TPorostniSkupina::GetPoznamka_Text).stored(false);
    p.readOnly("CelZakmZEtazi", &TPorostniSkupina::GetCelZakmZEtazi).stored(false);
    // The Skup entries and Pl_Zasahu_P0135 take writes through their own setters. With
    // stored(false), only the values their setters leave in stored members outlive a save.
    p.prop("Skup_TO_P", &TPorostniSkupina::GetSkup_TO_P, &TPorostniSkupina::SetSkup_TO_P).stored(false);
    p.prop("Skup_TV_P", &TPorostniSkupina::GetSkup_TV_P, &TPorostniSkupina::SetSkup_TV_P).stored(false);
    p.prop("Skup_PRO_P", &TPorostniSkupina::GetSkup_PRO_P, &TPorostniSkupina::SetSkup_PRO_P).stored(false);
    p.prop("Skup_TV_PRO_P", &TPorostniSkupina::GetSkup_TV_PRO_P, &TPorostniSkupina::SetSkup_TV_PRO_P).stored(false);
    p.prop("Skup_PomRek_DomVyst", &TPorostniSkupina::GetSkup_PomRek_DomVyst, &TPorostniSkupina::SetSkup_PomRek_DomVyst).stored(false);
    p.prop("Pl_Zasahu_P0135", &TPorostniSkupina::GetPl_Zasahu_P0135, &TPorostniSkupina::SetPl_Zasahu_P0135).stored(false);
    // PRIDPOZN, PSK_KVAL_Vypocet and PSK_KVAL_BezVypoctu only run their setters. Nothing is
    // returned or saved under these names.
    p.writeOnly("PRIDPOZN", &TPorostniSkupina::SetPRIDPOZN).stored(false);
    p.writeOnly("PSK_KVAL_Vypocet", &TPorostniSkupina::SetPSK_KVAL_Vypocet).stored(false);
    p.writeOnly("PSK_KVAL_BezVypoctu", &TPorostniSkupina::SetPSK_KVAL_BezVypoctu).stored(false);
}

// TLesniPlosnyNeporostniPrvek saves only VYUZITI and INV_CIS. Its MAJ entries are getter-only and
// unsaved.
NBX_PROPERTIES(TLesniPlosnyNeporostniPrvek, p)
{
    p.field("VYUZITI", &TLesniPlosnyNeporostniPrvek::VYUZITI);
    p.field("INV_CIS", &TLesniPlosnyNeporostniPrvek::INV_CIS);
    p.readOnly("MAJ_NAZ", &TLesniPlosnyNeporostniPrvek::GetMAJ_NAZ).stored(false);
    p.readOnly("MAJ_KOD", &TLesniPlosnyNeporostniPrvek::GetMAJ_KOD).stored(false);
    p.readOnly("MAJ_DRUH", &TLesniPlosnyNeporostniPrvek::GetMAJ_DRUH).stored(false);
}

NBX_PROPERTIES(TBezlesi, p)
{
    // BZL_P0 and BZL_V alias Plocha0 and Vymera through member pointers in both slots, so reads
    // and writes hit those fields directly. The values are saved only under the base names.
    p.prop("BZL_P0", &TLesniPlosnyPrvek::Plocha0, &TLesniPlosnyPrvek::Plocha0).stored(false);
    p.prop("BZL_V", &TLesniPlosnyPrvek::Vymera, &TLesniPlosnyPrvek::Vymera).stored(false);
    p.field("KVAL_P_BZL", &TBezlesi::KVAL_P_BZL);
    p.field("POT_VLAST_BZL", &TBezlesi::POT_VLAST_BZL);
    p.field("KAT_PAR_KOD_BZL", &TBezlesi::KAT_PAR_KOD_BZL);
    p.field("LVS_BZL", &TBezlesi::LVS_BZL);
    p.field("BZL_VYUZ", &TBezlesi::BZL_VYUZ);
    p.field("BZL_MNG_REZIM", &TBezlesi::BZL_MNG_REZIM);
    p.field("BZL_DRUH", &TBezlesi::BZL_DRUH);
    p.field("SKUPPARC_BZL", &TBezlesi::SKUPPARC_BZL);
    p.field("INV_CIS_BZL", &TBezlesi::INV_CIS_BZL);
    p.field("LT_BZL", &TBezlesi::LT_BZL);
    p.field("PLT_BZL", &TBezlesi::PLT_BZL);
    p.field("MAJ_KODtransfBZL", &TBezlesi::MAJ_KODtransfBZL);
    // BZL and BZL_VYUZ1 read their members directly and write through setters. Loading fills both
    // members through raw() without running SetBZL or SetBZL_VYUZ1.
    p.prop("BZL", &TBezlesi::BZL, &TBezlesi::SetBZL).raw(&TBezlesi::BZL);
    p.prop("BZL_VYUZ1", &TBezlesi::BZL_VYUZ1, &TBezlesi::SetBZL_VYUZ1).raw(&TBezlesi::BZL_VYUZ1);
    p.prop("BZL_P_XML", &TBezlesi::GetBZL_P_XML, &TBezlesi::SetBZL_P_XML).stored(false);
    p.prop("BZL_P0_XML", &TBezlesi::GetBZL_P0_XML, &TBezlesi::SetBZL_P0_XML).stored(false);
    // BZL_P uses exactly the Plocha accessors, so writing it runs SetPlocha just as writing Plocha
    // does.
    p.prop("BZL_P", &TLesniPlosnyPrvek::GetPlocha, &TLesniPlosnyPrvek::SetPlocha).stored(false);
    p.prop("BZL_V_XML", &TBezlesi::GetBZL_V_XML, &TBezlesi::SetBZL_V_XML).stored(false);
    p.readOnly("CeleOznaceni", &TBezlesi::GetCeleOznaceni).stored(false);
    p.readOnly("CeleOznaceniKratce", &TBezlesi::GetCeleOznaceniKratce).stored(false);
    p.readOnly("NazevKatastru_BZL", &TBezlesi::GetNazevKatastru_BZL).stored(false);
    p.readOnly("KU_NAZ_BZL", &TBezlesi::GetKU_NAZ_BZL).stored(false);
    p.readOnly("LES_URAD_BZL_nazev", &TBezlesi::GetLES_URAD_BZL_nazev).stored(false);
    // The _st entries take writes through their own setters and are not saved.
    p.prop("BZL_P_st", &TBezlesi::GetBZL_P_st, &TBezlesi::SetBZL_P_st).stored(false);
    p.prop("BZL_V_st", &TBezlesi::GetBZL_V_st, &TBezlesi::SetBZL_V_st).stored(false);
    p.readOnly("Ozn", &TBezlesi::GetOzn).stored(false);
    p.prop("KU_KOD_BZL", &TBezlesi::GetKU_KOD_BZL, &TBezlesi::SetKU_KOD_BZL).stored(false);
    // LES_URAD_BZL shares GetLES_URAD and SetLES_URAD with the base entry, so it is the same value
    // under another name.
    p.prop("LES_URAD_BZL", &TLesniPlosnyPrvek::GetLES_URAD, &TLesniPlosnyPrvek::SetLES_URAD).stored(false);
    p.prop("CISLO_TEL_BZL", &TBezlesi::GetCISLO_TEL_BZL, &TBezlesi::SetCISLO_TEL_BZL).stored(false);
    p.prop("OCHR_PRIR_BZL", &TBezlesi::GetOCHR_PRIR_BZL, &TBezlesi::SetOCHR_PRIR_BZL).stored(false);
    // SLT_BZL and SLT_XML have TBezlesi's own accessors and are unsaved. The SLT published for
    // TLesniPlosnyPrvek keeps FSLT as the stored member.
    p.prop("SLT_BZL", &TBezlesi::GetSLT_BZL, &TBezlesi::SetSLT_BZL).stored(false);
    p.prop("SLT_XML", &TBezlesi::GetSLT_XML, &TBezlesi::SetSLT_XML).stored(false);
    p.readOnly("BZL_DRUH_nazev", &TBezlesi::GetBZL_DRUH_nazev).stored(false);
    p.readOnly("BZL_DRUHVPoradku", &TBezlesi::GetBZL_DRUHVPoradku).stored(false);
    p.readOnly("KVAL_P_BZL_nazev", &TBezlesi::GetKVAL_P_BZL_nazev).stored(false);
    // BZL_KVAL_Vypocet only runs its setter. Nothing can be read back or saved under this name.
    p.writeOnly("BZL_KVAL_Vypocet", &TBezlesi::SetBZL_KVAL_Vypocet).stored(false);
}

// TJinyPozemek mirrors TBezlesi: Plocha0 and Vymera aliases, direct fields, JP stored through
// raw(), and unsaved getter/setter views.
NBX_PROPERTIES(TJinyPozemek, p)
{
    // JP_P0 and JP_V pass straight through to Plocha0 and Vymera, and like the other aliases they
    // are not saved a second time.
    p.prop("JP_P0", &TLesniPlosnyPrvek::Plocha0, &TLesniPlosnyPrvek::Plocha0).stored(false);
    p.prop("JP_V", &TLesniPlosnyPrvek::Vymera, &TLesniPlosnyPrvek::Vymera).stored(false);
    p.field("KVAL_P_JP", &TJinyPozemek::KVAL_P_JP);
    p.field("POT_VLAST_JP", &TJinyPozemek::POT_VLAST_JP);
    p.field("KAT_PAR_KOD_JP", &TJinyPozemek::KAT_PAR_KOD_JP);
    p.field("LVS_JP", &TJinyPozemek::LVS_JP);
    p.field("JP_PUPFL", &TJinyPozemek::JP_PUPFL);
    p.field("JP_VYUZ", &TJinyPozemek::JP_VYUZ);
    p.field("JP_MNG_REZIM", &TJinyPozemek::JP_MNG_REZIM);
    p.field("JP_DRUH", &TJinyPozemek::JP_DRUH);
    p.field("DRUH_POZ", &TJinyPozemek::DRUH_POZ);
    p.field("DRUH_POZ_JP", &TJinyPozemek::DRUH_POZ_JP);
    p.field("SKUPPARC_JP", &TJinyPozemek::SKUPPARC_JP);
    p.field("INV_CIS_JP", &TJinyPozemek::INV_CIS_JP);
    p.field("MAJ_KODtransfJP", &TJinyPozemek::MAJ_KODtransfJP);
    // JP reads the member directly and writes through SetJP. Loading fills the member through
    // raw() without calling SetJP.
    p.prop("JP", &TJinyPozemek::JP, &TJinyPozemek::SetJP).raw(&TJinyPozemek::JP);
    p.prop("JP_P_XML", &TJinyPozemek::GetJP_P_XML, &TJinyPozemek::SetJP_P_XML).stored(false);
    p.prop("JP_P0_XML", &TJinyPozemek::GetJP_P0_XML, &TJinyPozemek::SetJP_P0_XML).stored(false);
    // JP_P reads through GetPlocha and writes through SetPlocha, so it behaves exactly like Plocha
    // but is not saved under this name.
    p.prop("JP_P", &TLesniPlosnyPrvek::GetPlocha, &TLesniPlosnyPrvek::SetPlocha).stored(false);
    p.prop("JP_V_XML", &TJinyPozemek::GetJP_V_XML, &TJinyPozemek::SetJP_V_XML).stored(false);
    p.readOnly("CeleOznaceni", &TJinyPozemek::GetCeleOznaceni).stored(false);
    p.readOnly("CeleOznaceniKratce", &TJinyPozemek::GetCeleOznaceniKratce).stored(false);
    p.readOnly("MAJ_NAZ_JP", &TJinyPozemek::GetMAJ_NAZ_JP).stored(false);
    p.readOnly("KU_NAZ_JP", &TJinyPozemek::GetKU_NAZ_JP).stored(false);
    p.readOnly("NazevKatastru_JP", &TJinyPozemek::GetNazevKatastru_JP).stored(false);
    p.readOnly("LES_URAD_JP_nazev", &TJinyPozemek::GetLES_URAD_JP_nazev).stored(false);
    p.prop("JP_P_st", &TJinyPozemek::GetJP_P_st, &TJinyPozemek::SetJP_P_st).stored(false);
    p.prop("JP_V_st", &TJinyPozemek::GetJP_V_st, &TJinyPozemek::SetJP_V_st).stored(false);
    p.readOnly("MAJ_KOD_JP", &TJinyPozemek::GetMAJ_KOD_JP).stored(false);
    p.readOnly("MAJ_DRUH_JP", &TJinyPozemek::GetMAJ_DRUH_JP).stored(false);
    // LES_URAD_JP is another name for the base LES_URAD accessors.
    p.prop("LES_URAD_JP", &TLesniPlosnyPrvek::GetLES_URAD, &TLesniPlosnyPrvek::SetLES_URAD).stored(false);
    p.prop("KU_KOD_JP", &TJinyPozemek::GetKU_KOD_JP, &TJinyPozemek::SetKU_KOD_JP).stored(false);
    p.readOnly("Ozn", &TJinyPozemek::GetOzn).stored(false);
    p.prop("CISLO_TEL_JP", &TJinyPozemek::GetCISLO_TEL_JP, &TJinyPozemek::SetCISLO_TEL_JP).stored(false);
    p.prop("OCHR_PRIR_JP", &TJinyPozemek::GetOCHR_PRIR_JP, &TJinyPozemek::SetOCHR_PRIR_JP).stored(false);
    p.prop("SLT_XML", &TJinyPozemek::GetSLT_XML, &TJinyPozemek::SetSLT_XML).stored(false);
    p.readOnly("JP_DRUH_nazev", &TJinyPozemek::GetJP_DRUH_nazev).stored(false);
    p.readOnly("JP_DRUHVPoradku", &TJinyPozemek::GetJP_DRUHVPoradku).stored(false);
    p.readOnly("KVAL_P_JP_nazev", &TJinyPozemek::GetKVAL_P_JP_nazev).stored(false);
    p.readOnly("DRUH_POZ_JP_nazev", &TJinyPozemek::GetDRUH_POZ_JP_nazev).stored(false);
    p.writeOnly("JP_KVAL_Vypocet", &TJinyPozemek::SetJP_KVAL_Vypocet).stored(false);
}

// TOstatni publishes two names for each of P0, V and P, and two for its code: OST and OP. Among
// all of these, only OST is saved, through raw(). The P0, V and P values are stored once, under
// the base names.
NBX_PROPERTIES(TOstatni, p)
{
    p.prop("OST_P0", &TLesniPlosnyPrvek::Plocha0, &TLesniPlosnyPrvek::Plocha0).stored(false);
    p.prop("OST_V", &TLesniPlosnyPrvek::Vymera, &TLesniPlosnyPrvek::Vymera).stored(false);
    // With OST_V and OP_V, the member Vymera can be reached under three names in this class, and
    // Plocha0 likewise through OST_P0 and OP_P0. All of these point at the same members.
    p.prop("OP_V", &TLesniPlosnyPrvek::Vymera, &TLesniPlosnyPrvek::Vymera).stored(false);
    p.prop("OP_P0", &TLesniPlosnyPrvek::Plocha0, &TLesniPlosnyPrvek::Plocha0).stored(false);
    p.field("KVAL_P_OST", &TOstatni::KVAL_P_OST);
    p.field("POT_VLAST_OST", &TOstatni::POT_VLAST_OST);
    p.field("KAT_PAR_KOD_OST", &TOstatni::KAT_PAR_KOD_OST);
    p.field("OST_VYUZ", &TOstatni::OST_VYUZ);
    p.field("OP_VYUZ", &TOstatni::OP_VYUZ);
    p.field("OP_DRUH", &TOstatni::OP_DRUH);
    p.field("DRUH_POZ", &TOstatni::DRUH_POZ);
    p.field("DRUH_POZ_OST", &TOstatni::DRUH_POZ_OST);
    p.field("SKUPPARC_OST", &TOstatni::SKUPPARC_OST);
    p.field("INV_CIS_OST", &TOstatni::INV_CIS_OST);
    // OST reads the member directly and writes through SetOST. raw() lets loading fill the member
    // without running SetOST.
    p.prop("OST", &TOstatni::OST, &TOstatni::SetOST).raw(&TOstatni::OST);
    // OP uses the same getter and setter as OST but is not stored, so a saved model carries the
    // value only once, under OST.
    p.prop("OP", &TOstatni::OST, &TOstatni::SetOST).stored(false);
    p.prop("OST_P_XML", &TOstatni::GetOST_P_XML, &TOstatni::SetOST_P_XML).stored(false);
    p.prop("OST_P0_XML", &TOstatni::GetOST_P0_XML, &TOstatni::SetOST_P0_XML).stored(false);
    p.prop("OST_P", &TLesniPlosnyPrvek::GetPlocha, &TLesniPlosnyPrvek::SetPlocha).stored(false);
    p.prop("OST_V_XML", &TOstatni::GetOST_V_XML, &TOstatni::SetOST_V_XML).stored(false);
    // The OP _XML entries have accessors separate from the OST _XML entries, so reading or writing
    // through one set does not run the other set's methods.
    p.prop("OP_P_XML", &TOstatni::GetOP_P_XML, &TOstatni::SetOP_P_XML).stored(false);
    p.prop("OP_P0_XML", &TOstatni::GetOP_P0_XML, &TOstatni::SetOP_P0_XML).stored(false);
    p.prop("OP_V_XML", &TOstatni::GetOP_V_XML, &TOstatni::SetOP_V_XML).stored(false);
    // OP_P, like OST_P, is the Plocha getter and setter under another name.
    p.prop("OP_P", &TLesniPlosnyPrvek::GetPlocha, &TLesniPlosnyPrvek::SetPlocha).stored(false);
    p.readOnly("CeleOznaceni", &TOstatni::GetCeleOznaceni).stored(false);
    p.readOnly("CeleOznaceniKratce", &TOstatni::GetCeleOznaceniKratce).stored(false);
    p.readOnly("MAJ_NAZ_OST", &TOstatni::GetMAJ_NAZ_OST).stored(false);
    p.prop("OST_P_st", &TOstatni::GetOST_P_st, &TOstatni::SetOST_P_st).stored(false);
    p.prop("OST_V_st", &TOstatni::GetOST_V_st, &TOstatni::SetOST_V_st).stored(false);
    p.readOnly("MAJ_KOD_OST", &TOstatni::GetMAJ_KOD_OST).stored(false);
    p.readOnly("MAJ_DRUH_OST", &TOstatni::GetMAJ_DRUH_OST).stored(false);
    p.prop("LES_URAD_OST", &TLesniPlosnyPrvek::GetLES_URAD, &TLesniPlosnyPrvek::SetLES_URAD).stored(false);
    p.prop("KU_KOD_OST", &TOstatni::GetKU_KOD_OST, &TOstatni::SetKU_KOD_OST).stored(false);
    p.readOnly("Ozn", &TOstatni::GetOzn).stored(false);
    p.prop("CISLO_TEL_OST", &TOstatni::GetCISLO_TEL_OST, &TOstatni::SetCISLO_TEL_OST).stored(false);
    p.prop("OCHR_PRIR_OST", &TOstatni::GetOCHR_PRIR_OST, &TOstatni::SetOCHR_PRIR_OST).stored(false);
    p.readOnly("OP_DRUH_nazev", &TOstatni::GetOP_DRUH_nazev).stored(false);
    p.readOnly("OP_DRUHVPoradku", &TOstatni::GetOP_DRUHVPoradku).stored(false);
    p.writeOnly("OST_KVAL_Vypocet", &TOstatni::SetOST_KVAL_Vypocet).stored(false);
}

// TEtaz saves its direct fields, the read-only MZD, and eleven setter-backed values bound through
// raw(): ETAZ, EtVedle, ZAL_DRUH, ZAL_P_PIM, M_TEZ_PROC, ODVOZ_TEZ, TO_NAL, TO_DUVOD, TO_ZPUSOB
// and others listed below. Every other entry is computed on read or accepted through a setter
// without being saved.
NBX_PROPERTIES(TEtaz, p)
{
    p.field("ETAZ_PSMenit", &TEtaz::ETAZ_PSMenit);
    p.field("PRO_PMenit", &TEtaz::PRO_PMenit);
    p.field("TV_PMenit", &TEtaz::TV_PMenit);
    p.field("TO_PMenit", &TEtaz::TO_PMenit);
    p.field("PlochaZalesneniMenit", &TEtaz::PlochaZalesneniMenit);
    p.field("ETAZ_PP", &TEtaz::ETAZ_PP);
    p.field("ETAZ_PS", &TEtaz::ETAZ_PS);
    p.field("PRO_P", &TEtaz::PRO_P);
    p.field("TV_P", &TEtaz::TV_P);
    p.field("TO_P", &TEtaz::TO_P);
    p.field("TBH_P", &TEtaz::TBH_P);
    // The member TBH_P fills both slots, so TBH_P_PIM is a plain alias of the field above. With
    // stored(false), it is saved only as TBH_P.
    p.prop("TBH_P_PIM", &TEtaz::TBH_P, &TEtaz::TBH_P).stored(false);
    p.field("TVYB_P", &TEtaz::TVYB_P);
    p.field("Podil_TO_P", &TEtaz::Podil_TO_P);
    // MZD has no setter for property writers, yet raw() binds the member, so loads and copies
    // still write it. It is the one readOnly entry in this file that lacks stored(false).
    p.readOnly("MZD", &TEtaz::MZD).raw(&TEtaz::MZD);
    p.field("HS", &TEtaz::HS);
    p.field("PODIL_ET", &TEtaz::PODIL_ET);
    p.field("OBMYTI", &TEtaz::OBMYTI);
    p.field("OBN_DOBA", &TEtaz::OBN_DOBA);
    p.field("POC_OBNOVY", &TEtaz::POC_OBNOVY);
    p.field("VEK", &TEtaz::VEK);
    p.field("ZAKM", &TEtaz::ZAKM);
    p.field("M_Z_ZASOBY", &TEtaz::M_Z_ZASOBY);
    p.field("KVAL_HS", &TEtaz::KVAL_HS);
    p.field("Rok_zjisteni_zasoby", &TEtaz::Rok_zjisteni_zasoby);
    p.field("PRO_POC", &TEtaz::PRO_POC);
    p.field("TV_POC", &TEtaz::TV_POC);
    p.field("ProcentoTBH", &TEtaz::ProcentoTBH);
    p.field("Zap", &TEtaz::Zap);
    p.field("ZP_TEZ_ST", &TEtaz::ZP_TEZ_ST);
    p.field("TER_TYP_ST", &TEtaz::TER_TYP_ST);
    p.field("NALEH_ST", &TEtaz::NALEH_ST);
    p.field("ETAZ_nactene", &TEtaz::ETAZ_nactene);
    p.field("HOSP_TV", &TEtaz::HOSP_TV);
    p.field("PRO_NAL", &TEtaz::PRO_NAL);
    p.field("TV_NAL", &TEtaz::TV_NAL);
    p.field("TL_TR", &TEtaz::TL_TR);
    p.field("EKOL_HOD", &TEtaz::EKOL_HOD);
    p.field("STR_VRS", &TEtaz::STR_VRS);
    p.field("STROMOVA_VRSTVA", &TEtaz::STROMOVA_VRSTVA);
    p.field("TVYB_NAL", &TEtaz::TVYB_NAL);
    p.field("ChybaHSDleRur", &TEtaz::ChybaHSDleRur);
    // ETAZ and EtVedle read their members directly and write through setters. Loading uses raw()
    // on the same members, so SetETAZ and SetEtVedle are skipped.
    p.prop("ETAZ", &TEtaz::ETAZ, &TEtaz::SetETAZ).raw(&TEtaz::ETAZ);
    p.prop("EtVedle", &TEtaz::EtVedle, &TEtaz::SetEtVedle).raw(&TEtaz::EtVedle);
    // TV_P_PIM and TO_P_PIM read the stored fields TV_P and TO_P directly, but writes through
    // these names go to SetTV_P_PIM and SetTO_P_PIM rather than straight to the fields.
    p.prop("TV_P_PIM", &TEtaz::TV_P, &TEtaz::SetTV_P_PIM).stored(false);
    p.prop("TO_P_PIM", &TEtaz::TO_P, &TEtaz::SetTO_P_PIM).stored(false);
    p.readOnly("PROC_HS", &TEtaz::GetPROC_HS).stored(false);
    p.readOnly("ProcentoTODleObmObn", &TEtaz::GetPROC_HS).stored(false);
    p.readOnly("CeleOznaceni", &TEtaz::GetCeleOznaceni).stored(false);
    p.readOnly("ZastoupeniDrevin", &TEtaz::GetZastoupeniDrevin).stored(false);
    p.readOnly("ZastoupeniDrevinZal", &TEtaz::GetZastoupeniDrevinZal).stored(false);
    p.readOnly("EtazZAS_CELzeZASTaZAKM", &TEtaz::GetEtazZAS_CELzeZASTaZAKM).stored(false);
    p.readOnly("Etaz_POCET_KMENU", &TEtaz::GetEtaz_POCET_KMENU).stored(false);
    p.readOnly("Etaz_VYCETNI_ZAKLADNA", &TEtaz::GetEtaz_VYCETNI_ZAKLADNA).stored(false);
    p.readOnly("Etaz_TVyb", &TEtaz::GetEtaz_TVyb).stored(false);
    p.readOnly("Etaz_TL8_16", &TEtaz::GetEtaz_TL8_16).stored(false);
    p.readOnly("Etaz_TL16_24", &TEtaz::GetEtaz_TL16_24).stored(false);
    p.readOnly("Etaz_TL24_36", &TEtaz::GetEtaz_TL24_36).stored(false);
    p.readOnly("Etaz_TL36_52", &TEtaz::GetEtaz_TL36_52).stored(false);
    p.readOnly("Etaz_TL52_72", &TEtaz::GetEtaz_TL52_72).stored(false);
    p.readOnly("Etaz_TL72_plus", &TEtaz::GetEtaz_TL72_plus).stored(false);
    p.readOnly("Etaz_ZAS_CELK", &TEtaz::GetEtaz_ZAS_CELK).stored(false);
    p.readOnly("Etaz_ZAS_HA", &TEtaz::GetEtaz_ZAS_HA).stored(false);
    // The two Rozpocit entries take writes through their setters but are unsaved, unlike the
    // getter-only Etaz_ZAS_CELK and Etaz_ZAS_HA just above them, which have no setter at all.
    p.prop("Etaz_ZAS_CELKRozpocit", &TEtaz::GetEtaz_ZAS_CELKRozpocit, &TEtaz::SetEtaz_ZAS_CELKRozpocit).stored(false);
    p.prop("Etaz_ZAS_HARozpocit", &TEtaz::GetEtaz_ZAS_HARozpocit, &TEtaz::SetEtaz_ZAS_HARozpocit).stored(false);
    p.readOnly("Etaz_OBJ_SOUS", &TEtaz::GetEtaz_OBJ_SOUS).stored(false);
    p.readOnly("EtazN_ObjemHaTV", &TEtaz::GetEtazN_ObjemHaTV).stored(false);
    p.readOnly("Etaz_TV", &TEtaz::GetEtaz_TV).stored(false);
    p.readOnly("Etaz_TO", &TEtaz::GetEtaz_TO).stored(false);
    p.readOnly("RedukovanaPlochaT0", &TEtaz::GetRedukovanaPlochaT0).stored(false);
    p.readOnly("RedukovanaPlochaEtDleZasoby", &TEtaz::GetRedukovanaPlochaEtDleZasoby).stored(false);
    p.readOnly("PocitaneZakmeneniFlo", &TEtaz::GetPocitaneZakmeneniFlo).stored(false);
    p.readOnly("PocitaneZakmeneniInt", &TEtaz::GetPocitaneZakmeneniInt).stored(false);
    p.readOnly("VekovyStupen", &TEtaz::GetVekovyStupen).stored(false);
    p.readOnly("NejmensiTabulkovaZasoba", &TEtaz::GetNejmensiTabulkovaZasoba).stored(false);
    p.readOnly("DruhVykonu", &TEtaz::GetDruhVykonu).stored(false);
    p.readOnly("MZDDleHS", &TEtaz::GetMZDDleHS).stored(false);
    p.readOnly("MZDzeZales", &TEtaz::GetMZDzeZales).stored(false);
    p.readOnly("HS_nazev", &TEtaz::GetHS_nazev).stored(false);
    p.readOnly("HS_JdeDoSestavDTO", &TEtaz::GetHS_JdeDoSestavDTO).stored(false);
    p.readOnly("VsechnyMZDr", &TEtaz::GetVsechnyMZDr).stored(false);
    // Each _XML entry here has its own getter and setter and stored(false). The underlying values
    // are saved only through the fields or raw() entries of the matching names.
    p.prop("ETAZ_XML", &TEtaz::GetETAZ_XML, &TEtaz::SetETAZ_XML).stored(false);
    p.prop("ETAZ_PP_XML", &TEtaz::GetETAZ_PP_XML, &TEtaz::SetETAZ_PP_XML).stored(false);
    p.prop("ETAZ_PS_XML", &TEtaz::GetETAZ_PS_XML, &TEtaz::SetETAZ_PS_XML).stored(false);
    p.prop("ZAKM_XML", &TEtaz::GetZAKM_XML, &TEtaz::SetZAKM_XML).stored(false);
    p.prop("PRO_P_XML", &TEtaz::GetPRO_P_XML, &TEtaz::SetPRO_P_XML).stored(false);
    p.prop("TV_P_XML", &TEtaz::GetTV_P_XML, &TEtaz::SetTV_P_XML).stored(false);
    p.prop("TO_P_XML", &TEtaz::GetTO_P_XML, &TEtaz::SetTO_P_XML).stored(false);
    p.prop("TVYB_P_XML", &TEtaz::GetTVYB_P_XML, &TEtaz::SetTVYB_P_XML).stored(false);
    // ZAL_DRUH saves FZAL_DRUH through raw(), while ZAL_P on the next line has no stored member.
    p.prop("ZAL_DRUH", &TEtaz::GetZAL_DRUH, &TEtaz::SetZAL_DRUH).raw(&TEtaz::FZAL_DRUH);
    p.prop("ZAL_P", &TEtaz::GetZAL_P, &TEtaz::SetZAL_P).stored(false);
    p.readOnly("ZAL_DRUH_ETAZ", &TEtaz::GetZAL_DRUH_ETAZ).stored(false);
    p.readOnly("ZAL_P_ETAZ", &TEtaz::GetZAL_P_ETAZ).stored(false);
    // ZAL_P_PIM is stored through raw() on FZAL_P_PIM, so in this class it is the PIM form of
    // ZAL_P, not ZAL_P itself, that reaches the model file.
    p.prop("ZAL_P_PIM", &TEtaz::GetZAL_P_PIM, &TEtaz::SetZAL_P_PIM).raw(&TEtaz::FZAL_P_PIM);
    p.readOnly("CIL_HSzHS", &TEtaz::GetCIL_HSzHS).stored(false);
    p.readOnly("CIL_HSzHS_TVL", &TEtaz::GetCIL_HSzHS_TVL).stored(false);
    p.readOnly("PopisBonVekZakmZast", &TEtaz::GetPopisBonVekZakmZast).stored(false);
    p.readOnly("PopisZast", &TEtaz::GetPopisZast).stored(false);
    p.readOnly("IEtaze", &TEtaz::GetIEtaze).stored(false);
    p.readOnly("DrevinaSMaxZast", &TEtaz::GetDrevinaSMaxZast).stored(false);
    p.readOnly("PocetRadkuDrevVcetnePoskozeni", &TEtaz::GetPocetRadkuDrevVcetnePoskozeni).stored(false);
    p.readOnly("PocetPoskozeniVEtazi", &TEtaz::GetPocetPoskozeniVEtazi).stored(false);
    p.readOnly("ETAZzkrPopis", &TEtaz::GetETAZzkrPopis).stored(false);
    p.readOnly("HOSP_TV_nazev", &TEtaz::GetHOSP_TV_nazev).stored(false);
    p.readOnly("M_Z_ZASOBY_nazev", &TEtaz::GetM_Z_ZASOBY_nazev).stored(false);
    p.prop("PRO_NAL_XML", &TEtaz::GetPRO_NAL_XML, &TEtaz::SetPRO_NAL_XML).stored(false);
    p.readOnly("PRO_NAL_HOSP", &TEtaz::GetPRO_NAL_HOSP).stored(false);
    p.readOnly("PRO_NAL_nazev", &TEtaz::GetPRO_NAL_nazev).stored(false);
    p.prop("TV_NAL_XML", &TEtaz::GetTV_NAL_XML, &TEtaz::SetTV_NAL_XML).stored(false);
    p.readOnly("TV_NAL_nazev", &TEtaz::GetTV_NAL_nazev).stored(false);
    p.readOnly("TV_NAL_HOSP", &TEtaz::GetTV_NAL_HOSP).stored(false);
    p.prop("TO_NAL_XML", &TEtaz::GetTO_NAL_XML, &TEtaz::SetTO_NAL_XML).stored(false);
    p.readOnly("TO_NAL_nazev", &TEtaz::GetTO_NAL_nazev).stored(false);
    p.readOnly("TO_NAL_HOSP", &TEtaz::GetTO_NAL_HOSP).stored(false);
    p.readOnly("TO_DUVOD_nazev", &TEtaz::GetTO_DUVOD_nazev).stored(false);
    p.readOnly("TO_ZPUSOB_nazev", &TEtaz::GetTO_ZPUSOB_nazev).stored(false);
    p.readOnly("TO_ZPUSOB_JenomNazev", &TEtaz::GetTO_ZPUSOB_JenomNazev).stored(false);
    p.readOnly("PlanovanyZasah", &TEtaz::GetPlanovanyZasah).stored(false);
    p.readOnly("ZalesneniDoPece", &TEtaz::GetZalesneniDoPece).stored(false);
    p.readOnly("NalehavostProPlanPece", &TEtaz::GetNalehavostProPlanPece).stored(false);
    p.readOnly("PrumernaVyskaProPlanPece", &TEtaz::GetPrumernaVyskaProPlanPece).stored(false);
    p.readOnly("TVYB_NAL_nazev", &TEtaz::GetTVYB_NAL_nazev).stored(false);
    p.prop("TVYB_NAL_XML", &TEtaz::GetTVYB_NAL_XML, &TEtaz::SetTVYB_NAL_XML).stored(false);
    p.readOnly("TVYB_NAL_HOSP", &TEtaz::GetTVYB_NAL_HOSP).stored(false);
    // ZAL_DRUH_xml and ZAL_P_xml are further unsaved views with their own accessors, separate from
    // ZAL_DRUH and ZAL_P.
    p.prop("ZAL_DRUH_xml", &TEtaz::GetZAL_DRUH_xml, &TEtaz::SetZAL_DRUH_xml).stored(false);
    p.prop("ZAL_P_xml", &TEtaz::GetZAL_P_xml, &TEtaz::SetZAL_P_xml).stored(false);
    p.readOnly("ZAL_DRUH_nazev", &TEtaz::GetZAL_DRUH_nazev).stored(false);
    p.readOnly("ZAL_DRUH_JenomNazev", &TEtaz::GetZAL_DRUH_JenomNazev).stored(false);
    p.readOnly("ZAL_DRUH_Vlorin", &TEtaz::GetZAL_DRUH_Vlorin).stored(false);
    p.readOnly("HSdleZODAraNas", &TEtaz::GetHSdleZODAraNas).stored(false);
    p.readOnly("HSdleZODAraNasStary", &TEtaz::GetHSdleZODAraNasStary).stored(false);
    p.readOnly("zasahDleRUR", &TEtaz::GetzasahDleRUR).stored(false);
    // MZDi, MZDs and MZD_xml are three writable, unsaved entries. MZD_xml writes through SetMZDs,
    // so a value written through MZD_xml is handled exactly like one written through MZDs.
    p.prop("MZDi", &TEtaz::GetMZDi, &TEtaz::SetMZDi).stored(false);
    p.prop("MZDs", &TEtaz::GetMZDs, &TEtaz::SetMZDs).stored(false);
    p.prop("MZD_xml", &TEtaz::GetMZD_xml, &TEtaz::SetMZDs).stored(false);
    p.readOnly("JeHolina", &TEtaz::GetJeHolina).stored(false);
    p.readOnly("MusiBytMZD", &TEtaz::GetMusiBytMZD).stored(false);
    p.readOnly("MusiBytDTO", &TEtaz::GetMusiBytDTO).stored(false);
    p.readOnly("JeIndex_vxyz", &TEtaz::GetJeIndex_vxyz).stored(false);
    p.prop("M_TEZ_PROC", &TEtaz::GetM_TEZ_PROC, &TEtaz::SetM_TEZ_PROC).raw(&TEtaz::FM_TEZ_PROC);
    p.prop("ODVOZ_TEZ", &TEtaz::GetODVOZ_TEZ, &TEtaz::SetODVOZ_TEZ).raw(&TEtaz::FODVOZ_TEZ);
    p.readOnly("ODVOZ_TEZzHS", &TEtaz::GetODVOZ_TEZzHS).stored(false);
    p.readOnly("PRO_NALi", &TEtaz::GetPRO_NALi).stored(false);
    p.readOnly("TV_NALi", &TEtaz::GetTV_NALi).stored(false);
    p.readOnly("ExistujeJedinaProTO_P", &TEtaz::GetExistujeJedinaProTO_P).stored(false);
    p.readOnly("ExistujeJedinaProTV_P", &TEtaz::GetExistujeJedinaProTV_P).stored(false);
    // TO_NAL, TO_DUVOD and TO_ZPUSOB save FTO_NAL, FTO_DUVOD and FTO_ZPUSOB. Their names carry no
    // F prefix, while the members do.
    p.prop("TO_NAL", &TEtaz::GetTO_NAL, &TEtaz::SetTO_NAL).raw(&TEtaz::FTO_NAL);
    p.prop("TO_DUVOD", &TEtaz::GetTO_DUVOD, &TEtaz::SetTO_DUVOD).raw(&TEtaz::FTO_DUVOD);
    p.prop("TO_ZPUSOB", &TEtaz::GetTO_ZPUSOB, &TEtaz::SetTO_ZPUSOB).raw(&TEtaz::FTO_ZPUSOB);
    // These three writeOnly entries run their setters only. They are not saved and cannot be read
    // back.
    p.writeOnly("TO_NAL_P0135", &TEtaz::SetTO_NAL_P0135).stored(false);
    p.writeOnly("TO_ZPUSOB_P0135", &TEtaz::SetTO_ZPUSOB_P0135).stored(false);
    p.writeOnly("TO_P_ZAL", &TEtaz::SetTO_P_ZAL).stored(false);
}

NBX_PROPERTIES(TDrevina, p)
{
    p.field("JedinaProTO_P", &TDrevina::JedinaProTO_P);
    p.field("JedinaProTV_P", &TDrevina::JedinaProTV_P);
    p.field("VYCETNI_ZAKLADNA", &TDrevina::VYCETNI_ZAKLADNA);
    p.field("Vi", &TDrevina::Vi);
    p.field("PLOCHA_DREVINY", &TDrevina::PLOCHA_DREVINY);
    p.field("ZAST", &TDrevina::ZAST);
    p.field("TLOUSTKA", &TDrevina::TLOUSTKA);
    p.field("VYSKA", &TDrevina::VYSKA);
    p.field("POCET_KMENU", &TDrevina::POCET_KMENU);
    p.field("PROC_SOUS", &TDrevina::PROC_SOUS);
    p.field("METODA_ZJISTENI_PRIRUSTU", &TDrevina::METODA_ZJISTENI_PRIRUSTU);
    p.field("POC_JEHL", &TDrevina::POC_JEHL);
    p.field("ROCNIKY_JEHLIC", &TDrevina::ROCNIKY_JEHLIC);
    p.field("N_ProcentoTV", &TDrevina::N_ProcentoTV);
    p.field("DR_TVYB", &TDrevina::DR_TVYB);
    p.field("Volny", &TDrevina::Volny);
    p.field("HK", &TDrevina::HK);
    p.field("GEN_PUVOD", &TDrevina::GEN_PUVOD);
    p.field("RS_KLON", &TDrevina::RS_KLON);
    p.field("VYB_STR", &TDrevina::VYB_STR);
    p.field("DR_PUVOD", &TDrevina::DR_PUVOD);
    p.field("DR_KVAL", &TDrevina::DR_KVAL);
    p.field("ZPZADZAS", &TDrevina::ZPZADZAS);
    p.field("DR_STAV_ZPRAC", &TDrevina::DR_STAV_ZPRAC);
    p.field("ZpZadTV", &TDrevina::ZpZadTV);
    p.field("TV_STAV_ZPRAC", &TDrevina::TV_STAV_ZPRAC);
    p.field("ZpZadTO", &TDrevina::ZpZadTO);
    p.field("TO_STAV_ZPRAC", &TDrevina::TO_STAV_ZPRAC);
    p.field("ZDR_REP", &TDrevina::ZDR_REP);
    p.field("GEN_PUVOD_OBLAST", &TDrevina::GEN_PUVOD_OBLAST);
    // BON_A reads the member directly and writes through SetBON_A. Loading fills the member
    // through raw() without running SetBON_A.
    p.prop("BON_A", &TDrevina::BON_A, &TDrevina::SetBON_A).raw(&TDrevina::BON_A);
    // These four entries read the stored fields POCET_KMENU and VYCETNI_ZAKLADNA straight from the
    // members, but each name sends writes through its own setter. The fields themselves are saved
    // only under their plain names.
    p.prop("POCET_KMENUed", &TDrevina::POCET_KMENU, &TDrevina::SetPOCET_KMENUed).stored(false);
    p.prop("VYCETNI_ZAKLADNAed", &TDrevina::VYCETNI_ZAKLADNA, &TDrevina::SetVYCETNI_ZAKLADNAed).stored(false);
    p.prop("POCET_KMENU_PIM", &TDrevina::POCET_KMENU, &TDrevina::SetPOCET_KMENU_PIM).stored(false);
    p.prop("VYCETNI_ZAKLADNA_PIM", &TDrevina::VYCETNI_ZAKLADNA, &TDrevina::SetVYCETNI_ZAKLADNA_PIM).stored(false);
    p.readOnly("PoskozeniMN", &TDrevina::GetPoskozeniMN).stored(false);
    p.readOnly("SmazanyPoskozeniMN", &TDrevina::GetSmazanyPoskozeniMN).stored(false);
    p.readOnly("Poskozeni", &TDrevina::GetPoskozeni).stored(false);
    p.readOnly("DR_KOD", &TDrevina::GetDR_KOD).stored(false);
    p.readOnly("HMOT", &TDrevina::GetHMOT).stored(false);
    p.readOnly("HMOT_vratTab1", &TDrevina::GetHMOT_vratTab1).stored(false);
    // IMISE and BON_R save FIMISE and FBON_R. BON_RVyhl reads and writes through other accessors
    // and is not saved.
    p.prop("IMISE", &TDrevina::GetIMISE, &TDrevina::SetIMISE).raw(&TDrevina::FIMISE);
    p.prop("BON_R", &TDrevina::GetBON_R, &TDrevina::SetBON_R).raw(&TDrevina::FBON_R);
    p.prop("BON_RVyhl", &TDrevina::GetBON_RVyhl, &TDrevina::SetBON_RVyhl).stored(false);
    p.readOnly("DR_ZKRvPoradku", &TDrevina::GetDR_ZKRvPoradku).stored(false);
    p.readOnly("Jehlicnaty", &TDrevina::GetJehlicnaty).stored(false);
    p.readOnly("RedukovanaPlochaDrDleZasoby", &TDrevina::GetRedukovanaPlochaDrDleZasoby).stored(false);
    p.readOnly("ZastoupenizRedukPl", &TDrevina::GetZastoupenizRedukPl).stored(false);
    p.readOnly("RedukovanaPlochaDrevT0", &TDrevina::GetRedukovanaPlochaDrevT0).stored(false);
    p.readOnly("VypoctenaTabulkovaZasoba", &TDrevina::GetVypoctenaTabulkovaZasoba).stored(false);
    p.readOnly("CeleOznaceni", &TDrevina::GetCeleOznaceni).stored(false);
    p.readOnly("StihlKoef", &TDrevina::GetStihlKoef).stored(false);
    p.readOnly("DR_ZAS_CELzeZASTaZAKM", &TDrevina::GetDR_ZAS_CELzeZASTaZAKM).stored(false);
    p.readOnly("SpocteneDR_TO", &TDrevina::GetSpocteneDR_TO).stored(false);
    p.readOnly("BON_AVypoctena", &TDrevina::GetBON_AVypoctena).stored(false);
    p.readOnly("VyskaAVekVPoradku", &TDrevina::GetVyskaAVekVPoradku).stored(false);
    p.prop("BON_A_XML", &TDrevina::GetBON_A_XML, &TDrevina::SetBON_A_XML).stored(false);
    p.readOnly("HMOT_XML", &TDrevina::GetHMOT_XML).stored(false);
    p.prop("BON_R_XML", &TDrevina::GetBON_R_XML, &TDrevina::SetBON_R_XML).stored(false);
    p.prop("PLOCHA_DREVINY_XML", &TDrevina::GetPLOCHA_DREVINY_XML, &TDrevina::SetPLOCHA_DREVINY_XML).stored(false);
    p.readOnly("Poskozeni_Slovne_Prelamane", &TDrevina::GetPoskozeni_Slovne_Prelamane).stored(false);
    p.readOnly("Poskozeni_Ciselne_Prelamane", &TDrevina::GetPoskozeni_Ciselne_Prelamane).stored(false);
    p.readOnly("Poskozeni_Ciselne_sMezerou", &TDrevina::GetPoskozeni_Ciselne_sMezerou).stored(false);
    p.readOnly("GEN_PUVOD_OBLAST_ZKR", &TDrevina::GetGEN_PUVOD_OBLAST_ZKR).stored(false);
    p.readOnly("GEN_PUVOD_NAZEV", &TDrevina::GetGEN_PUVOD_NAZEV).stored(false);
    // ZAS_TAB_HA saves FZAS_TAB_HA. DR_ZAS_TAB on the next line uses the same getter and setter
    // and carries stored(false), so the value is saved only once.
    p.prop("ZAS_TAB_HA", &TDrevina::GetZAS_TAB_HA, &TDrevina::SetZAS_TAB_HA).raw(&TDrevina::FZAS_TAB_HA);
    p.prop("DR_ZAS_TAB", &TDrevina::GetZAS_TAB_HA, &TDrevina::SetZAS_TAB_HA).stored(false);
    // DR_ZAS_HA, DR_ZAS_CEL, N_ObjemHaTV and DR_TV each have a getter and setter, and each saves
    // its F-prefixed member through raw().
    p.prop("DR_ZAS_HA", &TDrevina::GetDR_ZAS_HA, &TDrevina::SetDR_ZAS_HA).raw(&TDrevina::FDR_ZAS_HA);
    p.prop("DR_ZAS_CEL", &TDrevina::GetDR_ZAS_CEL, &TDrevina::SetDR_ZAS_CEL).raw(&TDrevina::FDR_ZAS_CEL);
    p.prop("N_ObjemHaTV", &TDrevina::GetN_ObjemHaTV, &TDrevina::SetN_ObjemHaTV).raw(&TDrevina::FN_ObjemHaTV);
    p.prop("DR_TV", &TDrevina::GetDR_TV, &TDrevina::SetDR_TV).raw(&TDrevina::FDR_TV);
    p.readOnly("PrumerTloustTV", &TDrevina::GetPrumerTloustTV).stored(false);
    p.readOnly("PrumerTloustTVzeSpoctenehoProcentaTV", &TDrevina::GetPrumerTloustTVzeSpoctenehoProcentaTV).stored(false);
    p.prop("DR_TO", &TDrevina::GetDR_TO, &TDrevina::SetDR_TO).raw(&TDrevina::FDR_TO);
    // The ed and _PIM entries read through the same getters as ZAS_TAB_HA, DR_ZAS_HA and
    // DR_ZAS_CEL, but write through different setters. Reading any of them gives the stored value,
    // while writing may behave differently depending on which name is used.
    p.prop("DR_ZAS_TABed", &TDrevina::GetZAS_TAB_HA, &TDrevina::SetDR_ZAS_TABed).stored(false);
    p.prop("DR_ZAS_HAed", &TDrevina::GetDR_ZAS_HA, &TDrevina::SetDR_ZAS_HAed).stored(false);
    p.prop("DR_ZAS_CELed", &TDrevina::GetDR_ZAS_CEL, &TDrevina::SetDR_ZAS_CELed).stored(false);
    p.prop("DR_ZAS_HA_PIM", &TDrevina::GetDR_ZAS_HA, &TDrevina::SetDR_ZAS_HA_PIM).stored(false);
    p.prop("DR_ZAS_CEL_PIM", &TDrevina::GetDR_ZAS_CEL, &TDrevina::SetDR_ZAS_CEL_PIM).stored(false);
    p.readOnly("MamodrouBarvuVZasobach", &TDrevina::GetMamodrouBarvuVZasobach).stored(false);
    p.readOnly("MamodrouBarvuVProbirkach", &TDrevina::GetMamodrouBarvuVProbirkach).stored(false);
    // TVyb and the six TL entries each save their F-prefixed member through raw(), so these seven
    // values are part of what a copy carries.
    p.prop("TVyb", &TDrevina::GetTVyb, &TDrevina::SetTVyb).raw(&TDrevina::FTVyb);
    p.prop("TL8_16", &TDrevina::GetTL8_16, &TDrevina::SetTL8_16).raw(&TDrevina::FTL8_16);
    p.prop("TL16_24", &TDrevina::GetTL16_24, &TDrevina::SetTL16_24).raw(&TDrevina::FTL16_24);
    p.prop("TL24_36", &TDrevina::GetTL24_36, &TDrevina::SetTL24_36).raw(&TDrevina::FTL24_36);
    p.prop("TL36_52", &TDrevina::GetTL36_52, &TDrevina::SetTL36_52).raw(&TDrevina::FTL36_52);
    p.prop("TL52_72", &TDrevina::GetTL52_72, &TDrevina::SetTL52_72).raw(&TDrevina::FTL52_72);
    p.prop("TL72_plus", &TDrevina::GetTL72_plus, &TDrevina::SetTL72_plus).raw(&TDrevina::FTL72_plus);
    // GEN_KLAS saves FGEN_KLAS, while GEN_KLAS_nazev below it is only a computed read.
    p.prop("GEN_KLAS", &TDrevina::GetGEN_KLAS, &TDrevina::SetGEN_KLAS).raw(&TDrevina::FGEN_KLAS);
    p.readOnly("GEN_KLAS_nazev", &TDrevina::GetGEN_KLAS_nazev).stored(false);
    p.readOnly("DR_PUVOD_nazev", &TDrevina::GetDR_PUVOD_nazev).stored(false);
    p.readOnly("IMISE_nazev", &TDrevina::GetIMISE_nazev).stored(false);
    p.readOnly("DR_NAZ", &TDrevina::GetDR_NAZ).stored(false);
    p.readOnly("DR_ZKR_nazev", &TDrevina::GetDR_ZKR_nazev).stored(false);
    p.readOnly("Nazev_nemecky", &TDrevina::GetNazev_nemecky).stored(false);
    p.readOnly("Zkratka_nebo_Nazev_nemecky", &TDrevina::GetZkratka_nebo_Nazev_nemecky).stored(false);
    p.readOnly("Cislo_SLHP", &TDrevina::GetCislo_SLHP).stored(false);
    p.prop("VYB_STRInt", &TDrevina::GetVYB_STRInt, &TDrevina::SetVYB_STRInt).stored(false);
    p.prop("VYB_STR_XML", &TDrevina::GetVYB_STRInt, &TDrevina::SetVYB_STRInt).stored(false);
    p.prop("OBJ_SOUS", &TDrevina::GetOBJ_SOUS, &TDrevina::SetOBJ_SOUS).stored(false);
    p.readOnly("POCET_KMENUVypocteny", &TDrevina::GetPOCET_KMENUVypocteny).stored(false);
    p.readOnly("VYCETNI_ZAKLADNATabul", &TDrevina::GetVYCETNI_ZAKLADNATabul).stored(false);
    p.readOnly("KontrolniN_ObjemHaTV", &TDrevina::GetKontrolniN_ObjemHaTV).stored(false);
    p.readOnly("VypoctenaDR_ZAS_HAzTabulek", &TDrevina::GetVypoctenaDR_ZAS_HAzTabulek).stored(false);
    p.readOnly("KontrolniDR_ZAS_HADleETAZ_PS", &TDrevina::GetKontrolniDR_ZAS_HADleETAZ_PS).stored(false);
    p.readOnly("VypoctenaDR_ZAS_CELzTabulekDleETAZ_PS", &TDrevina::GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS).stored(false);
    p.readOnly("KontrolniDR_ZAS_CEL", &TDrevina::GetKontrolniDR_ZAS_CEL).stored(false);
    p.prop("ZpZadZasT", &TDrevina::GetZpZadZasT, &TDrevina::SetZpZadZasT).stored(false);
    p.prop("ZpZadTVT", &TDrevina::GetZpZadTVT, &TDrevina::SetZpZadTVT).stored(false);
    p.readOnly("BeznyPrirTab", &TDrevina::GetBeznyPrirTab).stored(false);
    p.readOnly("BeznyPrirSkut", &TDrevina::GetBeznyPrirSkut).stored(false);
    p.readOnly("CPPTab", &TDrevina::GetCPPTab).stored(false);
    p.readOnly("CPPSkut", &TDrevina::GetCPPSkut).stored(false);
    p.readOnly("PMPTab", &TDrevina::GetPMPTab).stored(false);
    p.readOnly("PMPSkut", &TDrevina::GetPMPSkut).stored(false);
    p.readOnly("DR_CPP", &TDrevina::GetDR_CPP).stored(false);
    p.readOnly("DR_PMP", &TDrevina::GetDR_PMP).stored(false);
    p.prop("DR_CBP", &TDrevina::GetDR_CBP, &TDrevina::SetDR_CBP).stored(false);
    p.readOnly("RedukovanaPlocha", &TDrevina::GetRedukovanaPlocha).stored(false);
    p.readOnly("SpocteneN_ProcentoTV", &TDrevina::GetSpocteneN_ProcentoTV).stored(false);
    p.readOnly("SpocteneN_ObjemHaTV", &TDrevina::GetSpocteneN_ObjemHaTV).stored(false);
    p.readOnly("SpocteneDR_TV", &TDrevina::GetSpocteneDR_TV).stored(false);
    // DR_ZKR comes last in the table, and entry order is the published order. Moving it changes
    // where it appears for consumers of the list, though not what is saved.
    p.prop("DR_ZKR", &TDrevina::GetDR_ZKR, &TDrevina::SetDR_ZKR).raw(&TDrevina::FDR_ZKR);
}

// TPoskozeni saves POSKOZ_R, POSKOZ_ST and POSKOZ_D. The R10 and _xml entries are unsaved views
// with their own setters.
NBX_PROPERTIES(TPoskozeni, p)
{
    p.field("POSKOZ_R", &TPoskozeni::POSKOZ_R);
    p.field("POSKOZ_ST", &TPoskozeni::POSKOZ_ST);
    // POSKOZ_D reads the member directly and writes through SetPOSKOZ_D. Loading fills it through
    // raw(), skipping the setter.
    p.prop("POSKOZ_D", &TPoskozeni::POSKOZ_D, &TPoskozeni::SetPOSKOZ_D).raw(&TPoskozeni::POSKOZ_D);
    p.prop("POSKOZ_R10", &TPoskozeni::GetPOSKOZ_R10, &TPoskozeni::SetPOSKOZ_R10).stored(false);
    p.readOnly("CeleOznaceni", &TPoskozeni::GetCeleOznaceni).stored(false);
    p.prop("POSKOZ_D_xml", &TPoskozeni::GetPOSKOZ_D_xml, &TPoskozeni::SetPOSKOZ_D_xml).stored(false);
    p.prop("POSKOZ_R_xml", &TPoskozeni::GetPOSKOZ_R_xml, &TPoskozeni::SetPOSKOZ_R_xml).stored(false);
    p.readOnly("POSKOZ_D_nazev", &TPoskozeni::GetPOSKOZ_D_nazev).stored(false);
    p.readOnly("POSKOZ_Slovne", &TPoskozeni::GetPOSKOZ_Slovne).stored(false);
    p.readOnly("POSKOZ_ciselne", &TPoskozeni::GetPOSKOZ_ciselne).stored(false);
}

// TZalesneni saves ZAL_DR_P, ZpZadZal, ZAL_DRUH, ZAL_P and ZAL_DR.
NBX_PROPERTIES(TZalesneni, p)
{
    p.field("ZAL_DR_P", &TZalesneni::ZAL_DR_P);
    p.field("ZpZadZal", &TZalesneni::ZpZadZal);
    // Here ZAL_DRUH is a plain stored field, whereas TEtaz publishes ZAL_DRUH as a getter/setter
    // pair backed by FZAL_DRUH. Each table uses its own class's members.
    p.field("ZAL_DRUH", &TZalesneni::ZAL_DRUH);
    // ZAL_P reads the member directly and writes through SetZAL_P. Loading uses raw() on the same
    // member.
    p.prop("ZAL_P", &TZalesneni::ZAL_P, &TZalesneni::SetZAL_P).raw(&TZalesneni::ZAL_P);
    p.readOnly("Jehlicnaty", &TZalesneni::GetJehlicnaty).stored(false);
    // Jehlicnaty_ZAL uses the same getter as Jehlicnaty, so both names always return the same
    // value.
    p.readOnly("Jehlicnaty_ZAL", &TZalesneni::GetJehlicnaty).stored(false);
    p.readOnly("CeleOznaceni", &TZalesneni::GetCeleOznaceni).stored(false);
    p.readOnly("ZAL_DRvPoradku", &TZalesneni::GetZAL_DRvPoradku).stored(false);
    p.readOnly("ZAL_DRjeMelioracni", &TZalesneni::GetZAL_DRjeMelioracni).stored(false);
    p.prop("ZAL_P_st", &TZalesneni::GetZAL_P_st, &TZalesneni::SetZAL_P_st).stored(false);
    p.readOnly("ZAL_DR_zkratka_nebo_nazev_nemecky", &TZalesneni::GetZAL_DR_zkratka_nebo_nazev_nemecky).stored(false);
    // ZAL_DR saves FZAL_DR through raw(), while ZAL_P_st above it is an unsaved, setter-backed
    // view.
    p.prop("ZAL_DR", &TZalesneni::GetZAL_DR, &TZalesneni::SetZAL_DR).raw(&TZalesneni::FZAL_DR);
}

NBX_PROPERTIES(TKategorie1, p)
{
    p.field("KATEGORIE", &TKategorie1::KATEGORIE);
    p.readOnly("CeleOznaceni", &TKategorie1::GetCeleOznaceni).stored(false);
    p.readOnly("KAT_SPEC", &TKategorie1::GetKAT_SPEC).stored(false);
}

NBX_PROPERTIES(TZvlSt, p)
{
    p.field("Z_Porostu", &TZvlSt::Z_Porostu);
    // In this class ZVL_STATUT is stored through raw(), read from the member directly and written
    // through SetZVL_STATUT. The TPorost entry of the same name is setter-backed and unsaved.
    p.prop("ZVL_STATUT", &TZvlSt::ZVL_STATUT, &TZvlSt::SetZVL_STATUT).raw(&TZvlSt::ZVL_STATUT);
    p.readOnly("CeleOznaceni", &TZvlSt::GetCeleOznaceni).stored(false);
    p.readOnly("ZVL_STATUT_nazev", &TZvlSt::GetZVL_STATUT_nazev).stored(false);
    p.readOnly("ZVL_STATUT_nazevZkr", &TZvlSt::GetZVL_STATUT_nazevZkr).stored(false);
    p.readOnly("ZVL_STATUT_XML", &TZvlSt::GetZVL_STATUT_XML).stored(false);
    p.readOnly("ZVL_STATUT_P", &TZvlSt::GetZVL_STATUT_P).stored(false);
    p.readOnly("CisloZvlStInduktDopredu", &TZvlSt::GetCisloZvlStInduktDopredu).stored(false);
}

NBX_PROPERTIES(TOrg_Uroven, p)
{
    // ORG_UROVEN is the saved direct field of TOrg_Uroven.
    p.field("ORG_UROVEN", &TOrg_Uroven::ORG_UROVEN);
    p.readOnly("CeleOznaceni", &TOrg_Uroven::GetCeleOznaceni).stored(false);
}

NBX_PROPERTIES(TNasobny_LongInt, p)
{
    // CISLO_LongInt reads the member directly, writes through its setter, and loads through raw()
    // on the same member.
    p.prop("CISLO_LongInt", &TNasobny_LongInt::CISLO_LongInt, &TNasobny_LongInt::SetCISLO_LongInt).raw(&TNasobny_LongInt::CISLO_LongInt);
}

NBX_PROPERTIES(TNasobny_Vlastnik, p)
{
    // CISLO_TEL follows the same pattern: the member is read directly, property edits run
    // SetCISLO_TEL, and loads write the member through raw().
    p.prop("CISLO_TEL", &TNasobny_Vlastnik::CISLO_TEL, &TNasobny_Vlastnik::SetCISLO_TEL).raw(&TNasobny_Vlastnik::CISLO_TEL);
}

// TDrevinaMN publishes four computed reads and stores nothing through this table.
NBX_PROPERTIES(TDrevinaMN, p)
{
    p.readOnly("TV_jehlicnata", &TDrevinaMN::GetTV_jehlicnata).stored(false);
    p.readOnly("TO_jehlicnata", &TDrevinaMN::GetTO_jehlicnata).stored(false);
    p.readOnly("TV_listnata", &TDrevinaMN::GetTV_listnata).stored(false);
    p.readOnly("TO_listnata", &TDrevinaMN::GetTO_listnata).stored(false);
}

// PlochaZalesneni can be written through SetPlochaZalesneni but is not saved. The other entries
// here are reads only.
NBX_PROPERTIES(TZalesneniMN, p)
{
    p.readOnly("Zalesneni", &TZalesneniMN::GetZalesneni).stored(false);
    p.prop("PlochaZalesneni", &TZalesneniMN::GetPlochaZalesneni, &TZalesneniMN::SetPlochaZalesneni).stored(false);
    p.readOnly("ProcentoZalesneni", &TZalesneniMN::GetProcentoZalesneni).stored(false);
    p.readOnly("Pl_Listnata", &TZalesneniMN::GetPl_Listnata).stored(false);
    p.readOnly("Pl_Jehlicnata", &TZalesneniMN::GetPl_Jehlicnata).stored(false);
}

// The Nova entries of TKategorie1MN are write-only setters, so the values they receive can be seen
// afterwards only through the getter-only entries above them.
NBX_PROPERTIES(TKategorie1MN, p)
{
    p.readOnly("Kategorie1", &TKategorie1MN::GetKategorie1).stored(false);
    p.readOnly("KATEGORIEint", &TKategorie1MN::GetKATEGORIEint).stored(false);
    p.readOnly("KategorieVcetnePrekryvu", &TKategorie1MN::GetKategorieVcetnePrekryvu).stored(false);
    p.readOnly("KategorieVcetnePrekryvuSMezerama", &TKategorie1MN::GetKategorieVcetnePrekryvuSMezerama).stored(false);
    p.writeOnly("NovaKategorieVcetnePrekryvu", &TKategorie1MN::SetNovaKategorieVcetnePrekryvu).stored(false);
    p.writeOnly("NovaKategorieVcetnePrekryvuSCarkama", &TKategorie1MN::SetNovaKategorieVcetnePrekryvuSCarkama).stored(false);
}

// TZvlStMN stores nothing here. Its three writeOnly entries act only through their setters, and
// ZvlStVcetnePrekryvuBezMazani is a separate setter from NovaZvlStVcetnePrekryvu.
NBX_PROPERTIES(TZvlStMN, p)
{
    p.readOnly("ZvlSt", &TZvlStMN::GetZvlSt).stored(false);
    p.readOnly("ZvlStVcetnePrekryvu", &TZvlStMN::GetZvlStVcetnePrekryvu).stored(false);
    p.writeOnly("NovaZvlStVcetnePrekryvu", &TZvlStMN::SetNovaZvlStVcetnePrekryvu).stored(false);
    p.writeOnly("NovaZvlStVcetnePrekryvuSCarkama", &TZvlStMN::SetNovaZvlStVcetnePrekryvuSCarkama).stored(false);
    p.writeOnly("ZvlStVcetnePrekryvuBezMazani", &TZvlStMN::SetZvlStVcetnePrekryvuBezMazani).stored(false);
}

NBX_PROPERTIES(TOddeleniMN, p) {}
NBX_PROPERTIES(TDilecMN, p) {}
NBX_PROPERTIES(TPorostMN, p) {}
NBX_PROPERTIES(TPorostniSkupinaMN, p) {}
NBX_PROPERTIES(TEtazMN, p) {}
NBX_PROPERTIES(TPoskozeniMN, p) {}
NBX_PROPERTIES(TBezlesiMN, p) {}
NBX_PROPERTIES(TJinyPozemekMN, p) {}
NBX_PROPERTIES(TOstatniMN, p) {}
NBX_PROPERTIES(TOrg_UrovenMN, p) {}
NBX_PROPERTIES(TNasobny_LongIntMN, p) {}
NBX_PROPERTIES(TNasobny_VlastnikMN, p) {}
NBX_PROPERTIES(TLHCMoje, p) {}
NBX_PROPERTIES(TOddeleniMoje, p) {}
NBX_PROPERTIES(TDilecMoje, p) {}
NBX_PROPERTIES(TPorostMoje, p) {}
NBX_PROPERTIES(TPorostniSkupinaMoje, p) {}
NBX_PROPERTIES(TFPole, p) {}

// TRadekPole saves ProPlocha and Soucet as direct fields.
NBX_PROPERTIES(TRadekPole, p)
{
    // Klasifikator is read from the member directly and written through SetKlasifikator. It
    // carries neither raw() nor stored(false).
    p.prop("Klasifikator", &TRadekPole::Klasifikator, &TRadekPole::SetKlasifikator);
    p.field("ProPlocha", &TRadekPole::ProPlocha);
    p.field("Soucet", &TRadekPole::Soucet);
}

} // namespace lhp
