/*
 * Finds the GIS area table and opens, in the search object's own query, the rows of one part of a
 * compartment. VyhledejP0110 loops over attempts. Each attempt reads the remembered path from
 * kel.ini, takes its folder, and optionally asks for another folder. It then builds both the
 * statement text and the typed query, opens the table, and checks the result for area and number
 * columns and for rows. A failed attempt asks whether to try again, and every later attempt then
 * shows the folder picker. The queries are created on first request and owned by the object,
 * together with the held cursor on the table last tried.
 */
#include "datasources_gis/MevraNacti.h"

#include "codelists/mat1.h"
#include "codelists_model/Context.h"
#include "datasources_picker/Sp_vyhso.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "tables/cursor.h"
#include "tables/errors.h"

#include <filesystem>

namespace lhp::datasources {

using namespace lhp::literals;

namespace {

// Joined with a backslash whatever the platform; the path resolver handles that separator.
std::string kelIni()
{
    return paths::programDir() + "\\kel.ini";
}

// Only the statement text kept for messages; the typed conditions built in VyhledejP0110 follow
// the same levels. For example, level 1, odd "12" and dil "A" give "where
// ((ODDELENI=12)and(DILEC='A'))". Any level other than 0 to 2 adds all four keys.
std::string podminka(int level, const std::string& odd, const std::string& dil, const std::string& por,
                     const std::string& psk)
{
    switch (level) {
    case 0:
        return "where (ODDELENI=" + odd + ")";
    case 1:
        return "where ((ODDELENI=" + odd + ")and(DILEC='" + dil + "'))";
    case 2:
        return "where ((ODDELENI=" + odd + ")and(DILEC='" + dil + "')and(POROST='" + por + "'))";
    default:
        return "where ((ODDELENI=" + odd + ")and(DILEC='" + dil + "')and(POROST='" + por + "')and(SKUPINA='" + psk +
               "'))";
    }
}

// The first line of the question shown after a failed attempt. ChybiCislo falls to the default;
// Nalezeno never reaches here.
std::string prvniRadek(VysledekHledani vysledek, const std::string& cesta, int32_t odd)
{
    const std::string q = "\"";
    switch (vysledek) {
    case VysledekHledani::NelzeOtevrit:
        return std::string("Z tabulku výměr z mevrau "_cz) + q + cesta + q + std::string(" nelze otevřít."_cz);
    case VysledekHledani::ChybiPlocha:
        return std::string("V tabulce výměr z mevrau "_cz) + q + cesta + q + std::string(" chybí plocha."_cz);
    case VysledekHledani::NeniOddeleni:
        return std::string("V tabulce výměr z mevrau "_cz) + q + cesta + q + std::string(" není oddělení "_cz) +
               std::to_string(odd) + " .";
    default:
        return std::string("V tabulce výměr z mevrau "_cz) + q + cesta + q +
               std::string(" chybí kolonka číslo plochy. "_cz);
    }
}

} // namespace

tMevraNacti::tMevraNacti() = default;

tMevraNacti::~tMevraNacti() = default;

TQuery* tMevraNacti::GetQ_P0110()
{
    if (!qP0110_) qP0110_ = std::make_unique<TQuery>();
    return qP0110_.get();
}

TQuery* tMevraNacti::GetQ_P0110BzlJineOst()
{
    if (!qBzlJineOst_) qBzlJineOst_ = std::make_unique<TQuery>();
    return qBzlJineOst_.get();
}

bool tMevraNacti::VyhledejP0110(int32_t odd, const std::string& dil, const std::string& por, const std::string& psk,
                                bool showDialog, int level)
{
    const std::string oddText = std::to_string(odd);
    // The stand group key loses its blanks, both in the statement text and in the typed condition.
    const std::string skupina = mat1::RemoveBlanks(psk);
    do {
        // Cleared at the start of every attempt, so only the latest attempt decides the loop.
        Zruseno = false;
        Vysledek = VysledekHledani::Nalezeno;
        const std::string titulek =
            std::string("Vyhledej P0110.DBF ve které je oddělení "_cz) + oddText + " .";
        // With nothing in kel.ini, the default is VychoziMevra, or "C:\" when that is empty.
        const std::string mevra =
            IniFile(kelIni()).readString("DATABASE", "MEVRA", VychoziMevra.empty() ? std::string("C:\\") : VychoziMevra);
        // The folder of the remembered path, in either separator style the resolver reads.
        const size_t slash = mevra.find_last_of("\\/");
        // For example, "D:\data\P0110.dbf" gives "D:\data"; a path with no separator is used
        // whole.
        std::string folder = slash == std::string::npos ? mevra : mevra.substr(0, slash);
        const auto resolved = paths::resolve(folder);
        std::error_code ec;
        if (!resolved || !std::filesystem::is_directory(*resolved, ec)) folder = "C:\\";
        const std::string chosen =
            showDialog ? Sp_vyhso::VyberAdresar(false, folder, titulek, 1, false, "P0110.DBF") : folder;
        if (chosen != kNicSeNevybralo) {
            // The attempted file is always P0110.dbf inside the chosen folder.
            ZkousenaCesta = chosen + "\\P0110.dbf";
            TQuery& q = *GetQ_P0110();
            q.Close();
            const std::string cesta = "'" + ZkousenaCesta + "'";
            q.SQL = {"Select * from ", cesta, podminka(level, oddText, dil, por, skupina),
                     "ORDER BY DILEC,POROST,SKUPINA ;"};
            q.Dotaz = tables::Query{};
            q.Dotaz.table = {"", ZkousenaCesta};
            // The compartment is compared as an integer; the lower keys are compared as strings.
            q.Dotaz.where.push_back(tables::Condition::equals("ODDELENI", tables::Value(static_cast<long long>(odd))));
            if (level >= 1) q.Dotaz.where.push_back(tables::Condition::equals("DILEC", tables::Value(dil)));
            if (level >= 2) q.Dotaz.where.push_back(tables::Condition::equals("POROST", tables::Value(por)));
            if (level >= 3) q.Dotaz.where.push_back(tables::Condition::equals("SKUPINA", tables::Value(skupina)));
            q.Dotaz.orderBy = {"DILEC", "POROST", "SKUPINA"};
            q.Dotaz.text = q.SQL;
            // The previous table is released before the new one is tried, so a failed open leaves
            // none held.
            drzena_.reset();
            try {
                auto drzena = std::make_unique<tables::Cursor>(codelists::context().session());
                drzena->setTableName(ZkousenaCesta);
                drzena->setReadOnly(true);
                drzena->open();
                drzena_ = std::move(drzena);
            } catch (const EFrameworkError&) {
                // The query below meets the same failure and says so.
            }
            try {
                q.Open();
                // Later checks override earlier ones. A table lacking CISLO and having no rows for
                // the compartment ends as NeniOddeleni.
                if (!q.FindField("PLOCHA") && !q.FindField("VYMERA")) Vysledek = VysledekHledani::ChybiPlocha;
                if (!q.FindField("CISLO")) Vysledek = VysledekHledani::ChybiCislo;
                if (q.Vysledek().recordCount() == 0) Vysledek = VysledekHledani::NeniOddeleni;
                // Remembered as soon as the query opens, even when one of the checks above failed.
                IniFile(kelIni()).writeString("DATABASE", "MEVRA", ZkousenaCesta);
            } catch (const EFrameworkError&) {
                q.Close();
                Vysledek = VysledekHledani::NelzeOtevrit;
            }
        } else {
            Zruseno = true;
        }
        // Holds the full path of the file, not just its folder.
        if (!Zruseno && Vysledek == VysledekHledani::Nalezeno) AdresarMevrau = ZkousenaCesta;
        if (!Zruseno && Vysledek != VysledekHledani::Nalezeno) {
            // Any further attempt asks for the folder instead of retrying the remembered one.
            showDialog = true;
            QuestionForm form;
            form.Label1 = prvniRadek(Vysledek, ZkousenaCesta, odd);
            form.Label2 = std::string("Vyhledat jinou tabulku výměr?"_cz);
            form.Width = 699;  // the question form widened to 1.4 times its width
            form.FocusAno = true;
            // A no answer ends the loop and makes the call return false.
            if (!notifier().askForm(form).Odpoved) Zruseno = true;
        }
    } while (Vysledek != VysledekHledani::Nalezeno && !Zruseno);
    return !Zruseno;
}

// The two queries are published read-only and are not stored.
NBX_PROPERTIES(tMevraNacti, p)
{
    p.readOnly("Q_P0110", &tMevraNacti::GetQ_P0110).stored(false);
    p.readOnly("Q_P0110BzlJineOst", &tMevraNacti::GetQ_P0110BzlJineOst).stored(false);
    p.field("AdresarMevrau", &tMevraNacti::AdresarMevrau);
}

} // namespace lhp::datasources
