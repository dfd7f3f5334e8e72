/*
 * Builds a demo unit's exchange files from its Paradox tables under target/ZDROJ. nactiCelek reads
 * the tables into a tree of compartments, sub-compartments, stands, groups, storeys and species,
 * linking each row to its parent through VAZBA, which holds the parent's ID. writeStandardFiles
 * flattens that tree into semicolon-separated .FST files in target/ISHUL. For editions after IS97
 * it adds the unit header, code lists from target/RUR, the owners and a catalogue.
 * writeTextRecords writes the same tree as 160-character LHP160 records in target/LHP160, in parts
 * of up to 100 compartments, each part with its .tlh description file and optionally a DBF copy;
 * each writer reads the tables afresh.
 */
#include "text_sources.h"

#include "codelists/reference_tables.h"
#include "codelists/mat1.h"
#include "datasources_text/UnivStareLHP.h"
#include "platform/paths.h"
#include "tables/cursor.h"
#include "tables/session.h"

#include <shapefil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace lhp::tools {

namespace fs = std::filesystem;

namespace {

// The unit as the data folder holds it, parent by parent in the order of the tables' rows.
struct Drevina {
    // Species values stay as the table's text, so the writers pass them on without parsing.
    std::string zkratka, zast, tloustka, vyska, bonA, zasTabHa, zasHa, zasCel;
};
struct Etaz {
    std::string etaz, vek, hs, zakm, obmyti, obnDoba;
    // Actual and reduced storey areas come from ETAZ_PS and ETAZ_PP.
    double plochaSkut = 0, plochaRed = 0;
    std::vector<Drevina> dreviny;
};
struct Skupina {
    std::string psk, lt, slt, text, kvalP, hospZp;
    // Group areas come from PSK_P and PSK_V; text holds the group's first PS_POZN note.
    double plocha = 0, vymera = 0;
    std::vector<Etaz> etaze;
};
struct Plocha {
    std::string cislo;
    double plocha = 0;
};
struct Porost {
    // text holds the stand's first POR_POZN note; the owner code and kind come from MAJ_KOD and
    // MAJ_DRUH.
    std::string por, majKod, majDruh, org1, org2, text;
    std::vector<std::string> kategorie;  // PREKRYV's categories, in table order
    std::vector<Skupina> skupiny;
    std::vector<Plocha> bezlesi, jine;
};
struct Dilec {
    std::string dil;
    std::vector<Porost> porosty;
};
struct Oddeleni {
    int odd = 0;
    std::vector<Dilec> dilce;
};
struct Celek {
    int kod = 0;
    // Validity dates are kept as text; nactiCelek fills in defaults when the table leaves them
    // empty.
    std::string nazev, od, doDne;
    std::vector<Oddeleni> oddeleni;  // by number
};

// Every row of a table, the named fields as text (a field the table lacks reads empty; floats as numbers).
std::vector<std::map<std::string, std::string>> radkyTabulky(tables::TableSession& session, const fs::path& file,
                                                              const std::vector<std::string>& fields)
{
    std::vector<std::map<std::string, std::string>> rows;
    tables::Cursor c(session);
    c.setTableName(paths::fromNative(file));
    c.setReadOnly(true);
    c.open();
    for (c.first(); !c.eof(); c.next()) {
        auto& row = rows.emplace_back();
        for (const std::string& name : fields) {
            tables::Field* f = c.findField(name);
            if (!f || f->isNull()) {
                // Inserts an empty value, so callers can use at() for every requested name without
                // it throwing.
                row[name];
            } else if (f->type() == tables::FieldType::Number || f->type() == tables::FieldType::Currency) {
                // Whole numbers as integers: the files' integer columns take no decimals.
                const double v = f->asFloat();
                char buf[32];
                // For example, 12.0 is written as "12" and 3.456 as "3.46"; values of magnitude
                // 1e15 or more keep two decimals.
                std::snprintf(buf, sizeof buf, v == std::floor(v) && std::fabs(v) < 1e15 ? "%.0f" : "%.2f", v);
                row[name] = buf;
            } else {
                row[name] = f->asString();
            }
        }
        if (c.eof()) break;
    }
    return rows;
}

// Empty or unparsable text counts as 0. stod reads a leading number, so "3.5x" gives 3.5.
double cislo(const std::string& s)
{
    try {
        return s.empty() ? 0.0 : std::stod(s);
    } catch (const std::exception&) {
        return 0.0;
    }
}

// Works like cislo for integers: "12a" gives 12, and out-of-range or non-numeric text gives 0.
int cele(const std::string& s)
{
    try {
        return s.empty() ? 0 : std::stoi(s);
    } catch (const std::exception&) {
        return 0;
    }
}

Celek nactiCelek(const fs::path& target)
{
    const fs::path z = target / "ZDROJ";
    tables::TableSession session;
    Celek celek;
    {
        // Only the first LHC row is used; with no row, the code stays 0.
        const auto lhc = radkyTabulky(session, z / "LHC.DB", {"LHC_KOD", "LHC_NAZ", "LHP_OD", "LHP_DO"});
        if (!lhc.empty()) {
            celek.kod = cele(lhc[0].at("LHC_KOD"));
            celek.nazev = lhc[0].at("LHC_NAZ");
            celek.od = lhc[0].at("LHP_OD");
            celek.doDne = lhc[0].at("LHP_DO");
        }
        // An empty name, start or end gets a default; the default name ends in the unit's code.
        if (celek.nazev.empty()) celek.nazev = "Lesn\xED hospod\xE1\xF8sk\xFD celek " + std::to_string(celek.kod);
        if (celek.od.empty()) celek.od = "1.1.2020";
        if (celek.doDne.empty()) celek.doDne = "31.12.2029";
    }
    // Each level by its ID, so the children find their parent through VAZBA.
    std::map<int, Oddeleni*> oddeleni;
    // poCisle owns the compartments keyed by number, so the unit lists them sorted by number, and
    // two IDs with the same ODD share one compartment. Map nodes keep their addresses, so the
    // pointers stored in oddeleni stay valid.
    std::map<int, Oddeleni> poCisle;
    std::vector<std::pair<int, int>> oddIds;  // (ODD, ID)
    for (const auto& r : radkyTabulky(session, z / "ODDELENI.DB", {"ID", "ODD"}))
        oddIds.emplace_back(cele(r.at("ODD")), cele(r.at("ID")));
    for (const auto& [odd, id] : oddIds) {
        poCisle[odd].odd = odd;
        oddeleni[id] = &poCisle[odd];
    }
    std::map<int, Dilec*> dil;
    std::map<int, Porost*> por;
    std::map<int, Skupina*> psk;
    std::map<int, Etaz*> et;
    // Parents are complete before their children are attached: the vectors are filled first, addresses taken after.
    const auto dilRows = radkyTabulky(session, z / "DILEC.DB", {"ID", "VAZBA", "DIL"});
    // First pass: it only appends, so a vector may reallocate, and no address is taken yet.
    for (const auto& r : dilRows) {
        auto it = oddeleni.find(cele(r.at("VAZBA")));
        if (it != oddeleni.end()) it->second->dilce.push_back(Dilec{r.at("DIL"), {}});
    }
    {
        std::map<int, size_t> seen;
        for (const auto& r : dilRows) {
            auto it = oddeleni.find(cele(r.at("VAZBA")));
            // Second pass over the same rows with the same filter. seen counts children per
            // parent, giving each ID the index its row got in the first pass: two rows with VAZBA
            // 7 take indexes 0 and 1 of that parent's vector. That vector gets no more elements
            // afterwards, so the addresses stay valid.
            if (it != oddeleni.end()) dil[cele(r.at("ID"))] = &it->second->dilce[seen[cele(r.at("VAZBA"))]++];
        }
    }
    const auto porRows =
        radkyTabulky(session, z / "POROST.DB", {"ID", "VAZBA", "POR", "MAJ_KOD", "MAJ_DRUH", "ORG_UROVEN1", "ORG_UROVEN2"});
    // Stands, groups and storeys below go through the same two passes.
    for (const auto& r : porRows) {
        auto it = dil.find(cele(r.at("VAZBA")));
        if (it != dil.end())
            it->second->porosty.push_back(Porost{r.at("POR"), r.at("MAJ_KOD"), r.at("MAJ_DRUH"), r.at("ORG_UROVEN1"),
                                                 r.at("ORG_UROVEN2"), {}, {}, {}, {}, {}});
    }
    {
        std::map<int, size_t> seen;
        for (const auto& r : porRows) {
            auto it = dil.find(cele(r.at("VAZBA")));
            if (it != dil.end()) por[cele(r.at("ID"))] = &it->second->porosty[seen[cele(r.at("VAZBA"))]++];
        }
    }
    for (const auto& r : radkyTabulky(session, z / "PREKRYV.DB", {"VAZBA", "KTG_STR"})) {
        auto it = por.find(cele(r.at("VAZBA")));
        // Empty categories are skipped, and the order of the PREKRYV rows is kept.
        if (it != por.end() && !r.at("KTG_STR").empty()) it->second->kategorie.push_back(r.at("KTG_STR"));
    }
    for (const auto& r : radkyTabulky(session, z / "POR_POZN.DB", {"VAZBA", "POZNAMKA"})) {
        auto it = por.find(cele(r.at("VAZBA")));
        // Only a stand's first note is kept; later notes are dropped.
        if (it != por.end() && it->second->text.empty()) it->second->text = r.at("POZNAMKA");
    }
    const auto psRows = radkyTabulky(session, z / "PS.DB",
                                     {"ID", "VAZBA", "PSK", "PSK_P", "PSK_V", "LT", "SLT", "KVAL_P", "HOSP_ZP"});
    for (const auto& r : psRows) {
        auto it = por.find(cele(r.at("VAZBA")));
        if (it != por.end())
            it->second->skupiny.push_back(Skupina{r.at("PSK"), r.at("LT"), r.at("SLT"), {}, r.at("KVAL_P"),
                                                  r.at("HOSP_ZP"), cislo(r.at("PSK_P")), cislo(r.at("PSK_V")), {}});
    }
    {
        std::map<int, size_t> seen;
        for (const auto& r : psRows) {
            auto it = por.find(cele(r.at("VAZBA")));
            if (it != por.end()) psk[cele(r.at("ID"))] = &it->second->skupiny[seen[cele(r.at("VAZBA"))]++];
        }
    }
    for (const auto& r : radkyTabulky(session, z / "PS_POZN.DB", {"VAZBA", "Poznamka"})) {
        auto it = psk.find(cele(r.at("VAZBA")));
        if (it != psk.end() && it->second->text.empty()) it->second->text = r.at("Poznamka");
    }
    const auto etRows = radkyTabulky(session, z / "ETAZ.DB", {"ID", "VAZBA", "ETAZ", "VEK", "HS", "ZAKM_ET", "ZAKM",
                                                               "OBMYTI", "OBN_DOBA", "ETAZ_PS", "ETAZ_PP"});
    for (const auto& r : etRows) {
        auto it = psk.find(cele(r.at("VAZBA")));
        if (it != psk.end())
            it->second->etaze.push_back(Etaz{r.at("ETAZ"), r.at("VEK"), r.at("HS"),
                                             r.at("ZAKM_ET").empty() ? r.at("ZAKM") : r.at("ZAKM_ET"), r.at("OBMYTI"),
                                             r.at("OBN_DOBA"), cislo(r.at("ETAZ_PS")), cislo(r.at("ETAZ_PP")), {}});
    }
    {
        std::map<int, size_t> seen;
        for (const auto& r : etRows) {
            auto it = psk.find(cele(r.at("VAZBA")));
            if (it != psk.end()) et[cele(r.at("ID"))] = &it->second->etaze[seen[cele(r.at("VAZBA"))]++];
        }
    }
    // Species are the last level and need no addresses, so one pass is enough.
    for (const auto& r : radkyTabulky(session, z / "DREVINA.DB", {"VAZBA", "DR_ZKR", "ZAST", "TLOUSTKA", "VYSKA", "BON_A",
                                                                  "ZAS_TAB_HA", "DR_ZAS_HA", "DR_ZAS_CELK"})) {
        auto it = et.find(cele(r.at("VAZBA")));
        if (it != et.end())
            it->second->dreviny.push_back(Drevina{r.at("DR_ZKR"), r.at("ZAST"), r.at("TLOUSTKA"), r.at("VYSKA"),
                                                  r.at("BON_A"), r.at("ZAS_TAB_HA"), r.at("DR_ZAS_HA"),
                                                  r.at("DR_ZAS_CELK")});
    }
    for (const auto& r : radkyTabulky(session, z / "BEZLESI.DB", {"VAZBA", "BZL", "BZL_P"})) {
        auto it = por.find(cele(r.at("VAZBA")));
        if (it != por.end()) it->second->bezlesi.push_back(Plocha{r.at("BZL"), cislo(r.at("BZL_P"))});
    }
    for (const auto& r : radkyTabulky(session, z / "JINE_POZ.DB", {"VAZBA", "JP", "JP_P"})) {
        auto it = por.find(cele(r.at("VAZBA")));
        if (it != por.end()) it->second->jine.push_back(Plocha{r.at("JP"), cislo(r.at("JP_P"))});
    }
    // Moves the compartments out in number order; the pointer maps are not used after this.
    for (auto& [odd, o] : poCisle) celek.oddeleni.push_back(std::move(o));
    return celek;
}

// CP1250 text into code page 852 (the letters the reverse of the program's conversion knows; others as they are).
std::string doCp852(const std::string& s)
{
    // Each byte is looked up in kAccentedLetters and replaced by the entry at the same index of
    // kCp852Codes. Bytes not listed stay as they are, so ASCII passes through.
    std::string out = s;
    for (char& c : out) {
        for (size_t i = 0; i < codelists::kAccentedLetters.size(); ++i) {
            if (static_cast<unsigned char>(c) == codelists::kAccentedLetters[i]) {
                c = static_cast<char>(codelists::kCp852Codes[i]);
                break;
            }
        }
    }
    return out;
}

// A value never holds the field separator or a line end.
std::string hodnota(std::string s)
{
    // Each such character is replaced by a blank rather than removed, so it cannot split a row or
    // a column and the value keeps its length.
    for (char& c : s)
        if (c == ';' || c == '\r' || c == '\n') c = ' ';
    return s;
}

// A text of one item: without the multi-value separator either.
std::string jedenText(std::string s)
{
    std::replace(s.begin(), s.end(), '$', ' ');
    return s;
}

// The items of a value of several, joined by the multi-value separator the files declare ("$").
std::string seznam(const std::vector<std::string>& items)
{
    std::string out;
    // For example, {"10", "32a"} gives "10$32a", and no items give an empty string.
    for (const std::string& i : items) out += (out.empty() ? "" : "$") + i;
    return out;
}

// The stand's organisation levels that are filled, in order.
std::vector<std::string> urovne(const Porost& p)
{
    std::vector<std::string> out;
    // A level counts only when it reads as a number above 0, so "0" and text without a leading
    // number are left out.
    for (const std::string& u : {p.org1, p.org2})
        if (cele(u) > 0) out.push_back(u);
    return out;
}

std::string plocha(double ha)
{
    char buf[32];
    // Two decimals: 1.5 ha is written as "1.50".
    std::snprintf(buf, sizeof buf, "%.2f", ha);
    return buf;
}

void zapis(const fs::path& file, const std::string& bytes)
{
    // Overwrites any existing file. A failed open or write leaves the stream failed, and then this
    // throws.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Collects one .FST file's rows in memory. The header carries the row count, so zapisDo must come
// after the last radek.
class FstSoubor {
public:
    explicit FstSoubor(std::vector<std::string> names) : names_(std::move(names)) {}
    void radek(const std::vector<std::string>& values)
    {
        for (size_t i = 0; i < values.size(); ++i) {
            if (i) body_ += ';';
            body_ += hodnota(values[i]);
        }
        body_ += "\r\n";
        ++rows_;
    }
    void zapisDo(const fs::path& file) const
    {
        // The header is the field separator line, the multi-value separator line, the column
        // count, one name per line, then the row count.
        std::string out = ";\r\n$\r\n" + std::to_string(names_.size()) + "\r\n";
        for (const auto& n : names_) out += n + "\r\n";
        out += std::to_string(rows_) + "\r\n";
        zapis(file, out + body_);
    }

private:
    std::vector<std::string> names_;
    std::string body_;
    int rows_ = 0;
};

void zapisCiselnik(const fs::path& file, const std::string& name, const std::vector<std::string>& columns,
                   const std::vector<std::string>& rows)
{
    // The code-list layout puts the separator line after the column names and has no multi-value
    // line. Each row is converted to code page 852 as it is written.
    std::string out = name + "\r\n" + std::to_string(columns.size()) + "\r\n";
    for (const auto& c : columns) out += c + "\r\n";
    out += ";\r\n" + std::to_string(rows.size()) + "\r\n";
    for (const auto& r : rows) out += doCp852(r) + "\r\n";
    zapis(file, out);
}

// A field placed into a record by its number, cut or padded with blanks to its width; numbers right-aligned
// with leading zeros (the compartment number with leading blanks, as it names the compartment).
void pole(std::string& record, int n, std::string value, bool number = false)
{
    // n is the 1-based field number, and the field's start is 1-based too. The record must already
    // reach past the field's end, as the 160-blank records do.
    const datasources::PoleLHP p = datasources::kPoleLHP160[static_cast<size_t>(n - 1)];
    const size_t width = static_cast<size_t>(p.delka);
    if (number) {
        // A number longer than the field keeps its rightmost characters. With width 3, "1234"
        // becomes "234" and "7" becomes "007", or "  7" in field 7. An empty number fills the
        // field with zeros.
        if (value.size() > width) value = value.substr(value.size() - width);
        value.insert(0, width - value.size(), n == 7 ? ' ' : '0');
    } else {
        // Text is cut to the width and padded with blanks on the right.
        value = value.substr(0, width);
        value.resize(width, ' ');
    }
    record.replace(static_cast<size_t>(p.start - 1), width, value);
}

// The owner code in the records' two parts: the last digits of the code's first part in the owner field and the
// hundreds of the second part in its own field, so that the reader joins them back (a code "10" is 1 and 0, "12500"
// 12 and 5). A code of another shape cannot be held: its digits below 100 go into the first part.
std::pair<int, int> vlastnikLHP(const std::string& kod)
{
    // "10" gives (1, 0). For "10500", the second part may not start with '0', so the cut after one
    // digit is passed over and the cut after two gives (10, 5). "12345" fits no shape and gives
    // (45, 0).
    const std::string k = mat1::RemoveBlanks(kod);
    if (k.size() >= 2 && k.size() <= 3 && k.back() == '0') return {cele(k.substr(0, k.size() - 1)), 0};
    if (k.size() >= 4 && k.ends_with("00")) {
        for (size_t cut = 1; cut <= 2 && cut < k.size() - 2; ++cut) {
            const std::string druha = k.substr(cut);
            if (druha[0] != '0') return {cele(k.substr(0, cut)), cele(druha) / 100};
        }
    }
    return {cele(k) % 100, 0};
}

// Builds nine slots, each a length byte followed by text padded with blanks to kDelkaTextuPopisu.
// Only slot 2 holds the text, cut to the slot; the other slots have length 0.
std::string popis(const std::string& text)
{
    std::string record;
    for (int i = 1; i <= 9; ++i) {
        std::string t = i == 2 ? text.substr(0, static_cast<size_t>(datasources::kDelkaTextuPopisu)) : std::string();
        record += static_cast<char>(static_cast<unsigned char>(t.size()));
        t.resize(static_cast<size_t>(datasources::kDelkaTextuPopisu), ' ');
        record += t;
    }
    return record;
}

void zapisDbf(const fs::path& file, const std::vector<std::string>& records)
{
    // Writes 65 string fields D1 to D65, each as wide as the record's field, and cuts each
    // record's values out by position, so the DBF holds the same text as the line.
    DBFHandle h = DBFCreate(file.c_str());
    if (!h) throw std::runtime_error("cannot write " + file.string());
    for (int n = 1; n <= 65; ++n)
        DBFAddField(h, ("D" + std::to_string(n)).c_str(), FTString, datasources::kPoleLHP160[static_cast<size_t>(n - 1)].delka, 0);
    for (size_t r = 0; r < records.size(); ++r) {
        for (int n = 1; n <= 65; ++n) {
            const datasources::PoleLHP p = datasources::kPoleLHP160[static_cast<size_t>(n - 1)];
            const std::string v = records[r].substr(static_cast<size_t>(p.start - 1), static_cast<size_t>(p.delka));
            DBFWriteStringAttribute(h, static_cast<int>(r), n - 1, v.c_str());
        }
    }
    DBFClose(h);
    // The library names what it creates ".dbf"; the variant's files are named as the text parts are, upper case.
    fs::path made = file;
    made.replace_extension(".dbf");
    if (made != file) fs::rename(made, file);
}

} // namespace

fs::path writeStandardFiles(const fs::path& target, EdiceStandardu edition)
{
    // Reads the unit anew from target/ZDROJ; the files go into target/ISHUL, which is created when
    // missing.
    const Celek celek = nactiCelek(target);
    const fs::path folder = target / "ISHUL";
    fs::create_directories(folder);
    // Every edition except IS97 gets the unit header, code lists, owners and catalogue, and a
    // stand column in JP.
    const bool later = edition != EdiceStandardu::IS97;
    // Every value of the unit the standard's columns hold, under the names the import takes them by.
    FstSoubor pp({"LHC_KOD", "LHC_NAZ", "ODD", "DIL", "POR", "PSK", "PSK_P", "PSK_V", "KVAL_P", "HOSP_ZP", "LT", "SLT",
                  "PSK_TEXT", "ETAZ", "ETAZ_PS", "ETAZ_PP", "HS", "VEK", "ZAKM", "OBMYTI", "OBN_DOBA", "DR_ZKR", "ZAST",
                  "TLOUSTKA", "VYSKA", "BON_A", "DR_ZAS_TAB", "DR_ZAS_HA", "DR_ZAS_CEL", "KATEGORIE", "ORG_UROVEN",
                  "MAJ_KOD", "MAJ_DRUH", "POR_TEXT"});
    FstSoubor bzl({"ODD", "DIL", "POR", "BZL", "BZL_P"});
    FstSoubor jp(later ? std::vector<std::string>{"ODD", "DIL", "POR", "JP", "JP_P"}
                       : std::vector<std::string>{"ODD", "DIL", "JP", "JP_P"});
    const std::string kod = std::to_string(celek.kod);
    const std::string nazev = jedenText(doCp852(celek.nazev));
    // Writes one PP row per species of each storey of each group. A stand without groups gives no
    // PP row, yet its non-forest and other areas are still listed.
    for (const Oddeleni& o : celek.oddeleni) {
        const std::string odd = std::to_string(o.odd);
        for (const Dilec& d : o.dilce)
            for (const Porost& p : d.porosty) {
                for (const Skupina& g : p.skupiny)
                    for (const Etaz& e : g.etaze)
                        for (const Drevina& s : e.dreviny)
                            pp.radek({kod, nazev, odd, d.dil, p.por, g.psk, plocha(g.plocha), plocha(g.vymera),
                                      g.kvalP, g.hospZp, g.lt, g.slt, jedenText(doCp852(g.text)), e.etaz, plocha(e.plochaSkut),
                                      plocha(e.plochaRed), e.hs, e.vek, e.zakm, e.obmyti, e.obnDoba, s.zkratka, s.zast,
                                      s.tloustka, s.vyska, s.bonA, s.zasTabHa, s.zasHa, s.zasCel, seznam(p.kategorie),
                                      seznam(urovne(p)), p.majKod, p.majDruh, jedenText(doCp852(p.text))});
                for (const Plocha& b : p.bezlesi) bzl.radek({odd, d.dil, p.por, b.cislo, plocha(b.plocha)});
                for (const Plocha& j : p.jine) {
                    if (later)
                        jp.radek({odd, d.dil, p.por, j.cislo, plocha(j.plocha)});
                    else
                        jp.radek({odd, d.dil, j.cislo, plocha(j.plocha)});
                }
            }
    }
    pp.zapisDo(folder / "PP.FST");
    bzl.zapisDo(folder / "BZL.FST");
    jp.zapisDo(folder / "JP.FST");
    if (later) {
        FstSoubor lhc({"LHC_KOD", "LHC_NAZ", "LHP_OD", "LHP_DO"});
        lhc.radek({kod, nazev, celek.od, celek.doDne});
        lhc.zapisDo(folder / "LHC.FST");
        // The code lists and owners as the unit's RUR folder holds them.
        const fs::path rur = target / "RUR";
        tables::TableSession session;
        // A missing RUR table gives an empty code list. Each row joins its fields with ';', and
        // each field is cleared of separators and '$'.
        auto radky = [&](const char* table, const std::vector<std::string>& fields) {
            std::vector<std::string> out;
            if (!fs::exists(rur / table)) return out;
            for (const auto& r : radkyTabulky(session, rur / table, fields)) {
                std::string line;
                for (const std::string& f : fields) line += (line.empty() ? "" : ";") + jedenText(hodnota(r.at(f)));
                out.push_back(line);
            }
            return out;
        };
        zapisCiselnik(folder / "Cis_051.FST", "Cis_051", {"CISLO_HS", "NAZEV_HS", "OBMYTI"},
                      radky("TAB_HS.DB", {"CISLO_HS", "NAZEV_HS", "OBMYTI"}));
        zapisCiselnik(folder / "Cis_052.FST", "Cis_052", {"KOD", "POPIS"}, radky("ORGUR1.DB", {"KOD", "POPIS"}));
        zapisCiselnik(folder / "Cis_053.FST", "Cis_053", {"KOD", "POPIS"}, radky("ORGUR2.DB", {"KOD", "POPIS"}));
        // The OLH table's POPIS column fills the code list's JMENO column.
        zapisCiselnik(folder / "Cis_054.FST", "Cis_054", {"KOD", "JMENO"}, radky("OLH.DB", {"KOD", "POPIS"}));
        zapisCiselnik(folder / "Cis_055.FST", "Cis_055", {"KOD", "POPIS"}, radky("KATASTRY.DB", {"KOD", "POPIS"}));
        // An owner's kind is that of its stands.
        std::map<std::string, std::string> druhVlastnika;
        for (const Oddeleni& o : celek.oddeleni)
            for (const Dilec& d : o.dilce)
                for (const Porost& p : d.porosty) druhVlastnika.emplace(p.majKod, p.majDruh);
        FstSoubor maj({"MAJ_KOD", "MAJ_NAZ", "MAJ_DRUH"});
        if (fs::exists(rur / "MAJETKY.DB"))
            for (const auto& r : radkyTabulky(session, rur / "MAJETKY.DB", {"MAJ_KOD", "MAJ_NAZ"}))
                maj.radek({r.at("MAJ_KOD"), jedenText(doCp852(r.at("MAJ_NAZ"))), druhVlastnika[r.at("MAJ_KOD")]});
        maj.zapisDo(folder / "Maj.FST");
        // The catalogue names the edition: "2000" for IS2000 and "1998" for the other later
        // editions.
        zapis(folder / "KATALOG.FST", std::string(edition == EdiceStandardu::IS2000 ? "2000" : "1998") + "\r\n");
    }
    return folder;
}

fs::path writeTextRecords(const fs::path& target, bool dbf)
{
    const Celek celek = nactiCelek(target);
    const fs::path folder = target / "LHP160";
    fs::create_directories(folder);
    char cisloCelku[8];
    // The code, taken modulo 1000000 and zero-padded to six digits, is spread over fields 2 to 5
    // as 1, 2, 2 and 1 characters: code 1234 gives "0", "01", "23", "4".
    std::snprintf(cisloCelku, sizeof cisloCelku, "%06d", celek.kod % 1000000);
    const std::string kod = std::to_string(celek.kod);
    constexpr size_t kOddeleniNaCast = 100;
    // Parts hold up to 100 compartments and are numbered from 1; a unit without compartments
    // writes no files.
    for (size_t start = 0, cast = 1; start < celek.oddeleni.size(); start += kOddeleniNaCast, ++cast) {
        std::vector<std::string> records;
        std::string popisy;
        for (size_t i = start; i < std::min(celek.oddeleni.size(), start + kOddeleniNaCast); ++i) {
            const Oddeleni& o = celek.oddeleni[i];
            for (const Dilec& d : o.dilce) {
                // One description per sub-compartment run (the stand text of its first stand); its stands follow,
                // each storey a group of its own named by the storey (the records know one storey per group), with
                // the storey's actual area as the group's.
                std::string text;
                bool maText = false;
                const size_t pred = records.size();
                for (const Porost& p : d.porosty) {
                    // The description takes the note of the first stand that has groups, even if
                    // that note is empty.
                    if (!maText && !p.skupiny.empty()) {
                        text = p.text;
                        maText = true;
                    }
                    const auto [vlastnik, vlastnikDruhaCast] = vlastnikLHP(p.majKod);
                    const std::string kategorie = p.kategorie.empty() ? std::string() : p.kategorie.front();
                    for (const Skupina& g : p.skupiny)
                        for (const Etaz& e : g.etaze) {
                            const int hs = cele(e.hs);
                            for (const Drevina& s : e.dreviny) {
                                // The record starts as 160 blanks, so fields not set here stay
                                // blank.
                                std::string r(160, ' ');
                                pole(r, 1, "Celek");
                                pole(r, 2, std::string(1, cisloCelku[0]));
                                pole(r, 3, std::string(cisloCelku + 1, 2));
                                pole(r, 4, std::string(cisloCelku + 3, 2));
                                pole(r, 5, std::string(1, cisloCelku[5]));
                                pole(r, 6, p.org1, true);
                                pole(r, 7, std::to_string(o.odd), true);
                                pole(r, 8, d.dil);
                                pole(r, 9, kategorie.substr(0, 2), true);
                                // Owner kind times 100 plus the owner's first part: kind "2" with
                                // code "10500" gives 210.
                                pole(r, 10, std::to_string(cele(p.majDruh) * 100 + vlastnik), true);
                                pole(r, 16, mat1::RemoveBlanks(e.etaz));
                                // Area in hundredths of a hectare, rounded: 1.254 ha gives 125.
                                pole(r, 17, std::to_string(static_cast<int>(std::lround(e.plochaSkut * 100))), true);
                                // A storey without an age is written with age 1.
                                pole(r, 18, e.vek.empty() ? "1" : e.vek, true);
                                // The management set is split: 1234 goes as 234 in field 19 and as
                                // 1 in field 59.
                                pole(r, 19, std::to_string(hs % 1000), true);
                                // Rotation times 100 plus the regeneration period: 100 and 20 give
                                // 10020.
                                pole(r, 20, std::to_string(cele(e.obmyti) * 100 + cele(e.obnDoba)), true);
                                pole(r, 21, g.lt);
                                pole(r, 22, e.zakm, true);
                                pole(r, 23, mat1::RemoveBlanks(s.zkratka));
                                pole(r, 24, s.zast, true);
                                pole(r, 26, s.vyska, true);
                                pole(r, 27, s.tloustka, true);
                                pole(r, 28, s.bonA, true);
                                pole(r, 30, s.zasTabHa, true);
                                pole(r, 31, std::to_string(vlastnikDruhaCast), true);
                                pole(r, 32, s.zasCel, true);
                                pole(r, 59, std::to_string(hs / 1000), true);
                                pole(r, 64, p.org2, true);
                                records.push_back(std::move(r));
                            }
                        }
                }
                // A description is added only for a sub-compartment that produced records, so the
                // .tlh records follow those sub-compartments in record order.
                if (records.size() > pred) popisy += popis(text);
            }
        }
        char pripona[8];
        // Two-digit part number: part 1 writes "<code>.01V" and "<code>01.tlh", the pair that
        // JmenoPopisu links.
        std::snprintf(pripona, sizeof pripona, "%02zu", cast);
        std::string bytes;
        for (const std::string& r : records) bytes += r + "\r\n";
        zapis(folder / (kod + "." + pripona + "V"), bytes);
        zapis(folder / (kod + pripona + ".tlh"), popisy);
        if (dbf) zapisDbf(folder / (kod + pripona + ".DBF"), records);
    }
    return folder;
}

} // namespace lhp::tools
