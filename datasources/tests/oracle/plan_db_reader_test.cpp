// The plan database's list, login, header and compartment reader over a SQLite database of the server's layout.
#include <gtest/gtest.h>

#include "datasources_oracle/DtbLes.h"
#include "datasources_oracle/DtbVyb.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "framework/Elements.h"
#include "framework/U_props.h"
#include "plan_db_fixture.h"
#include "platform/cz.h"
#include "testsupport/recorder_notifier.h"

#include <deque>
#include <memory>

using namespace lhp;
using namespace lhp::literals;
using test::Row;

namespace {

// The unit key shared by every insert helper below.
constexpr std::int64_t K = 123;   // LHC_KOD
constexpr std::int64_t KI = 7;    // LHC_KOD_ID

void porost(sql::Connection& c, std::int64_t odd, std::int64_t oddId, const std::string& dil, const std::string& por,
            const std::string& text = "text", const std::string& ur1 = "11", const std::string& ur2 = "22")
{
    // Twenty values in POROST's column order: ur1 and ur2 fill OR_UR1_KOD and OR_UR2_KOD, and
    // OR_UR3_KOD is always "33".
    test::insertRow(c, "POROST",
                    Row() << K << KI << odd << oddId << dil << por << std::string("5") << std::string("31")
                          << std::string("a") << std::string("101") << ur1 << ur2 << std::string("33")
                          << std::string("r") << text << std::int64_t{42} << std::string("2001") << std::string("10")
                          << std::int64_t{1} << std::string("3"));
}

void skupina(sql::Connection& c, std::int64_t odd, std::int64_t oddId, const std::string& dil, const std::string& por,
             const std::string& psk, double area)
{
    // area fills PSK_P0, PSK_V and PSK_P alike; the 2.5 written for 1a1 is read back as PSK_P
    // "2,5".
    test::insertRow(c, "POROST_SKUP",
                    Row() << K << KI << odd << oddId << dil << por << psk << std::int64_t{1} << std::int64_t{601}
                          << std::string("3B") << std::string("1") << area << area << area << std::string("501")
                          << std::int64_t{2} << std::string("pozn"));
}

void etaz(sql::Connection& c, std::int64_t odd, std::int64_t oddId, const std::string& dil, const std::string& por,
          const std::string& psk, const std::string& et, std::int64_t vek)
{
    Row r;
    // Thirty values in ETAZ's column order; vek lands in VEK, and the rest are fixed or zero.
    r << K << KI << odd << oddId << dil << por << psk << et << std::string("V") << 100.0 << 100.0 << vek
      << std::int64_t{8} << std::int64_t{1} << std::int64_t{100} << std::int64_t{20} << 0.0 << std::int64_t{0}
      << std::int64_t{0} << 0.0 << std::int64_t{0} << std::int64_t{0} << 0.0 << std::string("") << std::string("")
      << 0.0 << std::string("") << std::int64_t{0} << std::int64_t{0} << std::int64_t{0};
    test::insertRow(c, "ETAZ", r);
}

void drevina(sql::Connection& c, std::int64_t odd, std::int64_t oddId, const std::string& dil, const std::string& por,
             const std::string& psk, const std::string& et, const std::string& dr, std::int64_t zast,
             std::int64_t zasoba, std::int64_t sousi = 0)
{
    Row r;
    // zasoba fills DR_ZAS_HA and twice its value fills DR_ZAS_CEL. Example: SM with 300 stores
    // 600, the value the volume check compares. sousi goes into OBJ_SOUSI.
    r << K << KI << odd << oddId << dil << por << psk << et << dr << std::string("A") << std::string("")
      << std::string("") << std::string("") << zast << std::int64_t{25} << std::int64_t{30} << std::int64_t{28}
      << std::int64_t{0} << zasoba << zasoba * 2 << std::string("") << std::int64_t{3} << std::int64_t{0}
      << sousi;
    test::insertRow(c, "DREVINA", r);
}

void unit(sql::Connection& c)
{
    // ETAT_TO is 1000 and ETAT_TC is 1600; the header test expects ETAT_TO 1000 and ETAT_TV 600
    // from them.
    test::insertRow(c, "LHC",
                    Row() << K << KI << std::string("2020") << std::string("2029")
                          << std::string("Žďárský les"_cz) << std::int64_t{1000} << std::int64_t{1600});
    // storeys are stored as the program holds them (" 1 ")
    // compartment 12: stand 1A with one group, one storey, two species (one damaged), afforestation,
    // a category, a non-forest plot and other land
    porost(c, 12, 500, "A", "1");
    skupina(c, 12, 500, "A", "1", "1a1", 2.5);
    etaz(c, 12, 500, "A", "1", "1a1", " 1 ", 120);
    drevina(c, 12, 500, "A", "1", "1a1", " 1 ", "SM", 70, 300);
    drevina(c, 12, 500, "A", "1", "1a1", " 1 ", "BK", 30, 100);
    // A single damage row for SM in compartment 12, so that species is expected to read one damage
    // element.
    test::insertRow(c, "SKODY", Row() << K << KI << std::int64_t{12} << std::int64_t{500} << std::string("A")
                                      << std::string("1") << std::string("1a1") << std::string(" 1 ")
                                      << std::string("SM") << std::int64_t{3} << std::int64_t{2} << std::int64_t{1});
    test::insertRow(c, "DREV_ZALES", Row() << K << KI << std::int64_t{12} << std::int64_t{500} << std::string("A")
                                           << std::string("1") << std::string("1a1") << std::string(" 1 ")
                                           << std::string("BK") << std::string("U") << std::int64_t{40} << 0.8);
    test::insertRow(c, "PREKRYV", Row() << K << KI << std::int64_t{12} << std::int64_t{500} << std::string("A")
                                        << std::string("1") << std::string("32a"));
    test::insertRow(c, "BEZLESI", Row() << K << KI << std::int64_t{12} << std::int64_t{500} << std::string("A")
                                        << std::string("1") << std::int64_t{4} << std::int64_t{1}
                                        << std::int64_t{612345} << 0.3 << 0.3 << 0.3 << std::string("L")
                                        << std::string("1") << std::int64_t{1});
    test::insertRow(c, "JINE_POZ", Row() << K << KI << std::int64_t{12} << std::int64_t{500} << std::string("A")
                                         << std::string("1") << std::int64_t{2} << std::int64_t{612345}
                                         << std::int64_t{1} << std::string("9") << std::int64_t{601} << 0.2
                                         << 0.2 << 0.2 << std::string("X") << std::string("2")
                                         << std::int64_t{1});
    // the same stand twice: the second row's values win
    porost(c, 12, 500, "A", "2", "first");
    porost(c, 12, 500, "A", "2", "second");
    // an apostrophe in the group's designation reads like any other character
    porost(c, 12, 500, "B", "1");
    // The group name contains an apostrophe, which is also used in ETAZ; the reader's storey query
    // for it must still find the row.
    skupina(c, 12, 500, "B", "1", "1'a", 1.0);
    etaz(c, 12, 500, "B", "1", "1'a", " 1 ", 40);
    // compartment 13 has two compartment IDs: the read ends at the change
    porost(c, 13, 600, "A", "1");
    porost(c, 13, 601, "B", "1");
    // equal organisation-level codes give two levels
    porost(c, 14, 700, "A", "1", "t", "55", "55");
    // compartment 15: a wholly dry spruce (the element then reads its code as "SOJ") with two damage rows
    porost(c, 15, 800, "A", "1");
    skupina(c, 15, 800, "A", "1", "1a1", 1.0);
    etaz(c, 15, 800, "A", "1", "1a1", " 1 ", 60);
    // OBJ_SOUSI 100 is read as PROC_SOUS 100, and the test then expects the code "SOJ" instead of
    // "SM".
    drevina(c, 15, 800, "A", "1", "1a1", " 1 ", "SM", 100, 200, 100);
    // Two damage rows, with kinds 3 and 5 and degrees 2 and 4, are expected back in this order.
    for (const auto& [druh, stupen] : {std::pair<std::int64_t, std::int64_t>{3, 2}, {5, 4}}) {
        test::insertRow(c, "SKODY", Row() << K << KI << std::int64_t{15} << std::int64_t{800} << std::string("A")
                                          << std::string("1") << std::string("1a1") << std::string(" 1 ")
                                          << std::string("SM") << druh << stupen << std::int64_t{1});
    }
}

// Records each login prompt before answering it and answers from a queue; an empty queue cancels.
// Key dialogs always cancel, and ending a transaction always answers false.
struct ScriptedLogin : oracle::OracleDialogy {
    std::deque<oracle::Prihlaseni> answers;  // alias, user, password, ok
    std::vector<oracle::Prihlaseni> shown;
    void prihlaseni(oracle::Prihlaseni& data) override
    {
        shown.push_back(data);
        if (answers.empty()) {
            data.ok = false;
            return;
        }
        data = answers.front();
        answers.pop_front();
    }
    void seznamLHC(oracle::TFU_DTB_LES&) override {}
    void klicLHC(oracle::KlicLHC& data) override { data.ok = false; }    bool ukonceniTransakce() override { return false; }
    void vyberOddId(oracle::VyberOddId&) override {}
};

struct ElementFree {
    // Elements are released with destroy, so OwnedOdd frees a read compartment through it.
    void operator()(TElement* e) const { destroy(e); }
};
using OwnedOdd = std::unique_ptr<TOddeleni, ElementFree>;

template <class E> E* cur(TLesniMnozina* list)
{
    // The list's current element, cast with as<E>.
    return as<E>(list->AktualniPrvek());
}

// The element of the list whose key property holds the value.
template <class E> E* named(TLesniMnozina* list, std::string_view property, const std::string& value)
{
    return as<E>(list->PrvekPodleHodnotyProperty(property, value));
}

class PlanDbReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts from the same data, with one LHP login queued.
        db.create(unit);
        login.answers.push_back({"LHP", "LHP", "ruv", true});
    }
    test::PlanDb db;
    test::RecorderNotifier notices;
    ScriptedLogin login;
    oracle::ScopedOracleDialogy scope{login};
};

} // namespace

TEST_F(PlanDbReader, ListHeaderAndAWholeCompartment)
{
    oracle::TFU_DTB_LES form;
    form.OtevriSeznamLHC();
    ASSERT_EQ(login.shown.size(), 1u);
    EXPECT_EQ(login.shown[0].userName, "LHP");
    EXPECT_EQ(login.shown[0].alias, "LHP");
    // The list is expected to open inside a transaction on a connection with these three
    // parameters.
    EXPECT_TRUE(form.LHP_DATABASE.inTransaction());
    EXPECT_EQ(form.LHP_DATABASE.params(),
              (std::vector<std::string>{"SQLPASSTHRU MODE=SHARED NOAUTOCOMMIT", "USER NAME=LHP", "PASSWORD=ruv"}));
    ASSERT_FALSE(form.QuLHC.eof());
    EXPECT_EQ(form.QuLHC.asInteger("LHC_KOD"), K);
    // a second opening does not ask again
    form.OtevriSeznamLHC();
    EXPECT_EQ(login.shown.size(), 1u);

    // Created with new and freed below with destroy, as elements are.
    TLHC* lhc = new TLHC();
    oracle::NactiHlavickuLHC(*lhc, form.QuNact, "123", "7");
    EXPECT_EQ(lhc->LHC_NAZ, std::string("Žďárský les"_cz));
    EXPECT_EQ(lhc->LHC_KOD_ID, 7);
    EXPECT_EQ(lhc->ETAT_TO, 1000);
    EXPECT_EQ(lhc->ETAT_TV, 600);
    // The composed text shows the key values inline, in two lines.
    EXPECT_EQ(form.QuNact.statement().literalLines(),
              (std::vector<std::string>{"select * from LHC ", "where (LHC_KOD=123)and(LHC_KOD_ID=7)"}));
    destroy(lhc);

    OwnedOdd odd(oracle::NactiOddeleniLHP("123", "7", "12", nullptr, form));
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->ODD, 12);
    EXPECT_EQ(odd->RId, 500);
    // Compartment 12 has dilce A and B, and dilec A has two stands because the doubled A2 counts
    // as one.
    EXPECT_EQ(odd->DilecMN()->PocetPrvku(), 2);
    TDilec* a = named<TDilec>(odd->DilecMN(), "DIL", "A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->PorostMN()->PocetPrvku(), 2);
    TPorost* p1 = named<TPorost>(a->PorostMN(), "POR", "1");
    ASSERT_TRUE(p1);
    EXPECT_EQ(p1->Org_UrovenMN()->PocetPrvku(), 3);
    ASSERT_EQ(p1->PorostniSkupinaMN()->PocetPrvku(), 1);
    auto* s = cur<TPorostniSkupina>(p1->PorostniSkupinaMN());
    EXPECT_EQ(s->PSK, "1a1");
    EXPECT_EQ(U_props::GetPropValueByName(s, "PSK_P"), "2,5");
    auto* e = cur<TEtaz>(s->EtazMN());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->VEK, 120);
    EXPECT_EQ(e->DrevinaMN()->PocetPrvku(), 2);
    auto* sm = named<TDrevina>(e->DrevinaMN(), "DR_ZKR", "SM");
    ASSERT_TRUE(sm) << "species named by their code";
    EXPECT_EQ(sm->ZAST, 70);
    EXPECT_EQ(sm->PoskozeniMN()->PocetPrvku(), 1);
    EXPECT_EQ(e->ZalesneniMN()->PocetPrvku(), 1);
    EXPECT_EQ(p1->Kategorie1MN()->PocetPrvku(), 1);
    EXPECT_EQ(p1->BezlesiMN()->PocetPrvku(), 1);
    EXPECT_EQ(p1->JinyPozemekMN()->PocetPrvku(), 1);

    // the stand given twice is one stand with the later row's text
    TPorost* p2 = named<TPorost>(a->PorostMN(), "POR", "2");
    ASSERT_TRUE(p2);
    EXPECT_EQ(p2->GetPOR_TEXT()->Lines.back(), "second");

    // the apostrophe is bound: the group and its storey read
    TDilec* b = named<TDilec>(odd->DilecMN(), "DIL", "B");
    ASSERT_TRUE(b);
    auto* sb = cur<TPorostniSkupina>(cur<TPorost>(b->PorostMN())->PorostniSkupinaMN());
    ASSERT_TRUE(sb);
    EXPECT_EQ(sb->PSK, "1'a");
    EXPECT_EQ(sb->EtazMN()->PocetPrvku(), 1);
    // The literal form shows the apostrophe raw; the query itself ran with the value bound, since
    // the group and its storey were read.
    EXPECT_EQ(form.QuEtaz.statement().literalLines()[1],
              "where (LHC_KOD=123)and(LHC_KOD_ID=7)and(ODD=12)and(ODD_ID=500)and(DIL='B')and(POR='1')and(PSK='1'a')");
}

TEST_F(PlanDbReader, CompartmentEdges)
{
    oracle::TFU_DTB_LES form;
    form.OtevriSeznamLHC();
    // Only the first dilec of compartment 13 is read, under the compartment's first ID, 600.
    OwnedOdd thirteen(oracle::NactiOddeleniLHP("123", "7", "13", nullptr, form));
    EXPECT_EQ(thirteen->RId, 600);
    EXPECT_EQ(thirteen->DilecMN()->PocetPrvku(), 1) << "read up to the first change of the compartment ID";
    OwnedOdd fourteen(oracle::NactiOddeleniLHP("123", "7", "14", nullptr, form));
    TPorost* p = cur<TPorost>(cur<TDilec>(fourteen->DilecMN())->PorostMN());
    EXPECT_EQ(p->Org_UrovenMN()->PocetPrvku(), 3) << "equal codes give two levels";
    // A compartment with no rows still yields an element, with ODD 0 and no dilce, rather than
    // null.
    OwnedOdd none(oracle::NactiOddeleniLHP("123", "7", "99", nullptr, form));
    EXPECT_EQ(none->ODD, 0);
    EXPECT_EQ(none->DilecMN()->PocetPrvku(), 0);

    // volumes do not depend on the without-bark switch
    auto volume = [&] {
        OwnedOdd odd(oracle::NactiOddeleniLHP("123", "7", "12", nullptr, form));
        TDilec* a = named<TDilec>(odd->DilecMN(), "DIL", "A");
        auto* e = cur<TEtaz>(
            cur<TPorostniSkupina>(named<TPorost>(a->PorostMN(), "POR", "1")->PorostniSkupinaMN())->EtazMN());
        return named<TDrevina>(e->DrevinaMN(), "DR_ZKR", "SM")->FDR_ZAS_CEL;  // the stored value
    };
    const auto off = volume();
    // The global switch is saved and restored, so later tests see its original value.
    const bool kept = forest::switches().ObjemyBezKury;
    forest::switches().ObjemyBezKury = true;
    const auto on = volume();
    forest::switches().ObjemyBezKury = kept;
    EXPECT_EQ(off, on);
}

TEST_F(PlanDbReader, ADrySpeciesKeepsItsDamageRows)
{
    oracle::TFU_DTB_LES form;
    form.OtevriSeznamLHC();
    OwnedOdd odd(oracle::NactiOddeleniLHP("123", "7", "15", nullptr, form));
    ASSERT_TRUE(odd);
    ASSERT_EQ(odd->DilecMN()->PocetPrvku(), 1);
    auto* dil = as<TDilec>(odd->DilecMN()->GetElement(0));
    ASSERT_EQ(dil->PorostMN()->PocetPrvku(), 1);
    auto* por = as<TPorost>(dil->PorostMN()->GetElement(0));
    ASSERT_EQ(por->PorostniSkupinaMN()->PocetPrvku(), 1);
    auto* psk = as<TPorostniSkupina>(por->PorostniSkupinaMN()->GetElement(0));
    ASSERT_EQ(psk->EtazMN()->PocetPrvku(), 1);
    auto* e = as<TEtaz>(psk->EtazMN()->GetElement(0));
    ASSERT_EQ(e->DrevinaMN()->PocetPrvku(), 1);
    auto* d = as<TDrevina>(e->DrevinaMN()->GetElement(0));
    // The value 100 comes from OBJ_SOUSI.
    EXPECT_EQ(d->PROC_SOUS, 100);
    EXPECT_EQ(d->GetDR_ZKR(), "SOJ");
    ASSERT_EQ(d->PoskozeniMN()->PocetPrvku(), 2);
    auto* prvni = as<TPoskozeni>(d->PoskozeniMN()->GetElement(0));
    auto* druhe = as<TPoskozeni>(d->PoskozeniMN()->GetElement(1));
    EXPECT_EQ(prvni->POSKOZ_D, 3);
    EXPECT_EQ(prvni->POSKOZ_R, 2);
    EXPECT_EQ(druhe->POSKOZ_D, 5);
    EXPECT_EQ(druhe->POSKOZ_R, 4);
    // The damage query filters on the stored code SM, not on the "SOJ" the element reports.
    EXPECT_EQ(form.QuSkody.statement().literalLines()[1],
              "where (LHC_KOD=123)and(LHC_KOD_ID=7)and(ODD=15)and(ODD_ID=800)and(DIL='A')and(POR='1')and(PSK='1a1')"
              "and(ETAZ=' 1 ')and(DR_ZKR='SM')");
}

TEST_F(PlanDbReader, LoginAsksAgainUntilConnectedOrCancelled)
{
    login.answers.clear();
    // NIKDE is not among the aliases, so the first two answers fail to connect. Each failure posts
    // the retry message, and the third answer connects with password "ruv".
    login.answers.push_back({"NIKDE", "LHP", "x", true});
    login.answers.push_back({"NIKDE", "LHP", "y", true});
    login.answers.push_back({"LHP", "LHP", "ruv", true});
    {
        oracle::TFU_DTB_LES form;
        EXPECT_TRUE(form.PrihlasDoDatabaze(form.LHP_DATABASE, "LHP", "LHP"));
        EXPECT_EQ(login.shown.size(), 3u);
        EXPECT_EQ(form.LHP_DATABASE.param("PASSWORD"), "ruv");
        int retries = 0;
        for (const auto& m : notices.messages()) {
            retries += m == std::string("Databázi nelze připojit. Zkuste to znovu."_cz);
        }
        EXPECT_EQ(retries, 2);
    }
    login.shown.clear();
    oracle::TFU_DTB_LES form;
    // The queue is now empty, so ScriptedLogin cancels, the connection stays closed and the
    // message below is posted.
    form.OtevriSeznamLHC();  // no answers left: "Storno"
    EXPECT_FALSE(form.LHP_DATABASE.connected());
    EXPECT_EQ(notices.messages().back(), std::string("Databáze LHC nebude otevřena."_cz));
}

TEST_F(PlanDbReader, TheListMovesToAUnitAndStaysOnTheLastRowPastTheEnd)
{
    {
        sql::Connection c("EXTRA", "LHP");
        c.connect();
        // Two more units share code 200, with IDs 1 and 4.
        test::insertRow(c, "LHC", Row() << std::int64_t{200} << std::int64_t{1} << std::string("") << std::string("")
                                        << std::string("B") << std::int64_t{0} << std::int64_t{0});
        test::insertRow(c, "LHC", Row() << std::int64_t{200} << std::int64_t{4} << std::string("") << std::string("")
                                        << std::string("C") << std::int64_t{0} << std::int64_t{0});
    }
    oracle::TFU_DTB_LES form;
    form.OtevriSeznamLHC();
    // There is no 200/2, and the test expects the list to stand on 200/4.
    form.NastavNaLHC(200, 2);
    EXPECT_EQ(form.QuLHC.asInteger("LHC_KOD_ID"), 4);
    // For 200/9, which lies past every row, the list is expected to stay on the last row, C,
    // rather than at its end.
    form.NastavNaLHC(200, 9);
    ASSERT_FALSE(form.QuLHC.eof());
    EXPECT_EQ(form.QuLHC.asString("LHC_NAZ"), "C");
    form.NastavNaLHC(123, 7);
    EXPECT_EQ(form.QuLHC.asInteger("LHC_KOD"), 123);
    EXPECT_TRUE(form.GridVisible);
}
