// Writing a compartment back: the element writers (one row from one element, through the column tables), the
// save of a compartment never stored, the walk over a stored compartment's changes, and the one save the unit
// calls, which runs all of it as one write batch.
#include "datasources/Dtbles98.h"

#include "Dtbles98Cteni.h"
#include "codelists/mat1.h"
#include "datasources/DatasetHelpers.h"
#include "datasources/Ovr98.h"
#include "datasources/Ovr98Deletes.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "forest_base/ELesObec.h"
#include "forest_base/Vlastnosti.h"
#include "platform/text.h"
#include "framework/U_props.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "tables/cursor.h"
#include "tables/write_batch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lhp::datasources {

using namespace lhp::literals;
using namespace cteni;
using codelists::TTable;
using tables::Cursor;
using tables::Field;
using mapy::Prevod;
using mapy::Sloupec;
using mapy::dosad;

namespace {

// Shows the text as an information message through the notifier. The writers use it to report an
// element they could not write, and the save then goes on with the next element.
void hlaseni(const std::string& text) { notifier().showMessage(MessageKind::Information, text); }

// What one save is doing: the module, the no-marks flag, the status line and the elements it could not write.
struct Ukladani {
    // The module whose table cursors every writer uses. Each writer writes the current row of a
    // cursor, which an append or a find has placed beforehand.
    TOvr98& module;
    // When true, no twin ("_br") columns are written and text rows leave Poznamka_br as it is.
    // Column values are written either way.
    bool bezZnacek;
    // Where the progress texts of a new compartment go. walkDilec sets it to null while it saves a
    // new part, and then puts it back.
    mat1::StatusTarget* status = nullptr;
    // The full designations of the elements that failed. A save counts as done only when this list
    // is empty, and the batch save lists its entries in its error message.
    std::vector<std::string> neulozene;

    // Records the element under its full designation, as celeOznaceni gives it.
    void nezdar(TObecnyLesniPrvek& e) { neulozene.push_back(celeOznaceni(e)); }
};

// The cursor of the named table in the module. Every writer works on that cursor's current row.
Cursor& kurzor(TOvr98& module, std::string_view table) { return module[table].cursor(); }

// The property's value as text, read by name through U_props. The regeneration checks use it for
// TO_NAL, TO_DUVOD and TO_ZPUSOB.
std::string txt(TObecnyLesniPrvek& e, std::string_view prop) { return U_props::GetPropValueByName(&e, prop); }

// Only a browsing cursor is switched to edit. A cursor that an append has just put in insert, or
// that is already editing, is left as it is, so a writer can follow either an append or a find.
void doEditace(Cursor& c)
{
    if (c.state() == tables::CursorState::Browse) c.edit();
}

// ---- one value, one twin ----------------------------------------------------------------------------------------

PropValue hodnota(TObecnyLesniPrvek& e, std::string_view prop, mapy::Zapis jak)
{
    // The property is looked up by name in the element's class. A missing name throws logic_error,
    // which the calling writer's handler or the batch save's handler catches.
    const ClassInfo& cls = e.classInfo();
    const int i = cls.indexOfProp(prop);
    if (i < 0) throw std::logic_error(std::string(cls.name()) + " has no property " + std::string(prop));
    const PropInfo& info = *cls.prop(i);
    PropValue v;
    // The slot follows the property's kind. When the property cannot be read at all, the value
    // keeps only its slot and default contents.
    v.slot = slotForKind(info.kind);
    // A row in Pole mode reads the raw stored field when the property has one. Otherwise the
    // getter is used.
    if (jak == mapy::Zapis::Pole && info.hasRaw())
        info.rawRead(info, e, v);
    else if (info.canRead())
        info.read(info, e, v);
    return v;
}

// A survey year as the column keeps it; none for a year of 0 or below (the column keeps what it holds).
bool rokZapis(int32_t year, int32_t& stored)
{
    // A year of 0 or below returns false, and zapisHodnotu then returns before touching the
    // column. Years are stored in a short form: 2015 is stored as 15, 1995 as 95, and 85 stays 85.
    if (year <= 0) return false;
    if (year > 1999)
        stored = year - 2000;
    else if (year > 1000)
        stored = year - 1900;
    else
        stored = year;
    return true;
}

// An empty value leaves a NULL column NULL: rows older than a column, or never given a value, read back as they were.
// The getters that show an empty value as "0" (the immission code, the owner numbers) count that "0" as empty.
bool prazdnaHodnota(const PropValue& v, Prevod prevod)
{
    // A zero number or an empty string counts as empty in its slot. A slot not listed here is
    // never empty, so it always reaches the write.
    switch (v.slot) {
    case ValueSlot::ordinal: return v.ordinal == 0;
    case ValueSlot::int64: return v.int64 == 0;
    case ValueSlot::floating: return v.floating == 0.0;
    case ValueSlot::string:
        // Example: with Prevod::Imise, the text "0" counts as empty, so a NULL column stays NULL.
        // A column that already holds a value still gets the write.
        return v.string.empty() || ((prevod == Prevod::Imise || prevod == Prevod::NulaPrazdna) && v.string == "0");
    default: return false;
    }
}

// The direct writes of the writers under the same rule.
void zapisCele(Field& f, int64_t n)
{
    // A 0 written into a NULL field leaves it NULL. A 0 written into a field that holds a value
    // overwrites that value.
    if (n == 0 && f.isNull()) return;
    f.setInteger(n);
}

void zapisText(Field& f, const std::string& s)
{
    // An empty text leaves a NULL field NULL, and overwrites a field that holds text.
    if (s.empty() && f.isNull()) return;
    f.setString(s);
}

void zapisHodnotu(Field& f, const PropValue& v, Prevod prevod)
{
    // The emptiness check comes before any conversion. An empty string under TerTyp is therefore
    // never turned into "0" when the column is NULL.
    if (f.isNull() && prazdnaHodnota(v, prevod)) return;
    // A text (Alpha) column receives numbers as decimal text. Any other column receives strings as
    // the integer that cislice makes of them.
    const bool textColumn = f.type() == tables::FieldType::Alpha;
    switch (v.slot) {
    case ValueSlot::ordinal:
    case ValueSlot::int64: {
        int64_t n = v.slot == ValueSlot::ordinal ? v.ordinal : v.int64;
        // Under RokOkno the year is shortened as rokZapis does. A year that is not positive leaves
        // the column untouched.
        if (prevod == Prevod::RokOkno) {
            int32_t stored = 0;
            if (!rokZapis(static_cast<int32_t>(n), stored)) return;
            n = stored;
        }
        if (textColumn)
            f.setString(std::to_string(n));
        else
            f.setInteger(n);
        return;
    }
    case ValueSlot::floating: {
        double x = v.floating;
        // A NaN or infinite value throws range_error. The writer's handler, or the batch save's
        // handler, reports it as a failed element.
        if (!std::isfinite(x)) throw std::range_error("not a number");
        // PskP0 values are passed through RoundToPow10 with exponent -2 before they are stored.
        if (prevod == Prevod::PskP0) x = mat1::RoundToPow10(-2, x);
        f.setFloat(x);
        return;
    }
    case ValueSlot::string: {
        std::string s = v.string;
        switch (prevod) {
        case Prevod::TerTyp:
        case Prevod::CislaJakoText0: {
            // Only the digits are kept. Example: "3A5" becomes "35", and a text with no digits
            // becomes "0".
            std::string digits;
            for (char ch : s)
                if (ch >= '0' && ch <= '9') digits += ch;
            s = digits.empty() ? "0" : digits;
            break;
        }
        case Prevod::Imise:
            // Only the exact text "0/1" is rewritten, to "01". Any other immission code passes
            // unchanged.
            if (s == "0/1") s = "01";
            break;
        case Prevod::BezMezer: s = bezMezer(s); break;
        case Prevod::Orizni: s = orizni(s); break;
        case Prevod::NulaPrazdna:
            if (s == "0") s.clear();
            break;
        // CislaJakoInt writes the integer from cislice even into a text column, and returns at
        // once.
        case Prevod::CislaJakoInt: f.setInteger(cislice(s)); return;
        default: break;
        }
        if (textColumn)
            f.setString(s);
        else
            f.setInteger(cislice(s));
        return;
    }
    // A value in any other slot cannot be stored in a column, so the write fails with logic_error.
    default: throw std::logic_error("property cannot fill a column");
    }
}

// The step labels of a writer: which label a column's or twin's write runs under, so that its failure message
// names the step reached.
struct Stitek {
    // The column or twin name that is compared with the name zapisSloupce or zapisZnacky is about
    // to write.
    std::string_view nazev; // column or twin
    // The text the writer's step string takes when that column or twin is reached.
    std::string_view krok;
};

// Binds a writer's step string to its label table. Each lookup writes into the writer's own
// string, so the writer's handler reports the step that was reached.
struct Kroky {
    std::string& krok;
    std::span<const Stitek> stitky;

    // The first entry with a matching name wins. A name with no entry leaves the step as the
    // writer last set it.
    void pred(std::string_view nazev) const
    {
        for (const Stitek& s : stitky) {
            if (s.nazev == nazev) {
                krok = s.krok;
                return;
            }
        }
    }
};

// The floating-point counterpart of zapisCele. A non-finite value throws, and 0.0 into a NULL
// field leaves the field NULL.
void nastavCislo(Field& f, double x)
{
    if (!std::isfinite(x)) throw std::range_error("not a number");
    if (x == 0.0 && f.isNull()) return;
    f.setFloat(x);
}

bool radekSeZapisuje(const Sloupec& row, const TOvr98& module, std::string_view plot)
{
    // Only rows whose value comes from a getter or a raw field are written here. Twin-only rows
    // and rows flagged as unfinished are skipped, and so are rows outside the plot or edition.
    if (row.zapis != mapy::Zapis::Getter && row.zapis != mapy::Zapis::Pole) return false;
    if (row.priznaky & (mapy::JenDvojce | mapy::NedodelaneCteni | mapy::NedodelanyZapis)) return false;
    return radekPlati(row, plot) && edicePlati(row, module);
}

// A row's column, twin or property name with "%" replaced by the plot's suffix; the row's own text, uncopied,
// when it has no "%".
std::string_view nazevRadku(std::string_view text, std::string_view plot, std::string& buf)
{
    // The buffer owns the substituted name, so the returned view is valid until the same buffer is
    // used again. Callers therefore keep separate buffers for names that are alive together.
    if (text.find('%') == std::string_view::npos) return text;
    buf = dosad(text, plot);
    return buf;
}

void zapisSloupce(TObecnyLesniPrvek& e, Cursor& c, std::span<const Sloupec> rows, const TOvr98& module,
                  std::string_view plot = "", const Kroky* kroky = nullptr)
{
    // Separate buffers for the column name and the property name, since both come from nazevRadku
    // for the same row.
    std::string colBuf, propBuf;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Sloupec& row = rows[i];
        if (!radekSeZapisuje(row, module, plot)) continue;
        // A column that a later row writes in its own form is written by that row alone: an empty value written
        // first would leave the column NULL and the later row would keep it so.
        if (std::any_of(rows.begin() + static_cast<std::ptrdiff_t>(i) + 1, rows.end(), [&](const Sloupec& later) {
                return later.sloupec == row.sloupec && radekSeZapisuje(later, module, plot);
            }))
            continue;
        const std::string_view col = nazevRadku(row.sloupec, plot, colBuf);
        // The step label is set before the column lookup. A missing column then fails under its
        // own step.
        if (kroky) kroky->pred(col);
        Field* f = c.findField(col);
        if (!f) {
            // A column missing from the table is skipped only for rows flagged Volitelny. Other
            // rows go through fieldByName.
            if (row.priznaky & mapy::Volitelny) continue;
            f = &c.fieldByName(col);
        }
        // The value is read in the row's write mode and converted by the row's Prevod, under the
        // NULL-keeping rule of zapisHodnotu.
        zapisHodnotu(*f, hodnota(e, nazevRadku(row.vlastnost, plot, propBuf), row.zapis), row.prevod);
    }
}

// The element's mark of a property, found as BarvaProperty finds it (the name compare folds case) but without
// moving the mark list's current element, as the grids read marks: a save reads every mark of every row it writes.
// Null when the element keeps no such mark, which the mark watcher hears of as it does of a mark set.
TElement* najdiZnacku(TObecnyLesniPrvek& e, std::string_view mark)
{
    TVlastnostiMN* list = e.SeznamVlastnosti();
    if (!list) return nullptr;
    // The mark is found by its full name: the list's PredponaName, a space, then the mark.
    TElement* found = list->FindElementByNameParts({list->PredponaName, " ", mark});
    // An unknown mark is reported through OhlasNeznamouZnacku. The caller then writes nothing to
    // the twin.
    if (!found) ELesObec::OhlasNeznamouZnacku(e, mark);
    return found;
}

// A mark the element does not keep leaves its twin as stored; so does code 0 in a NULL twin.
void zapisZnacku(TObecnyLesniPrvek& e, std::string_view mark, Cursor& c, std::string_view twin)
{
    // A table without the twin column is skipped without error, so older tables still save.
    Field* f = c.findField(twin);
    if (!f) return;
    TElement* found = najdiZnacku(e, mark);
    if (!found) return;
    const auto* znacka = as<TVlastnosti>(found);
    // A found element that is not a TVlastnosti is stored as the code for cl3DLight.
    const int32_t code = ELesObec::BarvaNaCislo(znacka ? znacka->GetUklBarva() : cl3DLight);
    if (code == 0 && f->isNull()) return;
    f->setInteger(code);
}

void zapisZnacky(TObecnyLesniPrvek& e, Cursor& c, std::span<const Sloupec> rows, const TOvr98& module,
                 std::string_view plot = "", const Kroky* kroky = nullptr)
{
    // Two buffers, because the twin name and the mark name are both passed in one call.
    std::string twinBuf, markBuf;
    for (const Sloupec& row : rows) {
        // A row takes part only when it names both a mark and a twin. Its write mode and the
        // JenDvojce flag play no part here, unlike in zapisSloupce.
        if (row.znackaZapis.empty() || row.dvojce.empty()) continue;
        if (!radekPlati(row, plot) || !edicePlati(row, module)) continue;
        const std::string_view twin = nazevRadku(row.dvojce, plot, twinBuf);
        if (kroky) kroky->pred(twin);
        zapisZnacku(e, nazevRadku(row.znackaZapis, plot, markBuf), c, twin);
    }
}

// ---- text chunks ------------------------------------------------------------------------------------------------

// A text in rows of at most 255 bytes numbered from 0 by their ID, under the parent's current row; rows beyond the
// pieces written are deleted. An empty text is one row with an empty note, kept in a row that exists; a parent
// without text rows gets none for it.
void ulozText(TOvr98& module, std::string_view table, Ovr98New append, const std::string& text, int32_t mark,
              bool bezZnacek)
{
    // Existing text rows are overwritten in order from the first, and rows are appended only when
    // the cursor runs out. Example: a 600-byte text fills three rows with IDs 0, 1 and 2, holding
    // 255, 255 and 90 bytes.
    Cursor& c = kurzor(module, table);
    c.first();
    // An empty text with no existing rows adds nothing. An empty text with rows writes one row
    // with ID 0, and the cleanup below deletes the rest.
    if (text.empty() && c.eof()) return;
    int32_t pieces = 0;
    size_t p = 0;
    do {
        if (c.eof())
            module.NovyRadek(append);
        else
            doEditace(c);
        // p never passes the text's size while the loop runs, so substr gets a valid start. An
        // empty text yields an empty piece, which zapisText does not write into a NULL note.
        zapisText(c.fieldByName("Poznamka"), text.substr(p, 255));
        c.fieldByName("ID").setInteger(pieces);
        // The whole text's mark code goes to every piece.
        if (!bezZnacek) zapisCele(c.fieldByName("Poznamka_br"), mark);
        c.post(); // the cursor stays on the row at its new key place
        ++pieces;
        p += 255;
        c.next();
    } while (text.size() >= p + 1);
    // Rows with an ID at or above the number of pieces written are removed. The cursor advances
    // only past rows it keeps.
    c.first();
    while (!c.eof()) {
        if (c.fieldByName("ID").asInteger() >= pieces)
            c.remove();
        else
            c.next();
    }
}

// ---- the element writers ----------------------------------------------------------------------------------------

void ulozPolozkyOddeleni(TOddeleni& o, Ukladani& u)
{
    // No handler here: a failure goes up to the caller. In the batch save that is the handler that
    // rolls the whole save back.
    Cursor& c = kurzor(u.module, "TB_ODD");
    doEditace(c);
    // The compartment number is written as it stands in the element. PrecislujOddeleniDavkou
    // relies on this when it sets a new number just for this call.
    c.fieldByName("ODD").setInteger(o.ODD);
    // The twin goes with the same post: left pending in the edited row it was lost when the program ended.
    if (!u.bezZnacek) zapisZnacky(o, c, mapy::oddeleni(), u.module);
    c.post();
    // The designation is updated only after the post succeeds. klic builds the next lookup of this
    // row from it.
    o.Puvodni_oznaceni = std::to_string(o.ODD);
}

void ulozPolozkyDilce(TDilec& d, Ukladani& u)
{
    // Writes the part's designation and twins, then posts. A failure goes up to the caller.
    Cursor& c = kurzor(u.module, "TB_DL");
    doEditace(c);
    // The part's designation is written as text.
    c.fieldByName("DIL").setString(d.DIL);
    if (!u.bezZnacek) zapisZnacky(d, c, mapy::dilec(), u.module);
    c.post();
    d.Puvodni_oznaceni = d.DIL;
}

void ulozPolozkyPorostu(TPorost& p, Ukladani& u)
{
    // The stand writer has no handler of its own, so its failures go up to the caller's handler.
    Cursor& c = kurzor(u.module, "TB_Porost");
    doEditace(c);
    c.fieldByName("POR").setString(p.POR);
    zapisSloupce(p, c, mapy::porost(), u.module);
    // The category code is the category list's: its main category as a number.
    PropValue kategorie;
    kategorie.slot = ValueSlot::ordinal;
    // The category column takes the main category's number from the category list, written without
    // conversion. A 0 leaves a NULL column NULL.
    kategorie.ordinal = p.Kategorie1MN()->GetKATEGORIEint();
    zapisHodnotu(c.fieldByName("KATEGORIE"), kategorie, Prevod::Zadny);
    // Organisation levels: each column only when the list has that many levels; the others keep their values.
    const std::vector<TElement*> urovne = p.Org_UrovenMN()->Prvky();
    // At most three levels are written, into ORG_UROVEN1 to ORG_UROVEN3. Entries that are not
    // TOrg_Uroven leave their column unchanged.
    for (size_t i = 0; i < 3 && i < urovne.size(); ++i) {
        if (auto* uroven = as<TOrg_Uroven>(urovne[i]))
            c.fieldByName("ORG_UROVEN" + std::to_string(i + 1)).setInteger(uroven->ORG_UROVEN);
    }
    // Set before the post, so a failing post leaves the new designation in the element. The batch
    // save's snapshot puts the old one back.
    p.Puvodni_oznaceni = p.POR;
    if (!u.bezZnacek) zapisZnacky(p, c, mapy::porost(), u.module);
    c.post();
    // The note text is saved after the stand's row is posted. Its mark code is taken from the
    // colour of POR_TEXT_Vse.
    const int32_t mark = ELesObec::BarvaNaCislo(p.BarvaProperty("POR_TEXT_Vse"));
    ulozText(u.module, "TB_POR_POZN", Ovr98New::POR_POZN, p.GetPOR_TEXT_Vse(), mark, u.bezZnacek);
}

void ulozStanovisteAOchranu(TLesniPlosnyPrvek& e, Cursor& c, Ukladani& u)
{
    // Other areas (TOstatni) write no site columns and no site twins, only the protection part
    // below.
    const bool ostatni = e.Is<TOstatni>();
    // The first four rows of this table are the site columns, and the rest are the protection
    // columns.
    std::span<const Sloupec> rows = mapy::stanoviste();
    if (!ostatni) {
        zapisSloupce(e, c, rows.subspan(0, 4), u.module);
        // Each kind writes the twins from the marks it keeps; other land keeps a mark of its site type only.
        if (!u.bezZnacek) {
            if (e.Is<TBezlesi>()) {
                // Non-forest land keeps its site marks under a "_BZL" suffix. Example: the mark
                // "LT_BZL" fills the twin "LT_br".
                for (std::string_view m : {"LVS", "LT", "PLT", "SLT"})
                    zapisZnacku(e, std::string(m) + "_BZL", c, std::string(m) + "_br");
            } else if (e.Is<TJinyPozemek>()) {
                zapisZnacku(e, "LVS_JP", c, "LVS_br");
            } else {
                zapisZnacky(e, c, rows.subspan(0, 4), u.module);
            }
        }
    }
    // The protection columns and their twins are written only when the table has EVL_KOD. Their
    // twins also need EVL_KOD_br.
    if (c.findField("EVL_KOD")) {
        zapisSloupce(e, c, rows.subspan(4), u.module);
        if (!u.bezZnacek && c.findField("EVL_KOD_br")) zapisZnacky(e, c, rows.subspan(4), u.module);
    }
}

template <class E>
void ulozPlochu(E& e, std::string_view table, std::string_view plot, int32_t key, const char* zprava, Ukladani& u)
{
    // Any failure in this area's write is reported with the kind's message and the area's
    // designation. It is then recorded, and the save goes on.
    try {
        Cursor& c = kurzor(u.module, table);
        doEditace(c);
        // The plot name is both the key column ("BZL", "JP" or "OST") and the suffix put in place
        // of "%" in the area table's names.
        c.fieldByName(plot).setInteger(key);
        e.Puvodni_oznaceni = std::to_string(key);
        zapisSloupce(e, c, mapy::plocha(), u.module, plot);
        ulozStanovisteAOchranu(e, c, u);
        if (!u.bezZnacek) zapisZnacky(e, c, mapy::plocha(), u.module, plot);
        c.post();
    } catch (const std::exception&) {
        hlaseni(std::string(zprava) + celeOznaceni(e));
        u.nezdar(e);
    }
}

void ulozKategorii(TKategorie1& k, Ukladani& u)
{
    try {
        Cursor& c = kurzor(u.module, "TB_PREKRYV1");
        doEditace(c);
        c.fieldByName("KTG_STR").setString(k.KATEGORIE);
        k.Puvodni_oznaceni = k.KATEGORIE;
        if (!u.bezZnacek) zapisZnacky(k, c, mapy::kategorie(), u.module);
        c.post();
    } catch (const std::exception&) {
        hlaseni(std::string("Chyba při ukládání kategorie : "_cz) + celeOznaceni(k));
        u.nezdar(k);
    }
}

void ulozZvlSt(TZvlSt& z, Ukladani& u)
{
    // krok holds the stage reached, and the failure message quotes it.
    int krok = 1;
    try {
        Cursor& c = kurzor(u.module, "Tb_ZvlSt");
        doEditace(c);
        const std::string statut = z.ZVL_STATUT;
        c.fieldByName("ZVL_STATUT").setString(statut);
        // IZVL_STAT is optional. When present, it takes cislice of the status text; 0 into a NULL
        // column leaves it NULL.
        if (Field* f = c.findField("IZVL_STAT")) zapisCele(*f, cislice(statut));
        krok = 2;
        z.Puvodni_oznaceni = statut;
        krok = 3;
        if (!u.bezZnacek) {
            krok = 4;
            zapisZnacky(z, c, mapy::zvlSt(), u.module);
            krok = 5;
        }
        krok = 6;
        c.post();
        krok = 8;
    } catch (const std::exception&) {
        hlaseni(std::string("Chyba \"") + std::to_string(krok) + std::string("\" při ukládání ZvlSt : "_cz) +
                celeOznaceni(z));
        u.nezdar(z);
    }
}

void ulozPolozkySkupiny(TPorostniSkupina& s, Ukladani& u)
{
    Cursor& c = kurzor(u.module, "TB_SK");
    doEditace(c);
    c.fieldByName("PSK").setString(s.PSK);
    s.Puvodni_oznaceni = s.PSK;
    zapisSloupce(s, c, mapy::skupina(), u.module);
    ulozStanovisteAOchranu(s, c, u);
    if (!u.bezZnacek) {
        zapisZnacky(s, c, mapy::skupina(), u.module);
        // The group's LT and SLT marks are written after the table's twins. When the group keeps
        // those marks, they decide LT_br and SLT_br.
        zapisZnacku(s, "LT", c, "LT_br");
        zapisZnacku(s, "SLT", c, "SLT_br");
    }
    // The row first, so that the text rows hang under a posted group.
    c.post();
    ulozText(u.module, "TB_PS_POZN", Ovr98New::PS_POZN, s.PSK_TEXT,
             ELesObec::BarvaNaCislo(s.BarvaProperty("PSK_TEXT")), u.bezZnacek);
}

// An area below 0.0005 in magnitude counts as none. Example: 0.0004 is empty and 0.001 is not.
bool prazdne(double x) { return std::fabs(x) < 0.0005; }

// The first row is removed again and again until the view reports itself empty.
void smazVsechnyVPohledu(Cursor& view)
{
    view.first();
    // The loop tests isEmpty, not eof, and returns to the first row before each remove.
    while (!view.isEmpty()) {
        view.first();
        view.remove();
    }
}

// The storey writer's step counter at each column and twin.
constexpr Stitek kKrokyEtaze[] = {
    {"HS", "2"},
    {"ETAZ_PP", "3"},
    {"ETAZ_PS", "4"},
    {"PODIL_ET", "401"},
    {"OBMYTI", "5"},
    {"OBN_DOBA", "6"},
    {"POC_OBNOVY", "7"},
    {"PROC_HS", "8"},
    {"VEK", "9"},
    {"Metoda_zjisteni_zasoby", "11"},
    {"KVAL_HS", "12"},
    {"Rok_zjisteni_zasoby", "12"},
    {"MZD", "13"},
    {"HOSP_TV", "14"},
    {"EtVedle", "141"},
    {"TO_ZPUSOB", "15"},
    {"TBH_P", "17"},
    {"ProcentoTBH", "18"},
    {"STR_VRS", "19"},
    {"TL_TR", "19"},
    {"ZAP", "19"},
    {"ETAZ_br", "18"},
    {"HS_br", "19"},
    {"ETAZ_PP_br", "20"},
    {"ETAZ_PS_br", "21"},
    {"PODIL_ET_br", "22"},
    {"OBMYTI_br", "2201"},
    {"OBN_DOBA_br", "23"},
    {"POC_OBNOVY_br", "24"},
    {"PROC_HS_br", "25"},
    {"VEK_br", "26"},
    {"ZAKM_ET_br", "27"},
    {"ZAKM_br", "27"},
    {"Metoda_zjisteni_zasoby_br", "28"},
    {"KVAL_HS_br", "291"},
    {"Rok_zjisteni_zasoby_br", "29"},
    {"MZD_br", "30"},
    {"HOSP_TV_br", "31"},
    {"EtVedle_br", "31"},
    {"TO_ZPUSOB_br", "32"},
    {"EKOL_HOD_br", "33"},
    {"ZAL_P_PIM_br", "34"},
    {"TBH_P_br", "341"},
    {"ProcentoTBH_br", "342"},
};
// The labels for the storey's cleaning row, as written through the all-kinds view.
constexpr Stitek kKrokyProrezavky[] = {
    {"N_Plocha", "50"},    {"N_Nalehavost", "51"},    {"Pocet_Zasahu", "52"},
    {"N_Plocha_br", "53"}, {"N_Nalehavost_br", "54"}, {"Pocet_Zasahu_br", "55"},
};

// The storey's own rows: cleaning written through the all-kinds view, tending and regeneration rows deleted when the
// storey holds none of their values.
void ulozPolozkyEtaze(TEtaz& e, Ukladani& u)
{
    // ic names the stage reached, and the failure message shows it after "ic=".
    std::string ic = "0";
    try {
        TOvr98& m = u.module;
        Cursor& c = kurzor(m, "TB_ETAZ");
        doEditace(c);
        c.fieldByName("ETAZ").setString(e.ETAZ);
        ic = "1";
        e.Puvodni_oznaceni = e.ETAZ;
        // The label table is bound to ic, so the column and twin writers overwrite ic as they go.
        const Kroky kroky{ic, kKrokyEtaze};
        zapisSloupce(e, c, mapy::etaz(), m, "", &kroky);
        ic = "10";
        // ZAKM goes to whichever of ZAKM_ET and ZAKM the table has, or to both.
        for (const char* col : {"ZAKM_ET", "ZAKM"})
            if (Field* f = c.findField(col)) zapisCele(*f, e.ZAKM);
        ic = "17";
        if (!u.bezZnacek) {
            zapisZnacky(e, c, mapy::etaz(), m, "", &kroky);
            ic = "27";
            for (const char* twin : {"ZAKM_ET_br", "ZAKM_br"}) zapisZnacku(e, "ZAKM", c, twin);
            ic = "343";
        }
        ic = "35";
        c.post();
        ic = "37";
        // The cleaning row is kept while any cleaning value is set: an area above 0.0005, an
        // urgency text, or a count. The emptiness check is done on TB_Pror.
        Cursor& pror = kurzor(m, "TB_Pror");
        if (!prazdne(e.PRO_P) || !e.PRO_NAL.empty() || e.PRO_POC != 0) {
            ic = "38";
            Cursor& vse = kurzor(m, "Tb_navrh1");
            bool found = false;
            // When TB_Pror is empty a row is appended without a search. Otherwise Tb_navrh1 is
            // searched for the species code "000" with action 12.
            if (IsEmptyDataSet(pror)) {
                ic = "40";
                m.NovyRadek(Ovr98New::Zalesneni);
                ic = "41";
            } else {
                ic = "42";
                for (vse.first(); !vse.eof(); vse.next()) {
                    ic = "43";
                    if (vse.fieldByName("N_Zkratka_dreviny").asString() == "000" &&
                        vse.fieldByName("N_Druh_vykonu").asInteger() == 12) {
                        found = true;
                        break;
                    }
                    ic = "44";
                }
                ic = "45";
                if (found) {
                    ic = "46";
                    doEditace(vse);
                } else {
                    ic = "47";
                    m.NovyRadek(Ovr98New::Zalesneni);
                }
            }
            ic = "48";
            // The key values are written whether the row was found or appended, so an appended row
            // becomes the cleaning row.
            vse.fieldByName("N_Zkratka_dreviny").setString("000");
            ic = "49";
            vse.fieldByName("N_Druh_vykonu").setInteger(12);
            const Kroky krokyRadku{ic, kKrokyProrezavky};
            zapisSloupce(e, vse, mapy::etazProrezavka(), m, "", &krokyRadku);
            if (!u.bezZnacek) zapisZnacky(e, vse, mapy::etazProrezavka(), m, "", &krokyRadku);
            ic = "59";
            vse.post();
            ic = "61";
        } else if (!IsEmptyDataSet(pror)) {
            ic = "62";
            smazVsechnyVPohledu(pror);
        }
        ic = "63";
        Cursor& tv = kurzor(m, "TB_NAVRH");
        // Tending rows are deleted only when the tending area, urgency and count are all empty.
        if (prazdne(e.TV_P) && e.TV_NAL.empty() && e.TV_POC == 0 && !IsEmptyDataSet(tv)) smazVsechnyVPohledu(tv);
        ic = "64";
        Cursor& to = kurzor(m, "TB_TEZOB");
        // Regeneration rows are deleted only when the area is empty and the urgency, reason and
        // method texts are blank once spaces are removed.
        if (prazdne(e.TO_P) && txt(e, "TO_NAL").empty() && bezMezer(txt(e, "TO_DUVOD")).empty() &&
            bezMezer(txt(e, "TO_ZPUSOB")).empty() && !IsEmptyDataSet(to))
            smazVsechnyVPohledu(to);
    } catch (const std::exception&) {
        hlaseni(std::string("Nemohu uložit etáž \""_cz) + celeOznaceni(e) + "\" do tabulky DB ic=" + ic);
        u.nezdar(e);
    }
}

// The n-th proposal row of the species' code in the view (n = its place among the storey's species of that code),
// as the reader pairs them.
bool najdiRadekDreviny(TDrevina& d, Cursor& view)
{
    // Rows are paired by position among the same code. Example: for species SM, BK, SM in a
    // storey, the second SM takes the view's second SM row; with no storey, the first row with
    // that code is used.
    const std::string code = orizni(d.FDR_ZKR);
    int n = 0;
    if (TEtaz* etaz = d.OwnerEtaz()) {
        for (TElement* e : etaz->DrevinaMN()->Prvky()) {
            auto* other = as<TDrevina>(e);
            if (!other || orizni(other->FDR_ZKR) != code) continue;
            ++n;
            if (other == &d) break;
        }
    }
    int k = 0;
    for (view.first(); !view.eof(); view.next()) {
        // A match leaves the view on that row, which the caller then edits or removes.
        if (orizni(view.fieldByName("N_Zkratka_dreviny").asString()) == code && ++k == std::max(n, 1)) return true;
    }
    return false;
}

// The species writer's step labels: the label is the whole failure message.
constexpr Stitek kKrokyDreviny[] = {
    {"ZAST", "2"},
    {"TLOUSTKA", "3"},
    {"VYSKA", "4"},
    {"BON_A", "5"},
    {"ZAS_TAB_HA", "6"},
    {"POCET_KMENU", "7"},
    {"VYCETNI_ZAKLADNA", "10"},
    {"GEN_KLAS", "11"},
    {"VYB_STR", "12"},
    {"PUVOD_DR", "13"},
    {"IMISE", "14"},
    {"PROC_SOUS", "15"},
    {"DR_KVAL", "16"},
    {"BON_R", "17"},
    {"Vi", "18"},
    {"METODA_ZJISTENI_PRIRUSTU", "19"},
    {"DR_CBP", "20"},
    {"PLOCHA_DREVINY", "21"},
    {"ZPZADZAS", "22"},
    {"GEN_PUVOD", "23a"},
    {"GEN_PUVOD_OBLAST", "21a"},
    {"RS_KLON", "23b"},
    // Edition columns and volumes.
    {"TVyb", "21b"},
    {"TL8_16", "21b"},
    {"TL16_24", "21b"},
    {"TL24_36", "21b"},
    {"TL36_52", "21b"},
    {"TL52_72", "21b"},
    {"TL72_plus", "21b"},
    {"DR_ZAS_HA", "21b"},
    {"DR_ZAS_CELK", "21b"},
    {"HMOT", "21b"},
    {"POC_JEHL", "24"},
    {"DR_ZKR_br", "25"},
    {"ZAST_br", "26"},
    {"TLOUSTKA_br", "27"},
    {"VYSKA_br", "28"},
    {"BON_A_br", "29"},
    {"ZAS_TAB_HA_br", "30"},
    {"DR_ZAS_HA_br", "31"},
    {"DR_ZAS_CELK_br", "32"},
    {"POCET_KMENU_br", "33"},
    {"VYCETNI_ZAKLADNA_br", "34"},
    {"GEN_KLAS_br", "35"},
    {"VYB_STR_br", "36"},
    {"PUVOD_DR_br", "37"},
    {"IMISE_br", "38"},
    {"PROC_SOUS_br", "39"},
    {"DR_KVAL_br", "40"},
    {"BON_R_br", "41"},
    {"Vi_br", "42"},
    {"PLOCHA_DREVINY_br", "43"},
    {"POC_JEHL_br", "44"},
    {"GEN_PUVOD_br", "45a"},
    {"GEN_PUVOD_OBLAST_br", "45b"},
    {"RS_KLON_br", "45c"},
};
// The labels for the species' tending row.
constexpr Stitek kKrokyVychovy[] = {
    {"N_Procento", "56"}, {"N_ObjemHa", "57"},    {"ZpZadTV", "58"},       {"N_Objem", "61"},
    {"N_Objem_br", "65"}, {"N_Procento_br", "66"}, {"N_ObjemHa_br", "67"},
};
// The labels for the species' regeneration row.
constexpr Stitek kKrokyObnovy[] = {
    {"ZpZadTV", "88"},
    {"N_Objem", "91"},
    {"N_Objem_br", "94"},
};

// The species' own tending or regeneration row, under the writer's step labels (47-77 tending, 78-102
// regeneration).
void ulozNavrhDreviny(TDrevina& d, TEtaz& etaz, Ukladani& u, bool vychova, std::string& krok)
{
    TOvr98& m = u.module;
    // Sets the step to the tending or the regeneration number, depending on the row kind.
    auto k = [&](int tending, int regeneration) { krok = std::to_string(vychova ? tending : regeneration); };
    Cursor& view = kurzor(m, vychova ? "TB_NAVRH" : "TB_TEZOB");
    const double plocha = vychova ? etaz.TV_P : etaz.TO_P;
    k(47, 78);
    // The storey has something to propose: an area above 0.0005, an urgency, a count or other
    // text, or GetEtaz_TV or GetEtaz_TO above 0.
    const bool hodnoty = vychova ? (!prazdne(etaz.TV_P) || !etaz.TV_NAL.empty() || etaz.TV_POC != 0 || etaz.GetEtaz_TV() > 0)
                                 : (!prazdne(etaz.TO_P) || !txt(etaz, "TO_NAL").empty() || !bezMezer(txt(etaz, "TO_DUVOD")).empty() ||
                                    !bezMezer(txt(etaz, "TO_ZPUSOB")).empty() || etaz.GetEtaz_TO() > 0);
    k(48, 79);
    const bool found = !IsEmptyDataSet(view) && najdiRadekDreviny(d, view);
    // With nothing to propose, the species' row is removed if it exists, and nothing is appended.
    if (!hodnoty) {
        k(76, 80);
        if (found) view.remove();
        return;
    }
    if (found) {
        k(49, 81);
        doEditace(view);
    } else {
        k(50, 82);
        m.NovyRadek(vychova ? Ovr98New::Navrhu : Ovr98New::Tezby);
    }
    k(51, 83);
    view.fieldByName("N_Zkratka_dreviny").setString(orizni(d.FDR_ZKR));
    k(52, 84);
    // The action code is 11 for tending and 10 for regeneration.
    view.fieldByName("N_Druh_vykonu").setInteger(vychova ? 11 : 10);
    if (!vychova && !u.bezZnacek) {
        krok = "85";
        // ZpZadTO is set only when marks are written. It starts at "1", and when the storey's
        // TO_P_PIM mark is clAqua it becomes "2" if the species' DR_TO mark is also clAqua, else
        // "3".
        d.ZpZadTO = "1";
        if (etaz.BarvaProperty("TO_P_PIM") == clAqua) d.ZpZadTO = d.BarvaProperty("DR_TO") == clAqua ? "2" : "3";
    }
    k(53, 86);
    // The storey's area goes to one species only, the one flagged jedina; every other species
    // writes 0. When no species is flagged and the area is above 0.001, this species takes the
    // area and the flag.
    bool& jedina = vychova ? d.JedinaProTV_P : d.JedinaProTO_P;
    const bool existuje = vychova ? etaz.GetExistujeJedinaProTV_P() : etaz.GetExistujeJedinaProTO_P();
    double nPlocha = 0;
    // Example: with TV_P 2.5 and no species flagged yet, this species gets N_Plocha 2.5 and
    // JedinaProTV_P becomes true.
    if (existuje && jedina) nPlocha = plocha;
    if (!existuje && plocha > 0.001) {
        nPlocha = plocha;
        jedina = true;
    }
    nastavCislo(view.fieldByName("N_Plocha"), nPlocha);
    if (vychova) {
        krok = "54";
        zapisText(view.fieldByName("N_Nalehavost"), orizni(etaz.TV_NAL));
        krok = "55";
        zapisCele(view.fieldByName("Pocet_Zasahu"), etaz.TV_POC);
        krok = "59";
        // An empty STAV_ZPRAC leaves a NULL column NULL and clears a column that holds text.
        zapisText(view.fieldByName("STAV_ZPRAC"), "");
        const Kroky kroky{krok, kKrokyVychovy};
        zapisSloupce(d, view, mapy::drevinaVychova(), m, "", &kroky);
        if (!u.bezZnacek) {
            krok = "62";
            // The storey's marks for area, urgency and count fill this row's twins. The species'
            // own twins follow.
            zapisZnacku(etaz, "TV_P_PIM", view, "N_Plocha_br");
            krok = "63";
            zapisZnacku(etaz, "TV_NAL", view, "N_Nalehavost_br");
            krok = "64";
            zapisZnacku(etaz, "TV_POC", view, "Pocet_Zasahu_br");
            zapisZnacky(d, view, mapy::drevinaVychova(), m, "", &kroky);
        }
        krok = "68";
    } else {
        krok = "87";
        zapisText(view.fieldByName("N_Nalehavost"), bezMezer(txt(etaz, "TO_NAL")));
        krok = "89";
        zapisText(view.fieldByName("Duvod"), txt(etaz, "TO_DUVOD"));
        krok = "90";
        zapisText(view.fieldByName("STAV_ZPRAC"), "");
        const Kroky kroky{krok, kKrokyObnovy};
        zapisSloupce(d, view, mapy::drevinaObnova(), m, "", &kroky);
        if (!u.bezZnacek) {
            krok = "92";
            // For regeneration, the storey's area, urgency and reason marks fill the row's twins.
            zapisZnacku(etaz, "TO_P_PIM", view, "N_Plocha_br");
            krok = "93";
            zapisZnacku(etaz, "TO_NAL", view, "N_Nalehavost_br");
            krok = "95";
            zapisZnacku(etaz, "TO_DUVOD", view, "Duvod_br");
            zapisZnacky(d, view, mapy::drevinaObnova(), m, "", &kroky);
        }
        krok = "96";
    }
    view.post();
    k(77, 102);
}

void ulozDrevinu(TDrevina& d, Ukladani& u)
{
    // Here the step label is the whole failure message.
    std::string krok = "0";
    try {
        TOvr98& m = u.module;
        Cursor& c = kurzor(m, "TB_DR");
        doEditace(c);
        c.fieldByName("DR_ZKR").setString(d.FDR_ZKR);
        krok = "1";
        d.Puvodni_oznaceni = d.FDR_ZKR;
        const Kroky kroky{krok, kKrokyDreviny};
        {
            // Volumes are stored with bark whatever the switch shows.
            forest::BarkSwitchOff bark;
            // The BarkSwitchOff guard is held only for the column writes and the STAV_ZPRAC clear.
            // The twins are written after its scope ends.
            zapisSloupce(d, c, mapy::drevina(), m, "", &kroky);
            krok = "21b";
            zapisText(c.fieldByName("STAV_ZPRAC"), "");
        }
        if (!u.bezZnacek) zapisZnacky(d, c, mapy::drevina(), m, "", &kroky);
        krok = "45";
        c.post();
        krok = "46";
        // Tending is written first, then regeneration. A failure in tending skips the regeneration
        // row, and krok shows where the failure happened.
        TEtaz* etaz = d.OwnerEtaz();
        if (etaz) {
            forest::BarkSwitchOff bark;
            ulozNavrhDreviny(d, *etaz, u, true, krok);
            ulozNavrhDreviny(d, *etaz, u, false, krok);
        }
        krok = "103";
    } catch (const std::exception&) {
        hlaseni(krok);
        u.nezdar(d);
    }
}

void ulozPoskozeni(TPoskozeni& p, Ukladani& u)
{
    // The damage writer has no handler, so a failure goes up to the walk's species handler or to
    // the batch save.
    Cursor& c = kurzor(u.module, "Tb_Poskoz");
    doEditace(c);
    c.fieldByName("Druh_poskozeni").setInteger(p.POSKOZ_D);
    // The damage degree keeps a NULL column NULL when it is 0.
    zapisCele(c.fieldByName("Stupen_poskozeni"), p.POSKOZ_R);
    p.Puvodni_oznaceni = std::to_string(p.POSKOZ_D);
    if (!u.bezZnacek) zapisZnacky(p, c, mapy::poskozeni(), u.module);
    c.post();
}

void ulozZalesneni(TZalesneni& z, Ukladani& u)
{
    try {
        Cursor& c = kurzor(u.module, "Tb_navrh1");
        doEditace(c);
        std::string druh;
        // The action code is made from the digits of ZAL_DRUH. Example: "Z3" keeps "3", and a kind
        // with no digits stores 0.
        for (char ch : z.ZAL_DRUH)
            if (ch >= '0' && ch <= '9') druh += ch;
        c.fieldByName("N_Druh_vykonu").setInteger(druh.empty() ? 0 : cislice(druh));
        zapisSloupce(z, c, mapy::zalesneni(), u.module);
        z.Puvodni_oznaceni = z.ZAL_DRUH;
        if (!u.bezZnacek) {
            std::string krok = "b10";
            // A twin failure is reported twice and recorded. The row is still posted, with
            // whatever columns were written.
            try {
                zapisZnacky(z, c, mapy::zalesneni(), u.module);
                krok = "b14";
                if (TEtaz* etaz = z.OwnerEtaz()) zapisZnacku(*etaz, "ZAL_DRUH", c, "N_Druh_vykonu_br");
            } catch (const std::exception&) {
                hlaseni(std::string("Chyba při uložení barev zalesneni "_cz) + krok);
                hlaseni(std::string("Chyba při uložení zalesneni "_cz) + celeOznaceni(z));
                u.nezdar(z);
            }
        }
        c.post();
    } catch (const std::exception&) {
        hlaseni(std::string("Chyba při ukládání zalesnění :"_cz) + celeOznaceni(z));
        u.nezdar(z);
    }
}

// ---- appends ----------------------------------------------------------------------------------------------------

// The appended row's ID and VAZBA become the element's; the row hangs under its parent's row.
void prevezmi(TObecnyLesniPrvek& e, Cursor& c, const TObecnyLesniPrvek* parent)
{
    // The append has given the row its ID and VAZBA, and the element adopts them. A VAZBA that
    // differs from the parent's RId throws logic_error; the compartment passes no parent.
    e.RId = c.fieldByName("ID").asInteger();
    e.Vazba = c.fieldByName("VAZBA").asInteger();
    if (parent && e.Vazba != parent->RId)
        throw std::logic_error("VAZBA " + std::to_string(e.Vazba) + " of a new row is not its parent's ID " +
                               std::to_string(parent->RId));
}

// Keeps only the list's elements of type E, in list order. A null list gives an empty vector.
template <class E> std::vector<E*> prvky(TLesniMnozina* list)
{
    std::vector<E*> out;
    if (!list) return out;
    for (TElement* e : list->Prvky())
        if (auto* x = as<E>(e)) out.push_back(x);
    return out;
}

// Untouched placeholder elements are never written, whether new or changed.
bool preskocit(TObecnyLesniPrvek& e) { return e.isUntouchedPlaceholder(); }

// A new species: its row is appended and written, then each damage gets its own row.
void novaDrevina(TDrevina& d, TEtaz& etaz, Ukladani& u)
{
    u.module.NovyRadekDREVINA();
    prevezmi(d, kurzor(u.module, "TB_DR"), &etaz);
    ulozDrevinu(d, u);
    for (TPoskozeni* p : prvky<TPoskozeni>(d.PoskozeniMN())) {
        if (preskocit(*p)) continue;
        u.module.NovyRadekPOSKOZ();
        // The damage takes the species' RId as its VAZBA directly, instead of reading it back
        // through prevezmi.
        p->Vazba = d.RId;
        p->RId = 0;
        ulozPoskozeni(*p, u);
    }
}

void novaZalesneni(TZalesneni& z, TEtaz& etaz, Ukladani& u)
{
    // The afforestation row's keys are read from "ID" and "Vazba" and checked against the storey's
    // RId.
    u.module.NovyRadek(Ovr98New::Zalesneni);
    Cursor& c = kurzor(u.module, "Tb_navrh1");
    z.RId = c.fieldByName("ID").asInteger();
    z.Vazba = c.fieldByName("Vazba").asInteger();
    if (z.Vazba != etaz.RId) throw std::logic_error("VAZBA of a new afforestation row is not its storey's ID");
    ulozZalesneni(z, u);
}

void novaEtaz(TEtaz& e, TPorostniSkupina& s, Ukladani& u)
{
    u.module.NovyRadekETAZ();
    prevezmi(e, kurzor(u.module, "TB_ETAZ"), &s);
    // Called after the storey's keys are adopted and before its writer runs, since that writer and
    // the species writers work in the proposal views.
    u.module.SetProposalRanges();
    ulozPolozkyEtaze(e, u);
    // Called before the species rows are written, so those rows get the species' PLOCHA_DREVINY as
    // it leaves them.
    e.DrevinaMN()->RozpocitejPLOCHA_DREVINY();
    for (TDrevina* d : prvky<TDrevina>(e.DrevinaMN()))
        if (!preskocit(*d)) novaDrevina(*d, e, u);
    for (TZalesneni* z : prvky<TZalesneni>(e.ZalesneniMN()))
        if (!preskocit(*z)) novaZalesneni(*z, e, u);
}

void novaSkupina(TPorostniSkupina& s, TPorost& p, Ukladani& u)
{
    u.module.NovyRadekPS();
    prevezmi(s, kurzor(u.module, "TB_SK"), &p);
    ulozPolozkySkupiny(s, u);
    for (TEtaz* e : prvky<TEtaz>(s.EtazMN()))
        if (!preskocit(*e)) novaEtaz(*e, s, u);
}

template <class E>
void novaPlocha(E& e, TPorost& p, Ovr98New append, std::string_view table, std::string_view plot, int32_t key,
                const char* zprava, Ukladani& u)
{
    u.module.NovyRadek(append);
    prevezmi(e, kurzor(u.module, table), &p);
    ulozPlochu(e, table, plot, key, zprava, u);
}

void novaKategorie(TKategorie1& k, TPorost& p, Ukladani& u)
{
    u.module.NovyRadekPREKRYV();
    prevezmi(k, kurzor(u.module, "TB_PREKRYV1"), &p);
    ulozKategorii(k, u);
}

void novyZvlSt(TZvlSt& z, TPorost& p, Ukladani& u)
{
    u.module.NovyRadekZvlSt();
    prevezmi(z, kurzor(u.module, "Tb_ZvlSt"), &p);
    ulozZvlSt(z, u);
}

const char* const kBzl = "Chyba při ukládání bezlesí : ";
const char* const kJp = "Chyba při ukládání jiného pozemku : ";
const char* const kOst = "Chyba při ukládání ostatní plochy : ";

// The stand's row comes first, so every child row can take its RId as VAZBA. Then come categories,
// special statuses, non-forest land, groups, other land and other areas.
void novyPorost(TPorost& p, TDilec& d, Ukladani& u)
{
    u.module.NovyRadekPOROST();
    prevezmi(p, kurzor(u.module, "TB_Porost"), &d);
    ulozPolozkyPorostu(p, u);
    for (TKategorie1* k : prvky<TKategorie1>(p.Kategorie1MN()))
        if (!preskocit(*k)) novaKategorie(*k, p, u);
    for (TZvlSt* z : prvky<TZvlSt>(p.ZvlStMN()))
        if (!preskocit(*z)) novyZvlSt(*z, p, u);
    for (TBezlesi* b : prvky<TBezlesi>(p.BezlesiMN()))
        if (!preskocit(*b)) novaPlocha(*b, p, Ovr98New::BEZLESI, "Tb_BZL", "BZL", b->BZL, kBzl, u);
    for (TPorostniSkupina* s : prvky<TPorostniSkupina>(p.PorostniSkupinaMN()))
        if (!preskocit(*s)) novaSkupina(*s, p, u);
    for (TJinyPozemek* j : prvky<TJinyPozemek>(p.JinyPozemekMN()))
        if (!preskocit(*j)) novaPlocha(*j, p, Ovr98New::JINE_POZ, "Tb_jine", "JP", j->JP, kJp, u);
    for (TOstatni* o : prvky<TOstatni>(p.OstatniMN()))
        if (!preskocit(*o)) novaPlocha(*o, p, Ovr98New::OST_POZ, "Tb_OST", "OST", o->OST, kOst, u);
}

void novyDilec(TDilec& d, TOddeleni& o, Ukladani& u)
{
    u.module.NovyRadekDILEC();
    prevezmi(d, kurzor(u.module, "TB_DL"), &o);
    ulozPolozkyDilce(d, u);
    for (TPorost* p : prvky<TPorost>(d.PorostMN())) {
        if (preskocit(*p)) continue;
        mat1::ShowStatusText("Pred uloz porost  " + p->GetCeleOznaceni(), u.status);
        novyPorost(*p, d, u);
    }
}

void ulozNoveOddeleni(TOddeleni& o, Ukladani& u)
{
    const std::string odd = std::to_string(o.ODD);
    mat1::ShowStatusText("V UlozOddeleni_DB98 " + odd, u.status);
    // The guard is held for the whole new compartment, from the first append to the last child.
    TOvr98::BezPravidelDreviny bezPravidel(u.module);
    mat1::ShowStatusText("Pred uloz polozky " + odd, u.status);
    u.module.NovyRadekODDELENI();
    // The compartment has no parent, so its VAZBA is not checked.
    prevezmi(o, kurzor(u.module, "TB_ODD"), nullptr);
    ulozPolozkyOddeleni(o, u);
    mat1::ShowStatusText("Za uloz polozky " + odd, u.status);
    for (TDilec* d : prvky<TDilec>(o.DilecMN())) {
        if (preskocit(*d)) continue;
        mat1::ShowStatusText("Pred uloz dilec  " + odd + d->DIL, u.status);
        novyDilec(*d, o, u);
        mat1::ShowStatusText("Za uloz dilec  " + odd + d->DIL, u.status);
    }
    mat1::ShowStatusText("Pred afterInsert " + odd, u.status);
    mat1::ShowStatusText("Koncim UlozOddeleni_DB98 " + odd, u.status);
}

// ---- the walk over a stored compartment ---------------------------------------------------------------------------

RowKey klic(const TObecnyLesniPrvek& e) { return RowKey{e.RId, e.Vazba, e.Puvodni_oznaceni}; }

// A changed element whose row is gone is not saved: the save fails naming it.
bool najdi(Ukladani& u, Ovr98Row table, TObecnyLesniPrvek& e)
{
    // A failed lookup records the element. Its children are then skipped by the caller.
    if (u.module.Najdi(table, klic(e))) return true;
    u.nezdar(e);
    return false;
}

// A species and its damages; `prubeh` collects the marks of the steps passed, for the message of a failure that
// escapes the writers.
void walkDrevina(TDrevina& d, TEtaz& e, Ukladani& u, std::string& prubeh)
{
    // A species with no change in itself or below it is skipped.
    if (preskocit(d) || !d.BylEditovanNeboNoveVytvorenRekurz()) return;
    prubeh += " 1";
    if (d.BylNoveVytvoren()) {
        prubeh += " 2";
        u.module.NovyRadekDREVINA();
        prubeh += " 3";
        prevezmi(d, kurzor(u.module, "TB_DR"), &e);
        prubeh += " 4";
        ulozDrevinu(d, u);
        prubeh += " 5";
    }
    // A new species is looked up as well, so that its damages are written under its found row.
    if (!najdi(u, Ovr98Row::Drevina, d)) return;
    if (d.BylEditovan) {
        prubeh += " 6";
        // An edited species goes back into edit before it is written again. Its tending and
        // regeneration rows are rewritten with it.
        doEditace(kurzor(u.module, "TB_DR"));
        prubeh += " 7";
        ulozDrevinu(d, u);
        prubeh += " 8";
    }
    for (TPoskozeni* p : prvky<TPoskozeni>(d.PoskozeniMN())) {
        if (preskocit(*p)) continue;
        prubeh += " 9";
        if (p->BylNoveVytvoren()) {
            prubeh += " 10";
            u.module.NovyRadekPOSKOZ();
            prubeh += " 11";
            // A new damage hangs under the species' RId, which is set by now.
            p->Vazba = d.RId;
            p->RId = 0;
            prubeh += " 12";
            ulozPoskozeni(*p, u);
            prubeh += " 13";
        } else if (p->BylEditovan) {
            prubeh += " 14";
            if (najdi(u, Ovr98Row::Poskozeni, *p)) {
                prubeh += " 15";
                doEditace(kurzor(u.module, "Tb_Poskoz"));
                prubeh += " 16";
                ulozPoskozeni(*p, u);
                prubeh += " 17";
            }
            prubeh += " 18";
        }
        prubeh += " 19";
    }
    prubeh += " 20";
}

void walkEtaz(TEtaz& e, TPorostniSkupina& s, Ukladani& u)
{
    // A new storey is saved whole by novaEtaz, children included, and the walk stops there.
    if (preskocit(e) || !e.BylEditovanNeboNoveVytvorenRekurz()) return;
    if (e.BylNoveVytvoren()) {
        novaEtaz(e, s, u);
        return;
    }
    if (!najdi(u, Ovr98Row::Etaz, e)) return;
    u.module.SetProposalRanges();
    if (e.BylEditovan) {
        ulozPolozkyEtaze(e, u);
        // An edited storey flags every species as edited. The species' tending and regeneration
        // rows are built from the storey's values.
        for (TDrevina* d : prvky<TDrevina>(e.DrevinaMN())) d->BylEditovan = true;
    }
    // Afforestation rows are written before the species.
    for (TZalesneni* z : prvky<TZalesneni>(e.ZalesneniMN())) {
        if (preskocit(*z)) continue;
        if (z->BylNoveVytvoren())
            novaZalesneni(*z, e, u);
        else if (z->BylEditovan && najdi(u, Ovr98Row::Zalesneni, *z))
            ulozZalesneni(*z, u);
    }
    for (TDrevina* d : prvky<TDrevina>(e.DrevinaMN())) {
        const size_t before = u.neulozene.size();
        // The trace starts with the species' full designation. walkDrevina then appends step marks
        // to it.
        std::string prubeh = "caj" + d->GetCeleOznaceni() + "**";
        try {
            walkDrevina(*d, e, u, prubeh);
        } catch (const std::exception&) {
            hlaseni(prubeh);
            // A species is recorded here only when no writer recorded a failure during its walk,
            // so each failure is listed once.
            if (u.neulozene.size() == before) u.nezdar(*d);
        }
    }
}

void walkSkupina(TPorostniSkupina& s, TPorost& p, Ukladani& u)
{
    if (preskocit(s) || !s.BylEditovanNeboNoveVytvorenRekurz()) return;
    if (s.BylNoveVytvoren()) {
        novaSkupina(s, p, u);
        return;
    }
    if (!najdi(u, Ovr98Row::Skupina, s)) return;
    // The group's row is written whenever the group is found, even when only something below it
    // changed.
    ulozPolozkySkupiny(s, u);
    for (TEtaz* e : prvky<TEtaz>(s.EtazMN())) walkEtaz(*e, s, u);
}

template <class E>
void walkPlochy(TLesniMnozina* list, TPorost& p, Ovr98New append, Ovr98Row row, std::string_view table,
                std::string_view plot, int32_t E::*key, const char* zprava, Ukladani& u)
{
    // The key member pointer gives each kind's area number, for example TBezlesi::BZL.
    for (E* e : prvky<E>(list)) {
        if (preskocit(*e)) continue;
        if (e->BylNoveVytvoren())
            novaPlocha(*e, p, append, table, plot, e->*key, zprava, u);
        else if (e->BylEditovanNeboNoveVytvorenRekurz() && najdi(u, row, *e))
            ulozPlochu(*e, table, plot, e->*key, zprava, u);
    }
}

void walkPorost(TPorost& p, TDilec& d, Ukladani& u)
{
    if (preskocit(p) || !p.BylEditovanNeboNoveVytvorenRekurz()) return;
    if (p.BylNoveVytvoren()) {
        novyPorost(p, d, u);
        return;
    }
    if (!najdi(u, Ovr98Row::Porost, p)) return;
    // The stand's own row is written only when the stand itself was edited. Its children are
    // walked either way.
    if (p.BylEditovan) ulozPolozkyPorostu(p, u);
    walkPlochy<TBezlesi>(p.BezlesiMN(), p, Ovr98New::BEZLESI, Ovr98Row::Bezlesi, "Tb_BZL", "BZL", &TBezlesi::BZL,
                         kBzl, u);
    walkPlochy<TJinyPozemek>(p.JinyPozemekMN(), p, Ovr98New::JINE_POZ, Ovr98Row::JinyPozemek, "Tb_jine", "JP",
                             &TJinyPozemek::JP, kJp, u);
    walkPlochy<TOstatni>(p.OstatniMN(), p, Ovr98New::OST_POZ, Ovr98Row::Ostatni, "Tb_OST", "OST", &TOstatni::OST,
                         kOst, u);
    for (TKategorie1* k : prvky<TKategorie1>(p.Kategorie1MN())) {
        if (preskocit(*k)) continue;
        if (k->BylNoveVytvoren())
            novaKategorie(*k, p, u);
        else if (k->BylEditovan && najdi(u, Ovr98Row::Kategorie, *k))
            ulozKategorii(*k, u);
    }
    for (TZvlSt* z : prvky<TZvlSt>(p.ZvlStMN())) {
        if (preskocit(*z)) continue;
        if (z->BylNoveVytvoren()) {
            // Before a status is added or rewritten, the stand's row is written again when it is
            // found. The status row is then looked up again before its write.
            if (u.module.NajdiPorost(klic(p))) ulozPolozkyPorostu(p, u);
            novyZvlSt(*z, p, u);
        } else if (z->BylEditovan && najdi(u, Ovr98Row::ZvlSt, *z)) {
            if (u.module.NajdiPorost(klic(p))) ulozPolozkyPorostu(p, u);
            u.module.NajdiZvlSt(klic(*z));
            ulozZvlSt(*z, u);
        }
    }
    for (TPorostniSkupina* s : prvky<TPorostniSkupina>(p.PorostniSkupinaMN())) walkSkupina(*s, p, u);
}

void walkDilec(TDilec& d, TOddeleni& o, Ukladani& u)
{
    if (preskocit(d) || !d.BylEditovanNeboNoveVytvorenRekurz()) return;
    if (d.BylNoveVytvoren()) {
        // Progress texts belong to the save of a new compartment, not to the walk.
        mat1::StatusTarget* status = std::exchange(u.status, nullptr);
        novyDilec(d, o, u);
        u.status = status;
        return;
    }
    if (!najdi(u, Ovr98Row::Dilec, d)) return;
    if (d.BylEditovan) ulozPolozkyDilce(d, u);
    for (TPorost* p : prvky<TPorost>(d.PorostMN())) walkPorost(*p, d, u);
}

bool ulozZmeny(TOddeleni& o, Ukladani& u)
{
    // An RId of -1 marks a compartment that was never stored, and it is saved whole.
    if (o.RId == -1) {
        ulozNoveOddeleni(o, u);
        return true;
    }
    // A stored compartment whose row is not found is not walked at all, and the save returns
    // false.
    if (!u.module.NajdiOddeleni(klic(o))) {
        hlaseni(std::string(" Nepodařilo se mi nastavit oddělení "_cz) + std::to_string(o.ODD) +
                std::string(" pravděpodobně není vyplněna vazba v tabulce ODDELENI.DB. Změny nebudou uloženy."_cz));
        u.nezdar(o);
        return false;
    }
    // KontrolaSloupcuProZapis lists the columns the write needs but the tables lack. When any are
    // missing, nothing is written and the list is shown.
    const std::vector<std::string> chybi = u.module.KontrolaSloupcuProZapis();
    if (!chybi.empty()) {
        std::string text(" V tabulkách chybí sloupce pro zápis:"_cz);
        for (const std::string& c : chybi) text += " " + c;
        hlaseni(text);
        u.nezdar(o);
        return false;
    }
    // The compartment row is written only when edited. Its parts are walked either way.
    if (o.BylEditovan) ulozPolozkyOddeleni(o, u);
    for (TDilec* d : prvky<TDilec>(o.DilecMN())) walkDilec(*d, o, u);
    return true;
}

// ---- the snapshot a refused save restores -----------------------------------------------------------------------

struct Stav {
    // The handle finds the element again when the snapshot is restored.
    ObjectHandle handle = 0;
    int32_t RId = 0, Vazba = 0;
    std::string Puvodni_oznaceni, name;
    bool BylEditovan = false;
    // Only species fill these fields: their area flags, ZpZadTO and PLOCHA_DREVINY, which the
    // species writers change.
    bool jedinaTV = false, jedinaTO = false;
    std::string zpZadTO;
    double plocha = 0;
};

void sejmi(TElement* e, std::vector<Stav>& out)
{
    // A mark list and its marks: a save reads them and changes none.
    if (as<TVlastnostiMN>(e)) return;
    if (auto* f = as<TObecnyLesniPrvek>(e)) {
        Stav s;
        s.handle = f->Handle();
        s.RId = f->RId;
        s.Vazba = f->Vazba;
        s.Puvodni_oznaceni = f->Puvodni_oznaceni;
        s.name = f->GetName();
        s.BylEditovan = f->BylEditovan;
        if (auto* d = as<TDrevina>(f)) {
            s.jedinaTV = d->JedinaProTV_P;
            s.jedinaTO = d->JedinaProTO_P;
            s.zpZadTO = d->ZpZadTO;
            s.plocha = d->PLOCHA_DREVINY;
        }
        out.push_back(std::move(s));
    }
    // Owners are walked depth-first, and each child is added after its owner.
    if (auto* owner = as<TOwnerEntity>(e))
        for (int i = 0; i < owner->Count(); ++i) sejmi(owner->GetElement(i), out);
}

void obnov(const std::vector<Stav>& stavy)
{
    for (const Stav& s : stavy) {
        // An element whose handle no longer resolves is skipped.
        auto* f = as<TObecnyLesniPrvek>(objectFromHandle(s.handle));
        if (!f) continue;
        f->RId = s.RId;
        f->Vazba = s.Vazba;
        f->Puvodni_oznaceni = s.Puvodni_oznaceni;
        f->BylEditovan = s.BylEditovan;
        // The name is set only when it differs from the snapshot.
        if (f->GetName() != s.name) f->SetName(s.name);
        if (auto* d = as<TDrevina>(f)) {
            d->JedinaProTV_P = s.jedinaTV;
            d->JedinaProTO_P = s.jedinaTO;
            d->ZpZadTO = s.zpZadTO;
            d->PLOCHA_DREVINY = s.plocha;
        }
    }
}

void dokonciEditace(TOvr98& module)
{
    // Each active component table's cursor goes through checkBrowseMode, so no table is left
    // editing before the batch commits.
    for (const Ovr98Component& c : ovr98Components()) {
        TTable* t = module.table(c.name);
        if (t && t->Active()) t->cursor().checkBrowseMode();
    }
}

} // namespace

// Saves the compartment as new with no write batch. The result is true only when no element
// failed, and an exception thrown outside a writer's handler goes to the caller.
bool UlozOddeleni_DB98(TOddeleni& compartment, TOvr98& module, bool bezZnacek, mat1::StatusTarget* status)
{
    Ukladani u{module, bezZnacek, status, {}};
    ulozNoveOddeleni(compartment, u);
    return u.neulozene.empty();
}

// Returns false when the compartment's row or needed columns are missing, or when any element
// failed.
bool UlozZmenyOddeleni_DB98(TOddeleni& compartment, TOvr98& module, bool bezZnacek)
{
    Ukladani u{module, bezZnacek, nullptr, {}};
    const bool found = ulozZmeny(compartment, u);
    return found && u.neulozene.empty();
}

bool UlozOddeleniDavkou(TOddeleni& compartment, TOvr98& module, bool bezZnacek, mat1::StatusTarget* status)
{
    // An untouched placeholder, or a compartment with nothing changed, created or deleted, returns
    // true without opening a batch.
    if (compartment.isUntouchedPlaceholder()) return true;
    if (!compartment.BylEditovanNeboNoveVytvorenRekurz() && !compartment.MaSmazanyRekurz()) return true;
    std::vector<Stav> stavy;
    // The snapshot is taken before anything is written, so a refused save can return the elements
    // to their keys and flags.
    sejmi(&compartment, stavy);
    Ukladani u{module, bezZnacek, status, {}};
    std::string pricina;
    VysledekMazani smazane;
    std::optional<tables::WriteBatch> davka;
    try {
        // The batch covers the data folder and the RUR folder.
        davka.emplace(module["TB_ODD"].cursor().session(),
                      std::vector<std::string>{module.AdresarDat(), module.AdresarRUR()}, "ulozeni oddeleni");
    } catch (const std::exception& e) {
        // A folder that cannot be written or locked, or a write left half undone: nothing was touched.
        pricina = e.what();
        u.nezdar(compartment);
    }
    if (davka) {
        // Under the folder lock, with every table as the disk holds it: rows another program changed, removed or
        // added under the compartment since this program read them would be overwritten or orphaned.
        if (compartment.RId >= 0 && !module.OtiskPlati(compartment.RId)) {
            davka->rollback();
            notifier().showMessage(MessageKind::Error, std::string("Oddělení "_cz) + std::to_string(compartment.ODD) +
                                                           std::string(" mezitím změnil jiný program; změny nebyly uloženy."_cz));
            return false;
        }
        try {
            TOvr98::BezPravidelDreviny bezPravidel(module);
            // Deletions run first. When they fail, the changes are not written and the batch is
            // rolled back.
            smazane = VymazSmazane(module, compartment);
            if (!smazane.ok) {
                u.nezdar(compartment);
            } else {
                ulozZmeny(compartment, u);
                dokonciEditace(module);
            }
            // The commit happens only when no element failed. After it, the deletion list is
            // emptied and the compartment's fingerprint is taken again.
            if (u.neulozene.empty()) {
                davka->commit();
                davka.reset();
                VyprazdniSmazane(smazane);
                if (compartment.RId >= 0) module.ZapamatujOtisk(compartment.RId);
                return true;
            }
        } catch (const std::exception& e) {
            pricina = e.what();
            if (u.neulozene.empty()) u.nezdar(compartment);
        }
        // Every active cursor is cancelled before the rollback. Errors from a cancel are ignored,
        // so the rollback always runs.
        for (const Ovr98Component& c : ovr98Components()) {
            TTable* t = module.table(c.name);
            if (t && t->Active()) {
                try {
                    t->cursor().cancel();
                } catch (const std::exception&) {
                }
            }
        }
        davka->rollback();
        davka.reset();
    }
    obnov(stavy);
    std::string text("Oddělení nebylo uloženo. Neuloženo:"_cz);
    // An empty recorded name is shown as the compartment's name.
    for (const std::string& name : u.neulozene) text += "\n" + (name.empty() ? compartment.GetName() : name);
    if (!pricina.empty()) text += "\n" + pricina;
    notifier().showMessage(MessageKind::Error, text);
    return false;
}

bool PrecislujOddeleniDavkou(TOddeleni& compartment, int32_t noveCislo, TOvr98& module)
{
    // The old number and designation are kept so the element can get them back on every path,
    // success included.
    const int32_t stareCislo = compartment.ODD;
    const std::string stareOznaceni = compartment.Puvodni_oznaceni;
    auto vrat = [&] {
        compartment.ODD = stareCislo;
        compartment.Puvodni_oznaceni = stareOznaceni;
    };
    Ukladani u{module, false, nullptr, {}};
    try {
        tables::WriteBatch davka(module["TB_ODD"].cursor().session(),
                                 std::vector<std::string>{module.AdresarDat(), module.AdresarRUR()}, "precislovani oddeleni");
        // The row as this program read it; one another program changed meanwhile is not overwritten.
        if (compartment.RId >= 0 && !module.OtiskPlati(compartment.RId)) {
            davka.rollback();
            return false;
        }
        if (!module.NajdiOddeleni(klic(compartment))) {
            davka.rollback();
            return false;
        }
        // The row writer writes the element's number: the new one only for the write.
        compartment.ODD = noveCislo;
        ulozPolozkyOddeleni(compartment, u);
        davka.commit();
    } catch (const std::exception&) {
        try {
            // An exception cancels the TB_ODD cursor, ignoring any error from the cancel, and
            // restores the element. The batch is then left to its own destruction.
            kurzor(module, "TB_ODD").cancel();
        } catch (const std::exception&) {
        }
        vrat();
        return false;
    }
    vrat();
    // The fingerprint is taken again after the commit, so the next batch save sees the renumbered
    // row as this program wrote it.
    if (compartment.RId >= 0) module.ZapamatujOtisk(compartment.RId);
    return true;
}

} // namespace lhp::datasources
