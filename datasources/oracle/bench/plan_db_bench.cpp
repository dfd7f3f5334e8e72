// Reading one large compartment of a plan database: the reader against a plain Qt SQL loop running the same
// statements in the same nesting and reading every column, with no elements made.
#include "../../tests/oracle/plan_db_fixture.h"
#include "bench_support/PairedRuns.h"
#include "codelists/mat1.h"
#include "codelists_model/Register.h"
#include "datasources_oracle/DtbLes.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

using namespace lhp;
using test::put;

namespace {

// The key of the one large compartment: unit code 500, unit ID 1, compartment 77. The reader is
// asked for the same values as text ("500", "1", "77"). The stored compartment ID is odd * 10, so
// 770 here.
constexpr std::int64_t K = 500;
constexpr std::int64_t KI = 1;
constexpr std::int64_t kOdd = 77;

// Turns a string into an sql::Value, so each text column given to put gets a string value
// explicitly.
sql::Value t(const std::string& s)
{
    return s;
}

// 60 stands of 5 groups, each group 2 storeys of 4 species (2 damaged) and one afforestation row; 300 small
// compartments beside it.
void fill(sql::Connection& c)
{
    // Indexes the nine child tables on the six key columns, so both benchmarks' per-parent lookups
    // run against the same indexes. PREKRYV, BEZLESI and JINE_POZ get no rows but are still
    // queried per stand.
    for (const char* idx : {"POROST", "POROST_SKUP", "PREKRYV", "BEZLESI", "JINE_POZ", "ETAZ", "DREVINA",
                            "DREV_ZALES", "SKODY"}) {
        c.execute(sql::Statement::ofLines({std::string("create index I_") + idx + " on " + idx +
                                           " (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR)"}));
    }
    put(c, "LHC", {{"LHC_KOD", K}, {"LHC_KOD_ID", KI}, {"LHC_NAZ", t("Velky")}});
    // The six key columns of one stand. ODD_ID is always odd * 10, so every stand of one
    // compartment shares one compartment ID.
    auto key = [](std::int64_t odd, const std::string& dil, const std::string& por) {
        return test::Cols{{"LHC_KOD", K}, {"LHC_KOD_ID", KI}, {"ODD", odd}, {"ODD_ID", odd * 10},
                          {"DIL", dil},   {"POR", por}};
    };
    // Takes a by value, so each call returns a fresh list: the key's columns followed by b's.
    auto with = [](test::Cols a, const test::Cols& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // s runs 0..59: DIL is 'A' + s / 10 and POR is s % 10, giving A..F by 0..9. For example, s =
    // 23 gives DIL "C", POR "3", so all 60 stands have distinct keys.
    for (int s = 0; s < 60; ++s) {
        const std::string dil(1, static_cast<char>('A' + s / 10));
        const std::string por = std::to_string(s % 10);
        put(c, "POROST", with(key(kOdd, dil, por), {{"MAJ_KOD", t("5")}, {"OR_UR1_KOD", t("1")},
                                                   {"OR_UR2_KOD", t("2")}, {"OR_UR3_KOD", t("3")},
                                                   {"POR_TEXT", t("popis porostu")}}));
        for (int g = 0; g < 5; ++g) {
            // keys as the program holds them: the reader asks for the children by its own designation
            const std::string psk = mat1::NormalizePSK(std::to_string(g + 1) + "a");
            put(c, "POROST_SKUP", with(key(kOdd, dil, por), {{"PSK", psk}, {"PSK_P", 1.25}, {"SLT", t("3B")}}));
            // Storey labels keep their surrounding blanks. The reader's storey query binds them as
            // stored.
            for (const char* e : {" 1 ", " 2 "}) {
                put(c, "ETAZ", with(key(kOdd, dil, por), {{"PSK", psk}, {"ETAZ", t(e)}, {"VEK", std::int64_t{80}},
                                                          {"ZAKM", std::int64_t{8}}}));
                int n = 0;
                for (const char* d : {"SM", "BO", "BK", "DB"}) {
                    const test::Cols sp = with(key(kOdd, dil, por), {{"PSK", psk}, {"ETAZ", t(e)}, {"DR_ZKR", t(d)}});
                    put(c, "DREVINA", with(sp, {{"ZAST", std::int64_t{25}}, {"DR_ZAS_CEL", std::int64_t{120}}}));
                    // n is 0 only for the first species, SM, so each storey gets exactly one SKODY
                    // row.
                    if (n++ < 1) {
                        put(c, "SKODY", with(sp, {{"POSKOZ_D", std::int64_t{4}}, {"POSKOZ_R", std::int64_t{2}}}));
                    }
                }
                put(c, "DREV_ZALES", with(key(kOdd, dil, por), {{"PSK", psk}, {"ETAZ", t(e)}, {"ZAL_DR", t("BK")},
                                                                {"ZAL_P", 0.5}}));
            }
        }
    }
    // Compartments 1..300 except 77 each get one stand and one group. These are rows that the
    // queries for compartment 77 must pass over by key.
    for (std::int64_t odd = 1; odd <= 300; ++odd) {
        if (odd != kOdd) {
            put(c, "POROST", key(odd, "A", "1"));
            put(c, "POROST_SKUP", with(key(odd, "A", "1"), {{"PSK", t("1a")}}));
        }
    }
}

// Registers the element classes before the database is built and read, so the reader can create
// the elements it finds.
struct Fixture {
    test::PlanDb db;
    Fixture()
    {
        registerForestBaseClasses();
        registerForestClasses();
        codelists::registerCodeListClasses();
        db.create(fill);
    }
};

// A function-local static: the database is built once, on first use, and shared by both
// benchmarks.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Answers the reader's dialogs without windows. The login is filled with ok set to true, the unit
// key is refused, the transaction end answers no, and the compartment ID choice is left untouched.
struct Login : oracle::OracleDialogy {
    void prihlaseni(oracle::Prihlaseni& data) override { data = {"LHP", "LHP", "", true}; }
    void seznamLHC(oracle::TFU_DTB_LES&) override {}
    void klicLHC(oracle::KlicLHC& data) override { data.ok = false; }
    bool ukonceniTransakce() override { return false; }
    void vyberOddId(oracle::VyberOddId&) override {}
};

void BM_PlanDbCompartmentReader(benchmark::State& state)
{
    fixture();
    Login login;
    oracle::ScopedOracleDialogy scope(login);
    oracle::TFU_DTB_LES form;
    form.OtevriSeznamLHC();
    int stands = 0;
    int species = 0;
    for (auto _ : state) {
        // Each iteration reads the whole compartment afresh, and destroy frees it again. The
        // timing therefore covers building and tearing down the full element tree.
        TOddeleni* odd = oracle::NactiOddeleniLHP("500", "1", "77", nullptr, form);
        stands = 0;
        species = 0;
        for (TElement* d : odd->DilecMN()->Prvky()) {
            for (TElement* p : as<TDilec>(d)->PorostMN()->Prvky()) {
                ++stands;
                for (TElement* g : as<TPorost>(p)->PorostniSkupinaMN()->Prvky()) {
                    for (TElement* e : as<TPorostniSkupina>(g)->EtazMN()->Prvky()) {
                        species += as<TEtaz>(e)->DrevinaMN()->PocetPrvku();
                    }
                }
            }
        }
        destroy(odd);
    }
    // Counts come from the last iteration: 60 stands × 5 groups × 2 storeys × 4 species = 2400
    // species.
    if (stands != 60 || species != 2400) {
        state.SkipWithError("the compartment was not read whole");
    }
}
BENCHMARK(BM_PlanDbCompartmentReader)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same statements, one prepared query per table re-run per parent, every column read; no elements.
void BM_PlanDbPlainQtLoop(benchmark::State& state)
{
    fixture();
    // Uses its own connection name, so it does not meet the reader's connection. The name is
    // removed at the end.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "plain");
    db.setDatabaseName(QString::fromStdString(fixture().db.file));
    db.open();
    // Every read runs inside one transaction, which is rolled back at the end, so the file is left
    // as fill made it.
    db.transaction();
    auto prepared = [&](const char* text) {
        auto q = std::make_unique<QSqlQuery>(db);
        q->setForwardOnly(true);
        q->prepare(text);
        return q;
    };
    // Six placeholders in key order. Every query below binds its values positionally in this same
    // order.
    const char* stand = "where (LHC_KOD=?)and(LHC_KOD_ID=?)and(ODD=?)and(ODD_ID=?)and(DIL=?)and(POR=?)";
    auto stmt = [&](const std::string& first, const std::string& cond) { return first + "\n" + cond; };
    // The stands are selected by unit and compartment only. Their ODD_ID, DIL and POR are then
    // taken from each row for the child queries.
    auto qPor = prepared("select * from POROST \nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)and(ODD=?)");
    auto qPsk = prepared(stmt("select * from POROST_SKUP ", stand).c_str());
    auto qKat = prepared(stmt("select * from PREKRYV ", stand).c_str());
    auto qBzl = prepared(stmt("select * from BEZLESI ", stand).c_str());
    auto qJp = prepared(stmt("select * from JINE_POZ ", stand).c_str());
    const std::string group = std::string(stand) + "and(PSK=?)";
    const std::string storey = group + "and(ETAZ=?)";
    const std::string species = storey + "and(DR_ZKR=?)";
    auto qEt = prepared(stmt("select * from ETAZ ", group).c_str());
    auto qDr = prepared(stmt("select * from DREVINA ", storey).c_str());
    auto qZal = prepared(stmt("select * from DREV_ZALES", storey).c_str());
    auto qSk = prepared(stmt("select * from SKODY ", species).c_str());
    QVariant sink;
    // Reads every column into sink, so each value is actually fetched, as the reader's element
    // filling would be.
    auto readAll = [&](QSqlQuery& q) {
        const int n = q.record().count();
        for (int i = 0; i < n; ++i) {
            sink = q.value(i);
        }
    };
    // Binds by position, then re-executes the prepared query for the new parent.
    auto bindKey = [&](QSqlQuery& q, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i) {
            q.bindValue(i, values[i]);
        }
        q.exec();
    };
    int stands = 0;
    for (auto _ : state) {
        stands = 0;
        bindKey(*qPor, {qlonglong(K), qlonglong(KI), qlonglong(kOdd)});
        while (qPor->next()) {
            ++stands;
            readAll(*qPor);
            // The six stand key values in the order of `stand`. ODD_ID, DIL and POR come from the
            // current stand row.
            const QVariantList sk = {qlonglong(K), qlonglong(KI), qlonglong(kOdd), qPor->value("ODD_ID"),
                                     qPor->value("DIL"), qPor->value("POR")};
            bindKey(*qPsk, sk);
            while (qPsk->next()) {
                readAll(*qPsk);
                QVariantList gk = sk;
                gk << qPsk->value("PSK");
                bindKey(*qEt, gk);
                while (qEt->next()) {
                    readAll(*qEt);
                    QVariantList ek = gk;
                    ek << qEt->value("ETAZ");
                    bindKey(*qDr, ek);
                    while (qDr->next()) {
                        readAll(*qDr);
                        QVariantList dk = ek;
                        dk << qDr->value("DR_ZKR");
                        bindKey(*qSk, dk);
                        while (qSk->next()) {
                            readAll(*qSk);
                        }
                    }
                    // Afforestation rows are read after the species, with the storey key.
                    bindKey(*qZal, ek);
                    while (qZal->next()) {
                        readAll(*qZal);
                    }
                }
            }
            // The three tables that hang directly off the stand are queried with the stand key.
            // They are empty in this fixture.
            for (QSqlQuery* q : {qKat.get(), qBzl.get(), qJp.get()}) {
                bindKey(*q, sk);
                while (q->next()) {
                    readAll(*q);
                }
            }
        }
    }
    if (stands != 60) {
        state.SkipWithError("the compartment was not read whole");
    }
    for (auto* q : {&qPor, &qPsk, &qKat, &qBzl, &qJp, &qEt, &qDr, &qZal, &qSk}) {
        q->reset();
    }
    db.rollback();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("plain");
}
BENCHMARK(BM_PlanDbPlainQtLoop)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The application object is created before any benchmark runs. Both benchmarks need it for
    // Qt's SQL drivers and the reader.
    return lhp::bench::runPairs(argc, argv, {{"BM_PlanDbCompartmentReader", "BM_PlanDbPlainQtLoop", 1.5}});
}
