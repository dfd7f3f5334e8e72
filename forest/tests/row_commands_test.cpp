/*
 * Tests the commands and checks that the row object TLHCPrezCele exposes as properties over the
 * fixture's small unit. Writing a property runs a command, and reading one evaluates a check. In
 * several cases writing "False" runs the command just as "True" does. The row works on whatever
 * element is current in each list, so tests move the current element with SetAktualniPrvek or
 * naEtaz first. A RecorderNotifier created in each test collects the beeps and messages, which
 * textyPoPipnuti turns into comparable texts. Code lists come from ciselnikyJednotky, and
 * thinning-table rows from radekProbirek.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "codelists_model/CodeListSets.h"
#include "flat_row_fixture.h"
#include "forest/Probirky.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

namespace {

// The texts shown, each after its 32 beeps.
std::vector<std::string> textyPoPipnuti(const RecorderNotifier& n)
{
    // Counts beeps since the previous message. A text preceded by exactly 32 beeps is kept as is;
    // any other count is prefixed, so a mismatch shows in the failure output. Beeps after the last
    // message are dropped.
    std::vector<std::string> texty;
    int pipnuti = 0;
    for (const auto& c : n.calls()) {
        if (c.type == RecorderNotifier::CallType::Beep) ++pipnuti;
        if (c.type != RecorderNotifier::CallType::Message) continue;
        texty.push_back(pipnuti == 32 ? c.text : "(" + std::to_string(pipnuti) + " beeps) " + c.text);
        pipnuti = 0;
    }
    return texty;
}

// The unit is declared before the row, so it exists when the row is constructed. The constructor
// then makes skup1a and etaz1 current.
struct RadekJednotky {
    SmallUnit u = makeSmallUnit();
    TLHCPrezCele radek{u.unit.get()};
    RadekJednotky() { naEtaz(u, u.skup1a, u.etaz1); }
};

TEST(RowCommands, AnnouncementsShowTheirTextAfterTheBeeps)
{
    const std::vector<std::pair<const char*, std::string>> pripady{
        {"OzviSeNaCiselnik", std::string("Hodnota není v číselníku!"_cz)},
        {"OzviSeNaOznSkupiny", std::string("Označení porostní skupiny není správné!"_cz)},
        {"OzviSeNaOznEtaze", std::string("Označení etáže není správné!"_cz)},
        {"OzviSeNaLT", std::string("Lesní typ není vyplněn správně!"_cz)},
        {"OzviSeHolinaAVek0", std::string("Věk je roven 0 a etáž neni označena jako holina, nebo věk není roven 0 a "
                                          "etáž je označena jako holina."_cz)},
        {"OzviSeZakmAVek0", std::string("Pokud je věk je roven 0 a musí být zakmenění rovno 0, a naopak."_cz)},
        {"OzviSeZakmVetsi", std::string("Zakmenění příliš vysoké."_cz)},
        {"OzviSeNaDR_ZKR", std::string("Zkratka dřeviny je chybně."_cz)},
        {"OzviSeNaZnovuDR_ZKR", std::string("Zkratka dřeviny je chybně. Zadej ji znovu."_cz)},
        {"OzviSeNaProcentaZalesneni", std::string("Plocha zalesnění není rovna součtu plochy dřevin zalesnění."_cz)},
        {"OzviSeNaStihlKoef", std::string("Výška neodpovídá tloušťce."_cz)},
        {"OzviSeNaVyskaAVek", std::string("Výška neodpovídá věku."_cz)},
        {"OzviSeNaKonfliktBarev", std::string("Zásoba u dřeviny SM je zadána dvěma konfliktními způsoby. Změn "
                                              "tlačítkem $ modrou barvu jednoho z políček."_cz)},
        {"OzviSeEtazVyplnena", std::string("Etáž vyplněna."_cz)},
        {"OzviSeMZDNesmiByt", std::string("MZD nesmí být vyplněno."_cz)},
        {"OzviSeNaMZDzeZales", std::string("Navržené dřeviny k zalesnění nedosahují procenta MZD."_cz)},
        {"OzviSeNaStejnouDR_ZKR", std::string("Etáž obsahuje dvakrát dřevinu \"SM\"."_cz)},
    };
    for (const auto& [prikaz, text] : pripady) {
        RecorderNotifier notifier;
        RadekJednotky j;
        // Making sm current and renaming bk to "SM" gives the texts that name SM, such as the
        // duplicate and colour-conflict texts, the data they report.
        j.u.etaz1->DrevinaMN()->SetAktualniPrvek(j.u.sm);
        j.u.bk->FDR_ZKR = "SM";
        // "False" is written on purpose: each announcement must still fire.
        j.radek.SetPropertyValue(prikaz, "False");
        EXPECT_EQ(textyPoPipnuti(notifier), std::vector<std::string>{text}) << prikaz;
    }
    // A single spruce announces nothing.
    RecorderNotifier notifier;
    RadekJednotky j;
    j.radek.SetPropertyValue("OzviSeNaStejnouDR_ZKR", "True");
    EXPECT_TRUE(notifier.messages().empty());
}

TEST(RowCommands, ChecksOfCodesMarksAndCombinations)
{
    RecorderNotifier notifier;
    RadekJednotky j;
    // An empty name: the management set counts as in order, an owner does not; a name out of the list does not.
    codelists::TCiselNebix* c = ciselnikyJednotky(j.u.unit.get());
    auto* hs = new codelists::TCisHs();
    c->CisHsMN()->NextElement(hs);
    // The check reports an int, 1 for in order and 0 for not.
    for (const auto& [nazev, ok] : std::vector<std::pair<std::string, int32_t>>{{"", 1}, {"Smrkový", 1}, {"*12", 0}}) {
        hs->NAZEV_HS = nazev;
        EXPECT_EQ(j.radek.GetPropertyInt("CisHSvPoradku"), ok) << nazev;
    }
    EXPECT_EQ(j.radek.GetPropertyInt("CisMAJ_KODvPoradku"), 0);
    // No damage row, or one of kind 0, is in order whatever the code lists say.
    j.u.etaz1->DrevinaMN()->SetAktualniPrvek(j.u.bk);
    EXPECT_EQ(j.radek.GetPropertyInt("CisPOSKOZ_DvPoradku"), 1);
    j.u.etaz1->DrevinaMN()->SetAktualniPrvek(j.u.sm);
    j.u.posk->POSKOZ_D = 0;
    EXPECT_EQ(j.radek.GetPropertyInt("CisPOSKOZ_DvPoradku"), 1);

    j.u.etaz1->DrevinaMN()->SetAktualniPrvek(j.u.sm);
    // VytvorVlastnosti comes before any colour is set. Aqua must read as 5, yellow as 2, white as
    // 1 and InfoBk as 0. Any other colour reads as -1.
    j.u.sm->VytvorVlastnosti();
    const std::vector<std::pair<TColor, int32_t>> barvy{
        {clAqua, 5}, {clYellow, 2}, {clWhite, 1}, {clInfoBk, 0}, {static_cast<TColor>(0x123456), -1}};
    for (const auto& [barva, kod] : barvy) {
        j.u.sm->NastavBarvuProperty("BON_A", barva);
        EXPECT_EQ(j.radek.GetPropertyInt("BON_A_BAR"), kod);
    }

    struct Pripad {
        const char* etaz;
        int32_t vek, zakm, holina, zakmVek;
    };
    // The bare mark " 0" must go with age 0 and the reverse. Age 0 and stocking 0 must also go
    // together. So " 1" at age 30 with stocking 0 fails the second check only.
    for (const Pripad& p : std::vector<Pripad>{{" 0", 5, 0, 0, 0}, {" 1", 0, 0, 0, 1}, {" 0", 0, 0, 1, 1},
                                               {" 1", 30, 7, 1, 1}, {" 1", 30, 0, 1, 0}}) {
        j.u.etaz1->ETAZ = p.etaz;
        j.u.etaz1->VEK = p.vek;
        j.u.etaz1->ZAKM = p.zakm;
        EXPECT_EQ(j.radek.GetPropertyInt("HolinaAVek0vPoradku"), p.holina) << p.etaz << p.vek;
        EXPECT_EQ(j.radek.GetPropertyInt("Vek0aZakmvPoradku"), p.zakmVek) << p.etaz << p.vek << " " << p.zakm;
    }
    // Starting on the first species reads 0. One step reaches the last species and reads 1. A
    // further step stays on bk rather than wrapping.
    EXPECT_EQ(j.radek.GetPropertyInt("PosledniDrevina"), 0);
    j.radek.SetPropertyValue("NastavNaDalsiDrevinu", "True");
    EXPECT_EQ(j.radek.GetPropertyInt("PosledniDrevina"), 1);
    j.radek.SetPropertyValue("NastavNaDalsiDrevinu", "True");
    EXPECT_EQ(j.u.etaz1->DrevinaMN()->AktualniPrvek(), j.u.bk);
    j.u.sm->NastavBarvuProperty("DR_ZAS_CEL", clAqua);
    // The check reads the stock entry of the species before the current one, here sm's aqua total.
    // On the first species there is none, so it reads 0.
    EXPECT_EQ(j.radek.GetPropertyInt("PredchZadZasob"), 2);
    j.radek.SetPropertyValue("NastavNaPrvniDrevinu", "False");
    EXPECT_EQ(j.radek.GetPropertyInt("PredchZadZasob"), 0);
}

TEST(RowCommands, NormaliseDesignations)
{
    RecorderNotifier notifier;
    RadekJednotky j;
    // Examples: "b 1" keeps only "B". POR " A" becomes "a". LT " 3 k 1" loses its spaces and is
    // upper-cased to "3K1". Each command marks the edited element.
    j.u.dil->DIL = "b 1";
    j.radek.SetPropertyValue("UpravDIL", "True");
    EXPECT_EQ(j.u.dil->DIL, "B");
    EXPECT_TRUE(j.u.dil->BylEditovan);
    j.u.por->POR = " A";
    j.radek.SetPropertyValue("UpravPOR", "False");
    EXPECT_EQ(j.u.por->POR, "a");
    j.u.skup1a->LT = " 3 k 1";
    j.radek.SetPropertyValue("UpravLT", "True");
    EXPECT_EQ(j.u.skup1a->LT, "3K1");
    j.u.etaz1->DrevinaMN()->SetAktualniPrvek(j.u.sm);
    j.u.sm->FGEN_KLAS = "d";
    j.radek.SetPropertyValue("UpravGEN_KLAS", "True");
    EXPECT_EQ(j.u.sm->FGEN_KLAS, "D");
    // No first character: the range error stops the command before anything changes.
    j.u.skup1a->DAN = "  ";
    j.u.skup1a->BylEditovan = false;
    // The setter is called directly so the ERangeError reaches the test instead of passing through
    // the property layer.
    EXPECT_THROW(j.radek.SetUpravDAN(true), ERangeError);
    EXPECT_EQ(j.u.skup1a->DAN, "  ");
    EXPECT_FALSE(j.u.skup1a->BylEditovan);
}

TEST(RowCommands, DuplicateDesignationsAdvanceThroughTheAlphabet)
{
    {
        RecorderNotifier notifier;
        RadekJednotky j;
        for (const char* k : {"B", "X"}) {
            auto* d = new TDilec();
            j.u.odd->DilecMN()->NextElement(d);
            d->DIL = k;
        }
        // Index 2 is the "X" row, renamed to duplicate the fixture's dílec. The command steps past
        // the letters already used and lands on "C", never reaching X.
        auto* druhyA = as<TDilec>(j.u.odd->DilecMN()->Prvky()[2]);
        druhyA->DIL = "A";
        j.u.odd->DilecMN()->SetAktualniPrvek(druhyA);
        j.radek.SetPropertyValue("DuplicitaDIL", "True");
        EXPECT_EQ(druhyA->DIL, "C");
        EXPECT_EQ(textyPoPipnuti(notifier),
                  std::vector<std::string>{std::string("Dilec \"A\" existuje. Přejmenuji stávající dílec na \"C\""_cz)});
    }
    {
        RecorderNotifier notifier;
        RadekJednotky j;
        // With every letter from A to Z taken, the duplicate falls back to "-" and says why.
        for (char c = 'A'; c <= 'Z'; ++c) {
            auto* d = new TDilec();
            j.u.odd->DilecMN()->NextElement(d);
            d->DIL = std::string(1, c);
        }
        j.u.odd->DilecMN()->SetAktualniPrvek(j.u.dil);
        j.radek.SetPropertyValue("DuplicitaDIL", "True");
        EXPECT_EQ(j.u.dil->DIL, "-");
        EXPECT_EQ(textyPoPipnuti(notifier),
                  std::vector<std::string>{
                      std::string("Oddělení už obsahuje celou abecedu dílců. Přejmenovávám dílec na \"-\"."_cz)});
    }
    {
        // An upper-case stand letter never reaches "z" and runs out of character codes.
        RecorderNotifier notifier;
        RadekJednotky j;
        j.u.por->POR = "\xfe";
        auto* p = new TPorost();
        j.u.dil->PorostMN()->NextElement(p);
        p->POR = "\xfe";
        auto* q = new TPorost();
        j.u.dil->PorostMN()->NextElement(q);
        q->POR = "\xff";
        j.u.dil->PorostMN()->SetAktualniPrvek(j.u.por);
        // The throw must leave POR as it was.
        EXPECT_THROW(j.radek.SetDuplicitaPOR(true), ERangeError);
        EXPECT_EQ(j.u.por->POR, "\xfe");
    }
}

TEST(RowCommands, AddAfforestationAndDropDamageOfKindZero)
{
    RecorderNotifier notifier;
    RadekJednotky j;
    // The rows add up to 60 + 30. The new row gets the remaining 10, is marked aqua as computed
    // and is not counted as an edit.
    j.u.zal->ZAL_DR_P = 60;
    auto* druhy = new TZalesneni();
    j.u.etaz1->ZalesneniMN()->NextElement(druhy);
    druhy->FZAL_DR = "BK";
    druhy->ZAL_DR_P = 30;
    j.radek.SetPropertyValue("PridejZalesneni", "True");
    ASSERT_EQ(j.u.etaz1->ZalesneniMN()->PocetPrvku(), 3);
    auto* novy = as<TZalesneni>(j.u.etaz1->ZalesneniMN()->AktualniPrvek());
    EXPECT_EQ(novy->ZAL_DR_P, 10);
    EXPECT_EQ(novy->BarvaProperty("ZAL_DR_P"), clAqua);
    EXPECT_FALSE(novy->BylEditovan);
    // An empty afforestation row already exists, so the second call adds nothing and shows that
    // row with a message.
    j.radek.SetPropertyValue("PridejZalesneni", "False");
    EXPECT_EQ(j.u.etaz1->ZalesneniMN()->PocetPrvku(), 3);
    EXPECT_EQ(textyPoPipnuti(notifier),
              std::vector<std::string>{std::string(
                  "Prázdný řádek dřeviny zalesnění existuje. Zobrazuji existujicí dřevinný řádek."_cz)});

    // Damage kinds 0, 3, 0 on a stored species: the rows of kind 0 wait for the save's deletion; under a new species
    // they are simply gone.
    auto* nula = new TPoskozeni();
    j.u.sm->PoskozeniMN()->NextElement(nula);
    nula->POSKOZ_D = 0;
    // A nonzero RId marks the row as stored. nova gets no kind, yet it also ends among the deleted
    // rows.
    nula->RId = 90;
    auto* nova = new TPoskozeni();
    j.u.sm->PoskozeniMN()->NextElement(nova);
    j.u.etaz1->DrevinaMN()->SetAktualniPrvek(j.u.sm);
    j.radek.SetPropertyValue("SmazPoskozeni0", "True");
    // Only the fixture's damage row stays. Both kind-0 rows move, in order, to SmazanyPoskozeniMN.
    EXPECT_EQ(j.u.sm->PoskozeniMN()->Prvky(), std::vector<TElement*>{j.u.posk});
    EXPECT_EQ(j.u.sm->SmazanyPoskozeniMN()->Prvky(), (std::vector<TElement*>{nula, nova}));

    auto* nova_d = new TDrevina();
    j.u.etaz1->DrevinaMN()->NextElement(nova_d);
    auto* p0 = new TPoskozeni();
    nova_d->PoskozeniMN()->NextElement(p0);
    j.u.etaz1->DrevinaMN()->SetAktualniPrvek(nova_d);
    j.radek.SetPropertyValue("SmazPoskozeni0", "False");
    // A species that was never stored keeps no deleted list: both lists end empty.
    EXPECT_EQ(nova_d->PoskozeniMN()->PocetPrvku(), 0);
    EXPECT_EQ(nova_d->SmazanyPoskozeniMN()->PocetPrvku(), 0);
}

TEST(RowCommands, ColourConflictIsReadWithoutTouchingTheStoredMethod)
{
    RecorderNotifier notifier;
    RadekJednotky j;
    j.u.etaz1->DrevinaMN()->SetAktualniPrvek(j.u.sm);
    j.u.sm->ZPZADZAS = "2";
    // Reading the check must not rewrite ZPZADZAS.
    EXPECT_EQ(j.radek.GetPropertyInt("KonfliktBarevVZasobach"), 0);
    EXPECT_EQ(j.u.sm->ZPZADZAS, "2");
    j.u.sm->VytvorVlastnosti();
    j.u.sm->NastavBarvuProperty("VYCETNI_ZAKLADNA", clAqua);
    EXPECT_EQ(j.radek.GetPropertyInt("KonfliktBarevVZasobach"), 0);
    // Only with both VYCETNI_ZAKLADNA and ZAST aqua does the check report a conflict.
    j.u.sm->NastavBarvuProperty("ZAST", clAqua);
    EXPECT_EQ(j.radek.GetPropertyInt("KonfliktBarevVZasobach"), 1);
    EXPECT_EQ(j.u.sm->ZPZADZAS, "2");
    // Computing all stocks reports the conflict in one message naming SM.
    j.radek.SetPropertyValue("VypoctiVsechnyZasobyvEtazi", "True");
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_NE(notifier.messages()[0].find("SM"), std::string::npos);
}

TEST(RowCommands, ProposalsOfThinningFellingAndAfforestation)
{
    RecorderNotifier notifier;
    // Age 40 gives TV_NAL "1" and age 41 gives "0". Either way the thinning area copies ETAZ_PS
    // and TV_POC becomes 1.
    for (const auto& [vek, naleh] : std::vector<std::pair<int32_t, std::string>>{{40, "1"}, {41, "0"}}) {
        RadekJednotky j;
        j.u.etaz1->VEK = vek;
        j.u.etaz1->ETAZ_PS = 1.5;
        j.radek.SetPropertyValue("NavrhniTVJenPlochu", "True");
        EXPECT_EQ(j.u.etaz1->TV_NAL, naleh);
        EXPECT_DOUBLE_EQ(j.u.etaz1->TV_P, 1.5);
        EXPECT_EQ(j.u.etaz1->TV_POC, 1);
    }
    {
        RadekJednotky j;
        j.u.skup1a->FPlocha = 5.0;
        j.u.etaz1->ETAZ_PS = 2.5;
        j.u.etaz1->VEK = 110;
        j.u.etaz1->OBMYTI = 100;
        j.u.etaz1->OBN_DOBA = 20;
        j.u.sm->FDR_ZAS_CEL = 400;
        // The percentage is read before the command. If it is positive, TO_P is that share of 2.5
        // rounded half-even to hundredths: 33 gives 82.5, then 82, then 0.82. FDR_TO is then 400 ×
        // 0.82 / 5.0 = 65.6, which rounds to 66.
        const int32_t proc = j.u.etaz1->GetPROC_HS();
        j.radek.SetPropertyValue("NavrhniTO", "True");
        const double to = proc <= 0 ? 2.5 : num::roundHalfEven(proc * 2.5) / 100.0;
        EXPECT_DOUBLE_EQ(j.u.etaz1->TO_P, to);
        EXPECT_EQ(j.u.sm->FDR_TO, num::roundHalfEven(400 * (to / 5.0)));
        EXPECT_EQ(j.u.etaz1->FTO_ZPUSOB, "2");
    }
    {
        RadekJednotky j;
        j.u.skup1a->FPlocha = 3.0;
        j.u.etaz2->VEK = 0;
        // naEtaz comes after the values are set and makes etaz2 current for the command.
        naEtaz(j.u, j.u.skup1a, j.u.etaz2);
        j.radek.SetPropertyValue("NavrhniZalesneni", "True");
        // Age 0 gives afforestation kind "1" over the whole group area of 3.0. The next case, age
        // 30 with 0.8 felled, gives kind "3" over 0.8.
        EXPECT_EQ(j.u.etaz2->FZAL_DRUH, "1");
        EXPECT_DOUBLE_EQ(j.u.etaz2->GetZAL_P_PIM(), 3.0);
    }
    {
        RadekJednotky j;
        j.u.etaz2->VEK = 30;
        j.u.etaz2->TO_P = 0.8;
        naEtaz(j.u, j.u.skup1a, j.u.etaz2);
        j.radek.SetPropertyValue("NavrhniZalesneni", "True");
        EXPECT_EQ(j.u.etaz2->FZAL_DRUH, "3");
        EXPECT_DOUBLE_EQ(j.u.etaz2->GetZAL_P_PIM(), 0.8);
    }
}

// Appends a row for the species list and condition, with every ProcTV entry set to procento. Rows
// added later come after earlier ones.
codelists::TProbirkaRur* radekProbirek(codelists::TCiselNebix* c, const std::string& dreviny, int32_t procento,
                                       const std::string& podminka = "")
{
    auto* r = new codelists::TProbirkaRur();
    r->Drevina = dreviny;
    r->Podminka = podminka;
    r->ProcTV.fill(procento);
    c->ProbirkaRurMN()->NextElement(r);
    return r;
}

TEST(ThinningTable, AdmixtureVariants)
{
    struct Pripad {
        const char* kod;
        int32_t zast, tabulka;
        bool setrit;
        int32_t v1, v2, v3;
    };
    // v1 to v3 are stages 1 to 3. With saving, BK at 20 gets half of 18, which is 9. Without it,
    // BK gets 18, 18, 9. SM at share 25 keeps 30, while at 24 it gets 10. "kos" keeps 30, while "
    // s m x " gets 10.
    const std::vector<Pripad> pripady{
        {"BK", 20, 18, true, 9, 9, 9},       {"BK", 20, 18, false, 18, 18, 9},
        {"BR", 10, 60, false, 60, 100, 100}, {"BR", 10, 60, true, 100, 100, 100},
        {"SM", 25, 30, true, 30, 30, 30},    {"SM", 24, 30, true, 10, 10, 10},
        {"kos", 5, 30, true, 30, 30, 30},    {" s m x ", 5, 30, true, 10, 10, 10},
    };
    for (const Pripad& p : pripady) {
        // The switch is set inside a scope created per case, so each iteration starts from the
        // defaults.
        forest::ScopedForestSwitches prepinace;
        forest::switches().ZasetrovatHodnotnePrimesy = p.setrit;
        RadekJednotky j;
        codelists::TCiselNebix* c = ciselnikyJednotky(j.u.unit.get());
        codelists::TProbirkaRur* r = radekProbirek(c, p.kod, p.tabulka);
        j.u.sm->FDR_ZKR = p.kod;
        j.u.sm->ZAST = p.zast;
        const int32_t dostal[] = {forest::procentoZTabulky(*r, *j.u.sm, 1), forest::procentoZTabulky(*r, *j.u.sm, 2),
                                  forest::procentoZTabulky(*r, *j.u.sm, 3)};
        EXPECT_EQ(dostal[0], p.v1) << p.kod << p.setrit;
        EXPECT_EQ(dostal[1], p.v2) << p.kod << p.setrit;
        EXPECT_EQ(dostal[2], p.v3) << p.kod << p.setrit;
    }
}

TEST(ThinningTable, ProposalsTakeTheLastApplicableRowAndKeepTypedPercentages)
{
    RecorderNotifier notifier;
    RadekJednotky j;
    codelists::TCiselNebix* c = ciselnikyJednotky(j.u.unit.get());
    // Both rows apply at age 50. The later "SM,BK" row at 20 must win, and the spaced condition "
    // vzdy " is accepted.
    radekProbirek(c, "SM", 10, " vzdy ");
    radekProbirek(c, "SM,BK", 20, "VEK > 40");
    j.u.etaz1->VEK = 50;
    j.u.sm->FDR_ZKR = "SM";
    j.u.bk->FDR_ZKR = "BK";
    j.u.sm->ZAST = 60;
    j.u.bk->ZAST = 40;
    j.u.sm->FDR_ZAS_CEL = 500;
    j.u.sm->FDR_ZAS_HA = 250;
    j.u.etaz1->DrevinaMN()->SetAktualniPrvek(j.u.bk);
    j.radek.SetPropertyValue("NavrhniJenKubikyTVTabul", "True");
    // 20% of the 500 total is 100, and 20% of the 250 per hectare is 50. The current species stays
    // bk, and no storey area is set.
    EXPECT_EQ(j.u.sm->N_ProcentoTV, 20);
    EXPECT_EQ(j.u.sm->FDR_TV, 100);
    EXPECT_EQ(j.u.sm->FN_ObjemHaTV, 50);
    EXPECT_EQ(j.u.etaz1->DrevinaMN()->AktualniPrvek(), j.u.bk);
    EXPECT_DOUBLE_EQ(j.u.etaz1->TV_P, 0.0);  // no storey step

    j.u.sm->VytvorVlastnosti();
    // The aqua mark makes 7 a typed percentage. This command keeps it and uses it: 7% of 500 is
    // 35.
    j.u.sm->NastavBarvuProperty("N_ProcentoTV", clAqua);
    j.u.sm->N_ProcentoTV = 7;
    j.radek.SetPropertyValue("NavrhniKubikyTVTabulVynechModre", "True");
    EXPECT_EQ(j.u.sm->N_ProcentoTV, 7);
    EXPECT_EQ(j.u.sm->FDR_TV, 35);
    EXPECT_EQ(j.u.sm->FN_ObjemHaTV, 18);  // 17.5 to even

    radekProbirek(c, "BK", 5, "VEK >");
    // A later row whose condition does not parse makes the proposal throw SyntaxExcept. The
    // current species stays bk.
    EXPECT_THROW(j.radek.SetNavrhniTVPuv(true), SyntaxExcept);
    EXPECT_EQ(j.u.etaz1->DrevinaMN()->AktualniPrvek(), j.u.bk);
}

TEST(ThinningTable, PercentageAtAnotherAgePutsTheAgeBack)
{
    RecorderNotifier notifier;
    forest::ScopedForestSwitches prepinace;
    forest::switches().probirky_Z_Tabulky = true;
    RadekJednotky j;
    codelists::TCiselNebix* c = ciselnikyJednotky(j.u.unit.get());
    codelists::TProbirkaRur* r = radekProbirek(c, "SM", 0);
    r->ProcTV[8] = 12;   // age 50
    r->ProcTV[12] = 16;  // age 70
    j.u.sm->FDR_ZKR = "SM";
    j.u.sm->ZAST = 100;
    j.u.etaz1->VEK = 50;
    // Moving the group away lets the test see that the call moves the position back to the
    // species' storey.
    j.u.por->PorostniSkupinaMN()->SetAktualniPrvek(j.u.skup2);
    EXPECT_EQ(forest::ProcentoTVProVek(*j.u.sm, 70), 16);
    EXPECT_EQ(j.u.etaz1->VEK, 50);
    EXPECT_EQ(j.u.unit->PorostniSkupinaKdyzJe(), j.u.skup1a);  // the position moved to the species' storey

    // A negative table entry gives 0, while the raw -5 stays in ProcentoTVVyhled.
    r->ProcTV[12] = -5;
    EXPECT_EQ(forest::ProcentoTVProVek(*j.u.sm, 70), 0);
    EXPECT_EQ(j.u.sm->ProcentoTVVyhled, -5);

    r->Podminka = "VEK >";
    // Even when the condition throws, the storey's age is put back to 50.
    EXPECT_THROW(forest::ProcentoTVProVek(*j.u.sm, 70), SyntaxExcept);
    EXPECT_EQ(j.u.etaz1->VEK, 50);
}

TEST(ManagementSetCommand, SpecialConditionsVoteByShares)
{
    struct Pripad {
        const char* minimum;
        const char* podminka2;
        int32_t hs;
        int zprav;
    };
    // Row one picks 77 when ZAST > 50 with the given minimum share. Row two picks 88 with minimum
    // 0, but its condition ZAST > 90 matches nothing.
    const std::vector<Pripad> pripady{
        {"50", "ZAST > 90", 77, 0},  // spruce 60 > 50
        {"70", "ZAST > 90", 77, 0},  // no minimum reached: the largest sum, 60
        {"70", "(((", 77, 1},        // a condition that does not parse is told once and skipped
    };
    for (const Pripad& p : pripady) {
        RecorderNotifier notifier;
        RadekJednotky j;
        codelists::TCiselNebix* c = ciselnikyJednotky(j.u.unit.get());
        j.u.sm->ZAST = 60;
        j.u.bk->ZAST = 40;
        j.u.etaz1->ChybaHSDleRur = "ZAPIS CHYBU";
        auto* s1 = new codelists::TSpecPodHSRur();
        s1->PodminHS = "ZAST > 50";
        s1->UrciHS = "77";
        s1->MinZastoupHS = p.minimum;
        c->SpecPodHSRurMN()->NextElement(s1);
        auto* s2 = new codelists::TSpecPodHSRur();
        s2->PodminHS = p.podminka2;
        s2->UrciHS = "88";
        s2->MinZastoupHS = "0";
        c->SpecPodHSRurMN()->NextElement(s2);
        j.radek.SetPropertyValue("VypoctiHospSoub", "True");
        EXPECT_EQ(j.u.etaz1->HS, p.hs) << p.minimum << p.podminka2;
        EXPECT_EQ(static_cast<int>(notifier.messages().size()), p.zprav);
        if (p.zprav == 1) {
            // The message is the fixed prefix followed by the raw condition text.
            EXPECT_EQ(notifier.messages()[0], std::string("chyba v podmínce "_cz) + "(((");
        }
        EXPECT_TRUE(j.u.etaz1->BylEditovan);
    }
}

} // namespace

namespace {

// Every command and check of the row on a unit without compartments, and on the small unit with odd values: each
// gives its message, error or default, and nothing crashes.
TEST(RowCommands, EveryCommandAndCheckOnAnEmptyUnitAndOnOddValues)
{
    // Every property from DoplnEtaz_PSDlePODIL_ET onward, in class order, is collected: writable
    // ones as commands, the rest as checks.
    const ClassInfo& trida = TLHCPrezCele::staticClassInfo();
    std::vector<const PropInfo*> prikazy, kontroly;
    const int od = trida.indexOfProp("DoplnEtaz_PSDlePODIL_ET");
    ASSERT_GE(od, 0);
    for (int i = od; i < trida.propCount(); ++i) {
        const PropInfo* p = trida.prop(i);
        (p->canWrite() ? prikazy : kontroly).push_back(p);
    }
    // The count of 169 is pinned, so adding or removing a row property shows up here.
    EXPECT_EQ(prikazy.size() + kontroly.size(), 169u);
    for (int pokus = 0; pokus < 2; ++pokus) {
        RecorderNotifier notifier;
        // 40 scripted form answers are queued for commands that open a form.
        for (int i = 0; i < 40; ++i) notifier.scriptFormAnswer({false, false});
        test::UnitPtr prazdna(new TLHCMoje());
        SmallUnit u = makeSmallUnit();
        if (pokus == 1) {
            // The odd values are a NaN storey area, a huge group area, an unusual stock method
            // string, the largest int32 stock and an empty DIL. The storey is then made current
            // again.
            u.etaz1->ETAZ_PS = std::nan("");
            u.skup1a->FPlocha = 1e300;
            u.sm->ZPZADZAS = "\x01\xff";
            u.sm->FDR_ZAS_HA = 2147483647;
            u.dil->DIL = "";
            naEtaz(u, u.skup1a, u.etaz1);
        }
        // Pass 0 works on an empty TLHCMoje without compartments; pass 1 on the small unit with
        // the odd values.
        TLHCPrezCele radek(pokus == 0 ? prazdna.get() : u.unit.get());
        int chyb = 0;
        for (const PropInfo* p : prikazy) {
            try {
                // Enumeration commands get "normalne"; all others get "True".
                radek.SetPropertyValue(p->name, p->kind == TTypeKind::tkEnumeration ? "normalne" : "True");
            } catch (const EFrameworkError&) {
                ++chyb;
            }
        }
        for (const PropInfo* p : kontroly) {
            try {
                radek.GetPropertyValue(p->name);
            } catch (const EFrameworkError&) {
                ++chyb;
            }
        }
        // Only EFrameworkError is caught. Any other exception fails the test, and not every
        // property may throw.
        EXPECT_LT(chyb, static_cast<int>(prikazy.size() + kontroly.size())) << pokus;
    }
}

} // namespace

namespace {

TEST(RowCommands, TerrainGroupByEdition)
{
    struct Pripad {
        const char* terTyp;
        bool sedlin;
        const char* predtim;
        const char* potom;
    };
    // Without the sedlin edition, the codes map to A to E and an unknown or empty code gives "".
    // With the edition, other letters apply, and "24" leaves the old value untouched.
    const std::vector<Pripad> pripady{
        {"24", false, "x", "D"}, {"12", false, "x", "A"}, {"14", false, "x", "B"}, {"15", false, "x", "C"},
        {"33", false, "x", "E"}, {"99", false, "x", ""},  {"", false, "x", ""},   {"24", true, "x", "x"},
        {"21", true, "x", "U"},  {"32", true, "x", "S"},  {"46", true, "x", "L"}, {"59", true, "x", "E"},
        {"42", true, "x", "K"},  {"13", true, "x", "F"},
    };
    for (const Pripad& p : pripady) {
        RecorderNotifier notifier;
        RadekJednotky j;
        j.u.unit->VerzeProSLPSedlin = p.sedlin;
        j.u.skup1a->TER_TYP = p.terTyp;
        j.u.skup1a->Terenni_skupina = p.predtim;
        j.radek.SetPropertyValue("DoplnTerenniSkupinu", "True");
        EXPECT_EQ(j.u.skup1a->Terenni_skupina, p.potom) << p.terTyp << " " << p.sedlin;
        // The edited flag is expected only when the value actually changed.
        EXPECT_EQ(j.u.skup1a->BylEditovan, std::string(p.predtim) != p.potom) << p.terTyp;
    }
}

TEST(RowCommands, FillsFromOtherValues)
{
    RecorderNotifier notifier;
    RadekJednotky j;
    TEtaz* e = j.u.etaz1;
    j.u.skup1a->FPlocha = 4.0;
    j.u.skup1a->LT = "3K1";
    // Both fill commands take "3K" from LT "3K1". The storey area is then filled from the 4.0
    // group area.
    j.radek.SetPropertyValue("DoplnSLT", "True");
    EXPECT_EQ(j.u.skup1a->FSLT, "3K");
    j.u.skup1a->FSLT.clear();
    j.radek.SetPropertyValue("DoplnSLT1", "True");
    EXPECT_EQ(j.u.skup1a->FSLT, "3K");
    j.radek.SetPropertyValue("DoplnEtaz_PS", "True");
    EXPECT_DOUBLE_EQ(e->ETAZ_PS, 4.0);
    // The command fills 4 only over the first value. A typed 2 stays.
    j.radek.SetPropertyValue("M_Z_ZASOBYVypln4", "True");
    EXPECT_EQ(e->M_Z_ZASOBY, 4);
    e->M_Z_ZASOBY = 2;
    j.radek.SetPropertyValue("M_Z_ZASOBYVypln4", "True");
    EXPECT_EQ(e->M_Z_ZASOBY, 2);
    e->HOSP_TV = " ";
    j.radek.SetPropertyValue("HOSP_TVnaV", "True");
    EXPECT_EQ(e->HOSP_TV, "V");
    j.radek.SetPropertyValue("NastavVedleDoEtaze", "True");
    EXPECT_EQ(e->EtVedle, "A");

    // Shares and areas of a storey follow a typed share or area, and the reduced areas follow.
    e->ZajistiVlastnosti();
    e->PODIL_ET = 25;
    j.radek.SetPropertyValue("DoplnEtaz_PSDlePODIL_ET", "True");
    EXPECT_DOUBLE_EQ(e->ETAZ_PS, 4.0);  // the share is not typed: nothing
    e->NastavBarvuProperty("PODIL_ET", clAqua);
    e->NastavBarvuProperty("ETAZ_PS", clAqua);
    // With both marked typed, the area becomes 25% of 4.0 = 1.0 and turns yellow. After that, 3.0
    // of 4.0 gives 75%.
    j.radek.SetPropertyValue("DoplnEtaz_PSDlePODIL_ET", "True");
    EXPECT_DOUBLE_EQ(e->ETAZ_PS, 1.0);
    EXPECT_EQ(e->BarvaProperty("ETAZ_PS"), clYellow);
    e->ETAZ_PS = 3.0;
    e->NastavBarvuProperty("ETAZ_PS", clAqua);
    j.radek.SetPropertyValue("DoplnPODIL_ETdleETAZ_PS", "True");
    EXPECT_EQ(e->PODIL_ET, 75);
    EXPECT_EQ(e->BarvaProperty("PODIL_ET"), clYellow);
    // The reduced areas of both storeys must add up to the group area.
    EXPECT_NEAR(j.u.etaz1->ETAZ_PP + j.u.etaz2->ETAZ_PP, 4.0, 1e-9);

    // A group designation that is a storey designation names the storey.
    j.u.skup1a->PSK = " 3a";
    j.radek.SetPropertyValue("DoplnEtazZPSK", "True");
    EXPECT_EQ(e->ETAZ, " 3a");
    j.u.skup1a->PSK = " 3a/ 4";
    // " 3a/ 4" is not a single storey designation, so ETAZ keeps " 3a".
    j.radek.SetPropertyValue("DoplnEtazZPSK", "True");
    EXPECT_EQ(e->ETAZ, " 3a");
}

TEST(RowCommands, ThinningAndSharesFromTypedValues)
{
    RecorderNotifier notifier;
    RadekJednotky j;
    TEtaz* e = j.u.etaz1;
    e->TV_P = 0.5;
    e->ETAZ_PS = 2.0;
    e->ZAKM = 10;
    for (TDrevina* d : {j.u.sm, j.u.bk}) {
        d->VytvorVlastnosti();
        d->FDR_ZAS_HA = 200;
        d->FDR_ZAS_CEL = 400;
    }
    j.u.sm->NastavBarvuProperty("N_ObjemHaTV", clAqua);
    j.u.sm->FN_ObjemHaTV = 30;
    j.u.bk->NastavBarvuProperty("DR_TV", clAqua);
    j.u.bk->FDR_TV = 20;
    // sm's typed 30 per hectare times TV_P 0.5 gives 15 in total, and 30 of 200 gives 15%. bk's
    // typed total of 20 gives 20 / 0.5 = 40 per hectare and 20 of 400 = 5%.
    j.radek.SetPropertyValue("DopoctiDRTV_Proc", "True");
    EXPECT_EQ(j.u.sm->FDR_TV, 15);
    EXPECT_EQ(j.u.sm->N_ProcentoTV, 15);
    EXPECT_EQ(j.u.sm->BarvaProperty("DR_TV"), clInfoBk);
    EXPECT_EQ(j.u.bk->FDR_TV, 20);
    j.radek.SetPropertyValue("DopoctiTVHa_Proc", "True");
    EXPECT_EQ(j.u.bk->FN_ObjemHaTV, 40);
    EXPECT_EQ(j.u.bk->N_ProcentoTV, 5);
    EXPECT_FALSE(j.u.bk->BylEditovan);

    // A typed total stock gives the share from the reduced area; the other stock marks become computed.
    j.u.sm->FZAS_TAB_HA = 400;
    j.u.sm->NastavBarvuProperty("DR_ZAS_CEL", clAqua);
    j.u.sm->NastavBarvuProperty("ZAST", clAqua);
    j.u.sm->NastavBarvuProperty("DR_ZAS_HA", clAqua);
    // DR_ZAS_CEL keeps its aqua mark, while ZAST and DR_ZAS_HA turn InfoBk as computed values.
    j.radek.SetPropertyValue("DopoctiPoDR_ZAS_CEL", "True");
    EXPECT_EQ(j.u.sm->ZAST, 50);  // 400 / 400 = 1 ha of 2 ha fully stocked
    EXPECT_EQ(j.u.sm->BarvaProperty("ZAST"), clInfoBk);
    EXPECT_EQ(j.u.sm->BarvaProperty("DR_ZAS_HA"), clInfoBk);
    EXPECT_EQ(j.u.sm->BarvaProperty("DR_ZAS_CEL"), clAqua);
}

TEST(RowCommands, ManagementSetRowGivesRotationAndManagementForm)
{
    RecorderNotifier notifier;
    RadekJednotky j;
    codelists::TCiselNebix* c = ciselnikyJednotky(j.u.unit.get());
    auto* hs = new codelists::TCisHs();
    hs->CISLO_HS = 25;
    hs->OBMYTI = 110;
    hs->OBN_DOBA = 30;
    hs->HOSP_ZP = 3;
    c->CisHsMN()->NextElement(hs);
    j.u.etaz1->HS = 25;
    // The management-set row 25 supplies rotation, regeneration period, the POC_OBNOVY result and
    // management form 3.
    j.radek.SetPropertyValue("VypoctiObmytiObnDobu", "True");
    EXPECT_EQ(j.u.etaz1->OBMYTI, 110);
    EXPECT_EQ(j.u.etaz1->OBN_DOBA, 30);
    EXPECT_EQ(j.u.etaz1->POC_OBNOVY, hs->POC_OBNOVY());
    j.radek.SetPropertyValue("VypoctiHOSP_ZP", "True");
    EXPECT_EQ(j.u.skup1a->HOSP_ZP, 3);
    // No row has number 26, so the rotation falls to 0 and the management form to 1.
    j.u.etaz1->HS = 26;
    j.radek.SetPropertyValue("VypoctiObmytiObnDobu", "True");
    EXPECT_EQ(j.u.etaz1->OBMYTI, 0);
    j.radek.SetPropertyValue("VypoctiHOSP_ZP", "True");
    EXPECT_EQ(j.u.skup1a->HOSP_ZP, 1);
}

} // namespace
