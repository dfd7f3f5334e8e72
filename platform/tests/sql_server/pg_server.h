#pragma once
// Reaching the scratch PostgreSQL server that scripts/pg-test-cluster.sh starts (LHP_TEST_PG="<socket folder>;<port>")
// through QODBC, the driver kind the program uses for its server databases. Without the server the suite skips,
// except under CI, where a missing server is a failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace lhp::test {

struct PgServer {
    std::string socketDir;
    std::string port;
    // A kel.ini [ALIASES] entry for one of the cluster's databases through QODBC.
    std::string aliasEntry(const std::string& database, const std::string& dialect = "PORTABLE") const
    {
        return "QODBC,DATABASE=DRIVER={PostgreSQL Unicode};Servername=" + socketDir + ";Port=" + port +
               ";Database=" + database + ",DIALECT=" + dialect;
    }
};

inline std::optional<PgServer> pgServer()
{
    const char* v = std::getenv("LHP_TEST_PG");
    if (!v || !*v) {
        return std::nullopt;
    }
    const std::string s(v);
    const size_t semi = s.find(';');
    if (semi == std::string::npos) {
        return std::nullopt;
    }
    return PgServer{s.substr(0, semi), s.substr(semi + 1)};
}

} // namespace lhp::test

// Skips (or, under CI, fails) a server test when no server was started for the run.
#define LHP_REQUIRE_PG_SERVER(var)                                                                                 \
    const auto var##Opt = ::lhp::test::pgServer();                                                                 \
    if (!var##Opt) {                                                                                               \
        const char* ci = std::getenv("CI");                                                                        \
        if (ci && *ci) {                                                                                           \
            FAIL() << "LHP_TEST_PG is not set: scripts/test.sh starts the server before the server suite";        \
        }                                                                                                          \
        GTEST_SKIP() << "no PostgreSQL test server (scripts/pg-test-cluster.sh start sets LHP_TEST_PG)";           \
    }                                                                                                              \
    const ::lhp::test::PgServer& var = *var##Opt
