/*
 * Checks the work-record rows and their sets, with a decision row and a unit-list item for
 * comparison. It covers the texts and codes computed from a record's fields and the comma list of
 * distinct names. It covers the per-year month balance a set builds from its records, and the
 * storey lists cut from the unit's set by key. Row columns read that balance through the unit's
 * chosen year. The remaining tests cover a model-file round trip of stored fields, and ini-file
 * lists read once per set, with one notice for a missing section.
 */
#include <gtest/gtest.h>

#include <memory>

#include "codelists_model/LesniSeznam.h"
#include "forest/Evidence.h"
#include "framework/E_Class.h"
#include "framework/ModelFile.h"
#include "framework/Rectangles.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "flat_row_fixture.h"
#include "testsupport/manual_clock.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

namespace {

// Builds a record with its date, work code and quantity and appends it to the set. The pointer is
// returned so that callers can set the key fields after the record is already in the set.
TRadekLHEvidence* evZaznam(TRadekLHEvidenceMN* sada, int32_t rok, int32_t mesic, int32_t den, int32_t vykon,
                           int32_t podvykon, double mnozstvi)
{
    auto* r = new TRadekLHEvidence();
    r->Rok = rok;
    r->Mesic = mesic;
    r->Den = den;
    r->Vykon = vykon;
    r->PodVykon = podvykon;
    r->Mnozstvi = mnozstvi;
    sada->NextElement(r);
    return r;
}

// Bundles the three numbers of one balance entry, so that a test can compare a month with a single
// call.
struct EvMesic {
    int32_t stav, prirustek, ubytek;
};
// Reads entry j of a balance list. Entry 0 holds what is carried over from earlier years, and
// entries 1 to 12 are the months, as the Count of 13 below shows.
EvMesic evMesic(TMesicKurovceMN* m, int j)
{
    return {m->Mesic(j)->KonecnyStav, m->Mesic(j)->Prirustek, m->Mesic(j)->Ubytek};
}

TEST(WorkRecords, ComputedTextsOfARecordADecisionAndAKnownUnit)
{
    TRadekLHEvidence r;
    r.ODD = 7;
    r.DIL = "A";
    r.POR = "1";
    r.SetPSK("1a");
    r.Vykon = 111;
    r.PodVykon = 5;
    r.Rok = 2010;
    r.Mesic = 3;
    r.Den = 7;
    EXPECT_EQ(r.GetPropertyValue("OddDilPorPskEt"), "   7A1 1a 1a");
    // Same key as above, but the compartment number is padded with '-' instead of blanks.
    EXPECT_EQ(r.GetPropertyValue("OddDilPorPskEtMinus"), "---7A1 1a 1a");
    // The code is Vykon * 1000 + PodVykon, so 111 and 5 give 111005.
    EXPECT_EQ(r.GetPropertyInt("Kod"), 111005);
    // The zero-padded code 111005 is followed by year 02010, month 003 and day 007.
    EXPECT_EQ(r.GetPropertyValue("VykPodvykDat"), "011100502010003007");
    EXPECT_EQ(r.GetPropertyValue("RokMesicVykon"), "020100030111");
    // A record in no set has no activity name nor hatching; a set without the work-type table hatches "*".
    EXPECT_EQ(r.GetPropertyValue("NazevCinnosti"), "");
    EXPECT_EQ(r.GetPropertyValue("Srafa"), "");
    TRadekLHEvidenceMN sada;
    auto* v = evZaznam(&sada, 2010, 1, 1, 1, 0, 0);
    EXPECT_EQ(v->GetPropertyValue("Srafa"), "*");
    v->Vykon = 3000000;
    // 3000000 * 1000 is beyond the 32-bit range, so GetKod throws instead of wrapping.
    EXPECT_THROW(v->GetKod(), EIntOverflow);

    TRadekRozhodnuti d;
    d.TypRozh = 3;
    // Type 3 gives kind "S" and the joined type "S3". With no code list present, the type's name
    // reads "nil".
    EXPECT_EQ(d.GetPropertyValue("DruhRozh"), "S");
    EXPECT_EQ(d.GetPropertyValue("JedinecnyTyp"), "S3");
    EXPECT_EQ(d.GetPropertyValue("TypRozh_nazev"), "nil");

    TpolozkaSeznamuCelku c;
    // After "modrá" is set, the text still reads "bílá". "šedá" is taken and stored as 0xC0C0C0,
    // and a stored colour that has no name reads "neznam".
    c.SetPropertyValue("ColorStr_SC", "modrá"_cz);
    EXPECT_EQ(c.GetPropertyValue("ColorStr_SC"), std::string("bílá"_cz));
    c.SetPropertyValue("ColorStr_SC", "šedá"_cz);
    EXPECT_EQ(c.Barva, 0xC0C0C0u);
    c.Barva = 0x123456;
    EXPECT_EQ(c.GetPropertyValue("ColorStr_SC"), "neznam");
    // "NETISKNOUT" stores Ne. The print flag that was never set reads "tisknout".
    c.SetPropertyValue("RamcSmerStr_SC", "NETISKNOUT");
    EXPECT_EQ(c.RamcSmern_SC, TAnoNeRozhodniSeSam::Ne);
    EXPECT_EQ(c.GetPropertyValue("VychDo40Str_SC"), "tisknout");
    c.LHC_KOD_Sc = 5;
    // Only LHC_KOD_Sc is set at this point, so it is answered. Once LHC_KOD_P0110_SC is set, that
    // code is answered instead.
    EXPECT_EQ(c.GetPropertyInt("LHC_KOD_nebo_P0110_KOD_SC"), 5);
    c.LHC_KOD_P0110_SC = 9;
    EXPECT_EQ(c.GetPropertyInt("LHC_KOD_nebo_P0110_KOD_SC"), 9);

    TAdresarRastru a;
    // The stored raster colour gains a "$" prefix, both in its text and in the field.
    a.SetPropertyValue("BarvaRastru", "FF00");
    EXPECT_EQ(a.GetPropertyValue("BarvaRastru"), "$FF00");
    EXPECT_EQ(a.FBarvaRastru, "$FF00");
}

TEST(WorkRecords, DistinctNamesInFirstSeenOrder)
{
    // Matching is on whole values, so "S", "SM" and "M" stay three names. An empty list gives an
    // empty text.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"SM", "BK", "SM"}, "SM,BK"}, {{}, ""}, {{"SM"}, "SM"}, {{"S", "SM", "M"}, "S,SM,M"}};
    for (const auto& [values, expected] : cases) {
        std::unique_ptr<TOwnerEntity> list(new TOwnerEntity());
        for (const auto& v : values) {
            auto* s = new TStringEntity();
            s->Value = v;
            list->NextElement(s);
        }
        EXPECT_EQ(forest::DistinctNameList(list.get()), expected);
    }
}

TEST(WorkRecords, MonthBalanceFollowsTheRecordsOnEveryRequest)
{
    TRadekLHEvidenceMN sada;
    evZaznam(&sada, 2020, 5, 12, 700, 0, 3.5);   // 4 into May
    evZaznam(&sada, 2020, 5, 20, 700, 0, 1.0);   // after the 15th: June
    evZaznam(&sada, 2020, 12, 20, 700, 0, 2.0);  // never past December
    evZaznam(&sada, 2019, 1, 1, 111, 5, 10.0);   // carried over: -10
    evZaznam(&sada, 2020, 13, 1, 700, 0, 50.0);  // no month of the year
    evZaznam(&sada, 2020, 0, 1, 700, 0, 60.0);
    evZaznam(&sada, 2021, 1, 1, 700, 0, 70.0);   // a later year
    // Trace for 2020: entry 0 is -10 from the 2019 decrease. May adds the rounded 3.5, giving 4
    // and a balance of -6. June adds 1 from the record after the 15th, giving -5. December adds 2,
    // giving -3. Months 13 and 0 and year 2021 are left out.
    TMesicKurovceMN* m = sada.MesiceKurovce(2020);
    EXPECT_EQ(m->Count(), 13);
    EXPECT_EQ(evMesic(m, 0).stav, -10);
    EXPECT_EQ(evMesic(m, 4).stav, -10);
    EXPECT_EQ(evMesic(m, 5).prirustek, 4);
    EXPECT_EQ(evMesic(m, 5).stav, -6);
    EXPECT_EQ(evMesic(m, 6).prirustek, 1);
    EXPECT_EQ(evMesic(m, 12).prirustek, 2);
    EXPECT_EQ(evMesic(m, 12).stav, -3);

    // A record added after the first request counts at the next request for the same year.
    evZaznam(&sada, 2020, 3, 1, 111, 5, 2.0);
    // The same list object is answered again, and it is refilled from the records, now including
    // the March decrease.
    EXPECT_EQ(sada.MesiceKurovce(2020), m);
    EXPECT_EQ(evMesic(m, 3).ubytek, 2);
    // The March decrease of 2 carries through to December: -3 - 2 = -5.
    EXPECT_EQ(evMesic(m, 12).stav, -5);

    evZaznam(&sada, 2020, 1, 1, 700, 0, 2147483647.0);
    evZaznam(&sada, 2020, 1, 2, 700, 0, 10.0);
    // January's increase already reaches the 32-bit maximum, so adding 10 more makes the request
    // throw.
    EXPECT_THROW(sada.MesiceKurovce(2020), EIntOverflow);
}

TEST(WorkRecords, StoreyListsHoldTheUnitsRecordsOfTheirKey)
{
    RecorderNotifier notifier;
    ManualClock clock(date::encodeDate(2021, 6, 1));
    SmallUnit u = makeSmallUnit();
    // Without the unit's evidence: an empty list and a balance of zeros for the calendar year.
    EXPECT_EQ(u.etaz2->RadekLHEvidenceMN()->PocetPrvku(), 0);
    // With no set attached, the year is taken from the manual clock's date, 2021.
    EXPECT_EQ(u.unit->RokEvidence(), 2021);
    EXPECT_EQ(u.unit->MesiceKurovce()->Mesic(12)->KonecnyStav, 0);

    std::unique_ptr<TRadekLHEvidenceMN> celku(new TRadekLHEvidenceMN());
    auto zaznam = [&](const std::string& psk, const std::string& etaz, int32_t vykon) {
        auto* r = evZaznam(celku.get(), 2021, 2, 1, vykon, 0, 5.0);
        r->ODD = 7;
        r->DIL = "A";
        r->POR = "a";
        r->SetPSK(psk);
        r->SetETAZ(etaz);
        return r;
    };
    auto* prvni = zaznam("1a", "1", 700);
    zaznam("1a", "2", 701);
    auto* druhy = zaznam("1a", "1", 702);
    celku->SetAktualniPrvek(druhy);
    // Two of the three records carry PSK 1a and ETAZ 1, so storey 1 lists exactly those two, in
    // set order.
    u.unit->SetRadekLHEvidenceMN(celku.get());

    TRadekLHEvidenceMN* seznam = u.etaz1->RadekLHEvidenceMN();
    ASSERT_EQ(seznam->PocetPrvku(), 2);
    EXPECT_EQ(seznam->Prvky()[0], prvni);
    // Being in the storey's list as well as in the set gives the record a second owner.
    EXPECT_EQ(prvni->OwnersCount(), 2);
    // The set's current record is carried over to the storey list because that list holds it.
    EXPECT_EQ(seznam->AktualniPrvek(), druhy);
    EXPECT_EQ(u.etaz1->RadekLHEvidenceMN(), seznam);
    // Each of the three records is 5.0, but only the one with work 700 adds to February: 5, not
    // 15.
    EXPECT_EQ(u.unit->MesiceKurovce()->Mesic(2)->Prirustek, 5);

    // The row's current record: the storey's current one, a placeholder where none is.
    u.unit->OddeleniMN()->SetAktualniPrvek(u.odd);
    u.por->PorostniSkupinaMN()->SetAktualniPrvek(u.skup1a);
    u.skup1a->EtazMN()->SetAktualniPrvek(u.etaz1);
    // With the whole path made current, the row's record is the storey's current one.
    EXPECT_EQ(u.unit->RadekLHEvidenceVzdy(), druhy);
    // celku is destroyed before u at scope end, so the set is detached first and the unit points
    // to no freed set.
    u.unit->SetRadekLHEvidenceMN(nullptr);
}

TEST(WorkRecords, RowColumnsReadTheCurrentRecordAndTheUnitsBalance)
{
    RecorderNotifier notifier;
    ManualClock clock(date::encodeDate(2021, 6, 1));
    SmallUnit u = makeSmallUnit();
    naEtaz(u, u.skup1a, u.etaz2);
    TLHCPrezCele radek(u.unit.get());
    // Without evidence: a placeholder record in the storey's list, zeros in the balance.
    EXPECT_EQ(radek.GetPropertyInt("Vykon"), 0);
    EXPECT_EQ(u.etaz2->RadekLHEvidenceMN()->PocetPrvku(), 1);
    EXPECT_EQ(radek.GetPropertyInt("KonStavKurovce12"), 0);

    std::unique_ptr<TRadekLHEvidenceMN> celku(new TRadekLHEvidenceMN());
    evZaznam(celku.get(), 2020, 1, 1, 111, 5, 3.0);
    auto* r = evZaznam(celku.get(), 2021, 11, 20, 700, 0, 7.0);
    r->ODD = 7;
    r->DIL = "A";
    r->POR = "a";
    r->SetPSK("1a");
    r->SetETAZ("1");
    r->Drevina = "SM";
    u.unit->SetRadekLHEvidenceMN(celku.get());
    // The row is moved to storey 1 after the set is attached, so its key matches the Nov record.
    naEtaz(u, u.skup1a, u.etaz1);
    EXPECT_EQ(radek.GetPropertyInt("Vykon"), 700);
    EXPECT_EQ(radek.GetPropertyValue("Drevina_EV"), "SM");
    EXPECT_EQ(radek.GetPropertyInt("Kod_EV"), 700000);
    // Year 2021 opens with -3, carried over from the 2020 record of work 111/5 and quantity 3.0.
    EXPECT_EQ(radek.GetPropertyInt("KonStavKurovce0"), -3);
    EXPECT_EQ(radek.GetPropertyInt("PrirustekKurovce12"), 7);
    EXPECT_EQ(radek.GetPropertyInt("UbytekKurovce12"), 0);
    // The Nov 20 record counts in December because it falls after the 15th: -3 + 7 = 4.
    EXPECT_EQ(radek.GetPropertyInt("KonStavKurovce12"), 4);
    u.unit->SetRokEvidence(2020);
    // For year 2020 nothing is carried over, and the 3.0 decrease falls in January.
    EXPECT_EQ(radek.GetPropertyInt("KonStavKurovce0"), 0);
    EXPECT_EQ(radek.GetPropertyInt("UbytekKurovce1"), 3);
    u.unit->SetRadekLHEvidenceMN(nullptr);
}

TEST(WorkRecords, ModelFileKeepsStoredTextsOfEveryKind)
{
    registerForestClasses();
    std::unique_ptr<TOwnerEntity> koren(new TOwnerEntity());
    auto* sada = new TRadekLHEvidenceMN();
    koren->NextElement(sada);
    sada->Druhtrideni = TtrideniEvidence::EvDleDatumu;
    auto* r = evZaznam(sada, 2020, 5, 12, 700, 0, 3.5);
    r->SetPSK("1a");
    r->DruhUkonu = "T";
    auto* rozh = new TRadekRozhodnuti();
    koren->NextElement(rozh);
    rozh->TypRozh = 4;
    rozh->Vec = "kácení"_cz;
    auto* celek = new TpolozkaSeznamuCelku();
    koren->NextElement(celek);
    celek->SetColorStr_SC(std::string("zelená"_cz));
    celek->AdresaNeniSoucastiJmena_SC = TAnoNeRozhodniSeSam::RozhodniSeSam;
    auto* obd = new TObdelniky();
    koren->NextElement(obd);
    obd->AdresarMapy1 = "mapa";
    // The rectangle is asked for before writing, so the element holds it when it is stored.
    obd->GetRecEnti();

    modelfile::SilentEvents silent;
    const std::string bytes = modelfile::writeModel(silent, koren.get(), "ev.nbx");
    std::unique_ptr<TElement> read(modelfile::readModel(silent, bytes, "ev.nbx"));
    auto* zpet = as<TOwnerEntity>(read.get());
    ASSERT_TRUE(zpet);
    ASSERT_EQ(zpet->Count(), 4);
    auto* sada2 = as<TRadekLHEvidenceMN>(zpet->GetElement(0));
    ASSERT_TRUE(sada2);
    EXPECT_EQ(sada2->Druhtrideni, TtrideniEvidence::EvDleDatumu);
    auto* r2 = as<TRadekLHEvidence>(sada2->Prvky().at(0));
    EXPECT_EQ(r2->FPSK, "1a");
    EXPECT_DOUBLE_EQ(r2->Mnozstvi, 3.5);
    EXPECT_EQ(r2->DruhUkonu, "T");
    auto* rozh2 = as<TRadekRozhodnuti>(zpet->GetElement(1));
    // The type number comes back, but FDruhRozh reads empty after reading.
    EXPECT_EQ(rozh2->FDruhRozh, "");
    EXPECT_EQ(rozh2->TypRozh, 4);
    EXPECT_EQ(rozh2->Vec, std::string("kácení"_cz));
    auto* celek2 = as<TpolozkaSeznamuCelku>(zpet->GetElement(2));
    // The colour text "zelená" was stored as its number 0x008000.
    EXPECT_EQ(celek2->Barva, 0x008000u);
    EXPECT_EQ(celek2->AdresaNeniSoucastiJmena_SC, TAnoNeRozhodniSeSam::RozhodniSeSam);
    auto* obd2 = as<TObdelniky>(zpet->GetElement(3));
    EXPECT_EQ(obd2->AdresarMapy1, "mapa");
    // The rectangle read back is the one the element answers, not a second one.
    TRectEntity* rect = obd2->GetRecEnti();
    EXPECT_EQ(obd2->Count(), 1);
    EXPECT_EQ(obd2->GetRecEnti(), rect);
}

TEST(WorkRecords, KelIniListsAreReadOncePerSet)
{
    RecorderNotifier notifier;
    TempDir dir;
    paths::setProgramDir(dir.path());
    // The section holds one readable key and one key of raw non-ASCII bytes. Neither may raise a
    // notice.
    dir.writeFile("kel.ini", "[NacitaneFormaty]\nLHP=ANO\n\x01\xff\xfe=\n");
    TpolozkaSeznamuCelkuMN sada;
    codelists::TLesniStringListElement* f = sada.GetNacitaneFormaty();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->GetStringListElement());
    // The same wrapper comes back on the second call, so the file is read once per set.
    EXPECT_EQ(sada.GetNacitaneFormaty(), f);
    EXPECT_TRUE(notifier.messages().empty());
    // A missing section is told once; later reads answer the same empty wrapper.
    codelists::TLesniStringListElement* d = sada.GetProhledavaneDisky();
    EXPECT_EQ(sada.GetProhledavaneDisky(), d);
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_NE(notifier.messages()[0].find("ProhledavaneDisky"), std::string::npos);
    // Puts the program directory setting back so that later tests don't see this temporary one.
    paths::resetSettings();
}

} // namespace
