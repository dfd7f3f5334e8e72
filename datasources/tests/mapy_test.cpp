/*
 * Cross-checks the column maps from vsechnyMapy against the table catalogue, the registered forest
 * classes, the marks those classes keep, and the list of bodies in pending_bodies.txt. For each
 * map the class is created, its properties are looked up by name, and each row's column, twin,
 * marks and pending flags are checked after plot substitution by dosad. A second test makes sure
 * every "_BR" twin column of a mapped file is carried by a row or listed in nepouzite.
 */
#include "datasources/Dtbles98Mapy.h"

#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "forest_base/Vlastnosti.h"
#include "tables/catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace lhp;
using namespace lhp::datasources::mapy;

namespace {

namespace cat = lhp::tables::catalogue;

// Upper-cases ASCII letters only; the unsigned char cast keeps std::toupper defined for bytes
// above 127.
std::string upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Finds a column by name, ignoring case. A column flagged kTwin also answers to its name plus
// "_br", returning one shared nameless Long placeholder, since the catalogue holds no separate
// entry for that twin.
const cat::Column* columnOf(const cat::Table& table, std::string_view name)
{
    for (const cat::Column& c : table.columns) {
        if (upper(c.name) == upper(name)) return &c;
        if ((c.flags & cat::kTwin) && upper(std::string(c.name) + "_br") == upper(name)) {
            static const cat::Column twin{"", tables::FieldType::Long, 0, 0};
            return &twin;
        }
    }
    return nullptr;
}

// The three plot tables give the suffix dosad substitutes into row names; every other file gets ""
// and no substitution.
std::string plotOf(std::string_view file)
{
    if (file == "BEZLESI.DB") return "BZL";
    if (file == "JINE_POZ.DB") return "JP";
    if (file == "OST_POZ.DB") return "OST";
    return "";
}

// A row with none of the Jen flags applies to every file; otherwise it applies only on the plots
// whose flags it carries.
bool rowApplies(const Sloupec& row, const std::string& plot)
{
    const uint16_t only = row.priznaky & (JenBZL | JenJP | JenOST);
    if (!only) return true;
    return (plot == "BZL" && (only & JenBZL)) || (plot == "JP" && (only & JenJP)) ||
           (plot == "OST" && (only & JenOST));
}

// Blank lines and lines starting with '#' are skipped. If the file cannot be opened, getline fails
// at once and the set is empty.
std::set<std::string> pendingNames()
{
    std::ifstream in(std::filesystem::path(LHP_FOREST_TESTS_DIR) / "pending_bodies.txt");
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') names.insert(line);
    return names;
}

// Lets unique_ptr release elements through destroy instead of delete.
struct ElementDeleter {
    void operator()(TElement* e) const { destroy(e); }
};

// Every row against the catalogue, the classes, their marks and the list of bodies still to come.
TEST(Dtbles98Mapy, RowsAgreeWithCatalogueClassesMarksAndPendingBodies)
{
    // The classes must be registered before forestClasses can list them.
    registerForestBaseClasses();
    registerForestClasses();
    std::map<std::string, const ClassInfo*> classes;
    for (const ClassInfo* cls : forestClasses()) classes[std::string(cls->name())] = cls;
    const std::set<std::string> pending = pendingNames();

    for (const Mapa& mapa : vsechnyMapy()) {
        const cat::Table* table = cat::find(mapa.soubor);
        ASSERT_TRUE(table) << mapa.soubor;
        ASSERT_TRUE(classes.count(std::string(mapa.trida))) << mapa.trida;
        const ClassInfo* cls = classes[std::string(mapa.trida)];
        // Each map's class must create an element that is a TObecnyLesniPrvek, since properties
        // and marks are looked up on that type.
        std::unique_ptr<TElement, ElementDeleter> element(static_cast<TElement*>(cls->create()));
        auto* prvek = as<TObecnyLesniPrvek>(element.get());
        ASSERT_TRUE(prvek);
        // Called once per element, before any mark lookup below uses SeznamVlastnosti.
        prvek->ZajistiVlastnosti();
        const std::string plot = plotOf(mapa.soubor);
        for (const Sloupec& row : mapa.sloupce) {
            if (!rowApplies(row, plot)) continue;
            const std::string col = dosad(row.sloupec, plot);
            const std::string prop = dosad(row.vlastnost, plot);
            const std::string where = std::string(mapa.soubor) + "." + col + "/" + prop;
            const PropInfo* info = nullptr;
            if (!prop.empty()) {
                const int i = cls->indexOfProp(prop);
                EXPECT_GE(i, 0) << where << ": no such property of " << mapa.trida;
                if (i >= 0) info = cls->prop(i);
            }
            if (!col.empty()) {
                const cat::Column* c = columnOf(*table, col);
                // Rows flagged Volitelny may name a column the catalogue lacks; the others must
                // find it.
                if (!(row.priznaky & Volitelny)) {
                    EXPECT_TRUE(c) << where << ": not in the catalogue";
                }
                if (c && info) {
                    const bool number = info->kind == TTypeKind::tkFloat;
                    const bool text = info->kind == TTypeKind::tkLString || info->kind == TTypeKind::tkString;
                    // Number columns need a float or integer property; Alpha columns need a string
                    // property unless the row converts numbers as integers (CislaJakoInt); any
                    // other column type must not hold a float.
                    if (c->type == tables::FieldType::Number) {
                        EXPECT_TRUE(number || info->kind == TTypeKind::tkInteger) << where;
                    } else if (c->type == tables::FieldType::Alpha) {
                        EXPECT_TRUE(text || row.prevod == Prevod::CislaJakoInt) << where;
                    } else {
                        EXPECT_TRUE(!number) << where;
                    }
                }
            }
            if (!row.dvojce.empty()) {
                const std::string twin = dosad(row.dvojce, plot);
                if (!(row.priznaky & Volitelny)) {
                    EXPECT_TRUE(columnOf(*table, twin)) << where << ": twin " << twin;
                }
            }
            // A twin is read into and written from a mark the class is made with: a property of that name without
            // a mark is no place for it (setting its mark changes nothing and the twin would never be seen).
            // The plots read and write their first four site twins in code, under marks of their own suffix.
            const bool plotSite = mapa.sloupce.data() == stanoviste().data() && mapa.trida != "TPorostniSkupina" &&
                                  &row < stanoviste().data() + 4;
            for (std::string_view m : {row.znackaCteni, row.znackaZapis}) {
                const std::string mark = dosad(m, plot);
                if (mark.empty() || plotSite) continue;
                TVlastnostiMN* list = prvek->SeznamVlastnosti();
                EXPECT_TRUE(list && list->FindElementByNameParts({list->PredponaName, " ", mark}))
                    << where << ": " << mapa.trida << " keeps no mark " << mark;
            }
            if (!info) continue;
            // Pending entries are keyed by the class that declares the property, falling back to
            // the map's class.
            const std::string decl = std::string(info->declaredIn ? info->declaredIn->name() : mapa.trida);
            // A read or write through a field counts as built only when the property has raw
            // access; otherwise it goes through the pending list like a setter or getter.
            const bool viaRawRead = row.cteni == Cteni::Pole && info->hasRaw();
            const bool viaRawWrite = row.zapis == Zapis::Pole && info->hasRaw();
            // Reading from the table writes into the property, so a pending read is listed under
            // the " (write)" entry.
            const bool readPending = (row.cteni == Cteni::Setter || (row.cteni == Cteni::Pole && !viaRawRead)) &&
                                     pending.count(decl + "." + prop + " (write)");
            const bool writePending = (row.zapis == Zapis::Getter || (row.zapis == Zapis::Pole && !viaRawWrite)) &&
                                      pending.count(decl + "." + prop);
            // NedodelaneCteni must match the read state exactly. A pending read or write must show
            // as at least one of the two flags, and a row with neither pending must carry neither
            // flag.
            EXPECT_EQ(bool(row.priznaky & NedodelaneCteni), readPending) << where << " read pending";
            EXPECT_EQ(bool(row.priznaky & (NedodelaneCteni | NedodelanyZapis)), readPending || writePending)
                << where << (writePending ? " write pending" : " write built");
        }
    }
}

// Every twin of a mapped table is carried by a row or listed as unused.
TEST(Dtbles98Mapy, EveryCatalogueTwinIsMappedOrListedUnused)
{
    // Twin names per file, upper-cased: those carried by applicable rows plus those listed as
    // unused.
    std::map<std::string, std::set<std::string>> named;
    for (const Mapa& mapa : vsechnyMapy()) {
        const std::string plot = plotOf(mapa.soubor);
        for (const Sloupec& row : mapa.sloupce) {
            if (!rowApplies(row, plot) || row.dvojce.empty()) continue;
            named[std::string(mapa.soubor)].insert(upper(dosad(row.dvojce, plot)));
        }
    }
    for (const Nepouzity& n : nepouzite()) named[std::string(n.soubor)].insert(upper(n.sloupec));
    // Only files that appear in named are checked; in each, every catalogue column ending in "_BR"
    // must be among its twins.
    for (const auto& [file, twins] : named) {
        const cat::Table* table = cat::find(file);
        ASSERT_TRUE(table) << file;
        for (const tables::ColumnSpec& spec : cat::columns(*table)) {
            const std::string name = upper(spec.name);
            if (!name.ends_with("_BR")) continue;
            EXPECT_TRUE(twins.count(name)) << file << "." << spec.name << " is neither mapped nor listed unused";
        }
    }
}

} // namespace
