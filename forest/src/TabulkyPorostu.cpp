// Protection codes, categories, special statutes and texts from the per-stand tables of a data set: one table per
// kind of code (ordered ODDELENI, DILEC, POROST, PSKBzlJp, ID), the stand-keyed category and statute tables
// (ODDELENI, DILEC, POROST, ID) and the common category table KATEGPOR (ODD, DIL, POR, ID). Every operation reads a
// table through one cursor of its own on the table's image, so the table the data module shares keeps its range and
// record and no file is read again.
#include "forest/TabulkyPorostu.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "codelists/mat1.h"
#include "codelists_model/Ciselnik.h"
#include "codelists_model/Lookups.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "tables/cursor.h"

namespace lhp {

using namespace lhp::literals;

namespace {

using tables::Cursor;
using tables::Value;

// ODDELENI, DILEC, POROST and PSKBzlJp of an element; the stand-keyed tables use the first three.
struct KlicTabulky {
    // Zero and empty strings stand for a missing owner. For stand-keyed tables `psk` stays empty
    // and is never used in a range.
    int32_t odd = 0;
    std::string dil, por, psk;
};

// Climbs from the stand to its sub-compartment, then to the nearest owner of class TOddeleni. Each
// missing link leaves its part at 0 or empty, so a null stand gives {0, "", "", ""} and its ranges
// then look for compartment 0.
KlicTabulky klicPorostuTabulky(TPorost* p)
{
    KlicTabulky k;
    TDilec* d = p != nullptr ? p->OwnerDilec() : nullptr;
    auto* o = d != nullptr ? as<TOddeleni>(OwnerDleTridy(d, &TOddeleni::staticClassInfo())) : nullptr;
    k.odd = o != nullptr ? o->ODD : 0;
    k.dil = d != nullptr ? d->DIL : std::string();
    k.por = p != nullptr ? p->POR : std::string();
    return k;
}

// `psk` follows the element's class: a group's PSK with blanks removed, or BZL, JP or OST as
// decimal text (BZL 3 gives "3"). Any other class leaves it empty, so its level-1 range asks for
// an empty PSKBzlJp.
KlicTabulky klicPrvkuTabulky(TLesniPlosnyPrvek& e)
{
    KlicTabulky k = klicPorostuTabulky(e.OwnerPorost());
    if (auto* s = as<TPorostniSkupina>(&e)) {
        k.psk = mat1::RemoveBlanks(s->PSK);
    } else if (auto* b = as<TBezlesi>(&e)) {
        k.psk = std::to_string(b->BZL);
    } else if (auto* j = as<TJinyPozemek>(&e)) {
        k.psk = std::to_string(j->JP);
    } else if (auto* o = as<TOstatni>(&e)) {
        k.psk = std::to_string(o->OST);
    }
    return k;
}

// A blank key and an empty text are one value in these tables.
std::string bezMezer(Cursor& c, const char* sloupec) { return mat1::RemoveBlanks(c.fieldByName(sloupec).asString()); }

// A code column as a whole number: floating-point columns rounded, text columns by their digits.
int32_t celeCislo(Cursor& c, const char* sloupec)
{
    // Alpha columns go through DigitsToInt. Any other type is read as float and rounded half to
    // even, so 2.5 gives 2 and 3.5 gives 4.
    tables::Field& f = c.fieldByName(sloupec);
    if (f.type() == tables::FieldType::Alpha) return mat1::DigitsToInt(f.asString());
    return num::roundHalfEven(f.asFloat());
}

bool obsahujeBezMezer(const std::string& text, const std::string& hledany)
{
    // An empty text counts as contained: appending it would only add a blank on every fill.
    const std::string h = mat1::RemoveBlanks(hledany);
    // Both sides pass through RemoveBlanks before the substring search, so a text is recognised
    // even when it was stored with different blanks.
    return h.empty() || mat1::RemoveBlanks(text).find(h) != std::string::npos;
}

// One operation's cursors: at most one per table, opened on its first use; a table that cannot serve the
// operation is announced once and gives no cursor from then on.
class OperaceTabulek {
public:
    // Holds the element by reference only, so the element must outlive the operation object and
    // every cursor it hands out.
    explicit OperaceTabulek(TObecnyLesniPrvek& prvek) : prvek_(prvek) {}

    // The column check runs on every request, not only on opening. A table already opened for
    // {"PO_KOD"} is checked again when asked for {"TEXT", "PSKBzlJp"}. The first missing column
    // fails the table for all later requests of this operation, whatever columns those need.
    Cursor* kurzor(const std::string& tabulka, std::initializer_list<const char*> sloupce)
    {
        Stav& s = tabulky_[tabulka];
        if (s.chyba) return nullptr;
        if (!s.kurzor) {
            // A missing codelist or a negative slot (an unknown table name) hands nullptr to
            // OwnCursor. Every null result is announced the same way.
            codelists::tciselnik* c = codelists::ciselnikOf(prvek_);
            const int slot = codelists::tableSlot(tabulka);
            s.kurzor = Lescisel::OwnCursor(c != nullptr && slot >= 0 ? c->Table(slot) : nullptr);
            if (!s.kurzor) {
                chyba(tabulka);
                return nullptr;
            }
        }
        for (const char* sloupec : sloupce) {
            if (s.kurzor->findField(sloupec) == nullptr) {
                chyba(tabulka);
                return nullptr;
            }
        }
        return s.kurzor.get();
    }

    // Idempotent per table: the message appears once and the cursor is destroyed. A failed table
    // then stays failed until this operation object is gone. Entries are created here too, so a
    // table can fail without ever being opened.
    void chyba(const std::string& tabulka)
    {
        Stav& s = tabulky_[tabulka];
        if (s.chyba) return;
        s.chyba = true;
        s.kurzor.reset();
        notifier().showMessage(MessageKind::Error,
                               "Tabulka :" + tabulka + std::string(" chyba při ApplyRange"_cz));
    }

private:
    // A null cursor with `chyba` false means the table was not opened yet. `chyba` true is final.
    struct Stav {
        std::unique_ptr<Cursor> kurzor;
        bool chyba = false;
    };
    TObecnyLesniPrvek& prvek_;
    // One entry per table name, so cursors opened for one element are closed when its operation
    // ends.
    std::map<std::string, Stav> tabulky_;
};

// The highest ID a level's range asks for: a short-integer ID column cannot hold 99999.
int64_t nejvyssiId(Cursor& c)
{
    // A missing ID column also gets 99999.
    tables::Field* id = c.findField("ID");
    return id != nullptr && id->type() == tables::FieldType::Short ? 30999 : 99999;
}

// Levels, most specific first: 1 group or plot, 2 stand, 3 sub-compartment, 4 compartment, 5 unit. A table may
// hold a blank key as "" or as blanks, so a blank key field is ranged from "" to blanks and each row of the range
// is checked; the fields the level names exactly bound the range as they are.
struct UrovenTabulky {
    // 0 until a search sets it. `skupinova` false serves the stand-keyed tables, whose key has no
    // PSKBzlJp field, so their ranges have four values instead of five.
    int uroven = 0;
    bool skupinova = true;
    long long idMax = 99999;
};

bool patriDoUrovne(Cursor& c, const UrovenTabulky& ur)
{
    // A composite range from "" to " " on a key field does not bound the fields after it. With key
    // odd 12 at level 4, the row (12, "", "5", "", 0) lies inside the range because its DILEC ""
    // is below " ". It names a stand, though, so the POROST test drops it. The ID test is needed
    // for the same reason.
    if (ur.uroven >= 4 && !bezMezer(c, "DILEC").empty()) return false;
    if (ur.uroven >= 3 && !bezMezer(c, "POROST").empty()) return false;
    if (ur.skupinova && ur.uroven >= 2 && !bezMezer(c, "PSKBzlJp").empty()) return false;
    const int64_t id = c.fieldByName("ID").asLargeInt();
    return id >= -1 && id <= ur.idMax;
}

// The cursor on the level's first row; false when the level has none.
bool prvniNaUrovni(Cursor& c, const UrovenTabulky& ur)
{
    // Starts at the current row, not the first. The cursor is left on the match, or at eof when
    // none is found.
    for (; !c.eof(); c.next()) {
        if (patriDoUrovne(c, ur)) return true;
    }
    return false;
}

bool nastavUroven(Cursor& c, const KlicTabulky& k, UrovenTabulky& ur)
{
    // Level 5 always ranges compartment 0. Levels up to 3 fix DILEC, up to 2 fix POROST, and only
    // level 1 fixes PSKBzlJp. For key {12, "A", "5", "1a"}, level 2 ranges (12, "A", "5", "", -1)
    // to (12, "A", "5", twelve blanks, idMax), and level 4 ranges (12, "", "", "", -1) to (12, "
    // ", " ", twelve blanks, idMax).
    static const std::string mezery(12, ' ');
    const int u = ur.uroven;
    const long long odd = u == 5 ? 0 : k.odd;
    const std::string dilOd = u <= 3 ? k.dil : std::string(), dilDo = u <= 3 ? k.dil : std::string(" ");
    const std::string porOd = u <= 2 ? k.por : std::string(), porDo = u <= 2 ? k.por : std::string(" ");
    const std::string pskOd = u == 1 ? k.psk : std::string(), pskDo = u == 1 ? k.psk : mezery;
    // Set before the range, because it is the range's upper ID bound and patriDoUrovne compares
    // against it.
    ur.idMax = nejvyssiId(c);
    if (ur.skupinova) {
        c.setRange({Value(odd), Value(dilOd), Value(porOd), Value(pskOd), Value(-1ll)},
                   {Value(odd), Value(dilDo), Value(porDo), Value(pskDo), Value(ur.idMax)});
    } else {
        c.setRange({Value(odd), Value(dilOd), Value(porOd), Value(-1ll)},
                   {Value(odd), Value(dilDo), Value(porDo), Value(ur.idMax)});
    }
    c.first();
    return prvniNaUrovni(c, ur);
}

// The search by level: the first level with rows, the cursor on its first row; 0 when none has rows.
int najdiUroven(Cursor& c, const KlicTabulky& k, bool skupinova, UrovenTabulky& ur)
{
    // Stand-keyed tables start at level 2, since they have no group key. On success the range
    // stays set for the caller to walk. When no level has rows, it is cancelled here.
    ur.skupinova = skupinova;
    for (int u = skupinova ? 1 : 2; u <= 5; ++u) {
        ur.uroven = u;
        if (nastavUroven(c, k, ur)) return u;
    }
    c.cancelRange();
    return 0;
}

// Visits the rows of the level the cursor stands on, from the current one.
template <class F> void radkyUrovne(Cursor& c, const UrovenTabulky& ur, F radek)
{
    // Rows of the range that fail patriDoUrovne are skipped, not ended on, so the walk always runs
    // to the range's end.
    for (; !c.eof(); c.next()) {
        if (patriDoUrovne(c, ur)) radek(c, ur.uroven);
    }
}

// Runs `radek` over the rows of the level found (`vsechny` false) or of every level (`vsechny` true); false when
// the table could not be restricted (announced).
template <class F>
bool proRadky(OperaceTabulek& op, const std::string& tabulka, Cursor& c, const KlicTabulky& k, bool skupinova,
              bool vsechny, F radek)
{
    // With `vsechny` the rows arrive level by level from 1 (or 2) to 5, each level under its own
    // range. Otherwise only the first level with rows is visited. On success the cursor is left
    // unrestricted. An exception from the cursor fails the table through chyba, which also
    // destroys the cursor.
    try {
        UrovenTabulky ur;
        ur.skupinova = skupinova;
        if (vsechny) {
            for (int u = skupinova ? 1 : 2; u <= 5; ++u) {
                ur.uroven = u;
                if (nastavUroven(c, k, ur)) radkyUrovne(c, ur, radek);
            }
        } else if (najdiUroven(c, k, skupinova, ur) != 0) {
            radkyUrovne(c, ur, radek);
        }
        c.cancelRange();
        return true;
    } catch (const std::exception&) {
        op.chyba(tabulka);
        return false;
    }
}

// ---- codes from the per-kind tables ----------------------------------------------------------------------------

void doplnKody(OperaceTabulek& op, TLesniPlosnyPrvek& e, const char* tabulka, const char* sloupec, int32_t& kod,
               const char* sloupecZony = nullptr, int32_t* zona = nullptr)
{
    // The zone column is demanded only when a zone is wanted, so tables without it still serve the
    // single code.
    Cursor* c = sloupecZony ? op.kurzor(tabulka, {sloupec, sloupecZony}) : op.kurzor(tabulka, {sloupec});
    if (c == nullptr) return;
    int32_t novyKod = 0, novaZona = 0;
    bool prvni = true;
    const bool ok = proRadky(op, tabulka, *c, klicPrvkuTabulky(e), true, false, [&](Cursor& r, int) {
        // Only the first visited row counts. Further rows of the same level are ignored.
        if (!prvni) return;
        prvni = false;
        novyKod = celeCislo(r, sloupec);
        if (sloupecZony) novaZona = celeCislo(r, sloupecZony);
    });
    // An unusable table leaves the code untouched. A usable table with no rows on any level writes
    // 0: a stored 3 becomes 0 and the element is marked edited.
    if (!ok) return;
    bool zmena = novyKod != kod;
    kod = novyKod;
    if (zona != nullptr) {
        zmena = zmena || novaZona != *zona;
        *zona = novaZona;
    }
    if (zmena) e.BylEditovan = true;
}

void doplnSeznamKodu(OperaceTabulek& op, TLesniPlosnyPrvek& e, const char* tabulka, const char* sloupec,
                     bool spojit, std::string (TLesniPlosnyPrvek::*cti)(), void (TLesniPlosnyPrvek::*pis)(const std::string&))
{
    Cursor* c = op.kurzor(tabulka, {sloupec});
    if (c == nullptr) return;
    std::string t;
    // Codes are joined with "/", so rows 5 and 12 give "5/12". With `spojit`, every level
    // contributes, most specific first.
    const bool ok = proRadky(op, tabulka, *c, klicPrvkuTabulky(e), true, spojit, [&](Cursor& r, int) {
        t += std::to_string(celeCislo(r, sloupec)) + "/";
    });
    if (!ok) return;
    if (!t.empty()) t.pop_back();
    // The value is read back through the getter after writing, so the comparison sees it as the
    // element stores it. An empty result clears the list.
    const std::string pred = (e.*cti)();
    (e.*pis)(t);
    if ((e.*cti)() != pred) e.BylEditovan = true;
}

void doplnVsechnyKody(OperaceTabulek& op, TLesniPlosnyPrvek& e)
{
    // The switch only affects the list codes. Single codes always come from the first level with
    // rows.
    const bool spojit = forest::switches().CelOddZahrn;
    // All kinds share one operation, so each table is opened once, and a failing table is
    // announced once for the whole fill.
    doplnKody(op, e, "Tb_PorPO", "PO_KOD", e.PO_KOD);
    doplnKody(op, e, "Tb_PorPP", "PP_KOD", e.PP_KOD);
    doplnKody(op, e, "Tb_PorPR", "PR_KOD", e.PR_KOD);
    doplnSeznamKodu(op, e, "Tb_PorNPP", "NPP_KOD", spojit, &TLesniPlosnyPrvek::GetNPP_KODLom,
                    &TLesniPlosnyPrvek::SetNPP_KODLom);
    doplnSeznamKodu(op, e, "Tb_PorNPR", "NPR_KOD", spojit, &TLesniPlosnyPrvek::GetNPR_KODLom,
                    &TLesniPlosnyPrvek::SetNPR_KODLom);
    doplnSeznamKodu(op, e, "Tb_PorEVL", "EVL_KOD", spojit, &TLesniPlosnyPrvek::GetEVL_KODLom,
                    &TLesniPlosnyPrvek::SetEVL_KODLom);
    doplnKody(op, e, "Tb_PorSCHU", "SCHU_KOD", e.SCHU_KOD);
    doplnKody(op, e, "Tb_PorNP", "NP_KOD", e.NP_KOD, "NP_Z_KOD", &e.NP_Z_KOD);
    doplnKody(op, e, "Tb_PorCHKO", "CHKO_KOD", e.CHKO_KOD, "CHKO_Z_KOD", &e.CHKO_Z_KOD);
}

// ---- texts -----------------------------------------------------------------------------------------------------

// The stand text changes through the stand; the stand is marked edited only when the text changed.
void zapisTextPorostu(TPorost* p, const std::string& text)
{
    // A null stand or an unchanged text leaves everything as it is.
    if (p == nullptr || p->GetPOR_TEXT_Vse() == text) return;
    p->SetPOR_TEXT_Vse(text);
    p->BylEditovan = true;
}

void doplnText(OperaceTabulek& op, TLesniPlosnyPrvek& e, const char* tabulka)
{
    // PSKBzlJp is required because the row's own key decides whether its text goes to the stand or
    // to the group.
    Cursor* c = op.kurzor(tabulka, {"TEXT", "PSKBzlJp"});
    if (c == nullptr) return;
    TPorost* p = e.OwnerPorost();
    auto* skupina = as<TPorostniSkupina>(&e);
    bool prvni = true;
    // A failure is already announced by proRadky, so its result is not needed here.
    proRadky(op, tabulka, *c, klicPrvkuTabulky(e), true, false, [&](Cursor& r, int) {
        if (!prvni) return;
        prvni = false;
        const std::string text = r.fieldByName("TEXT").asString();
        // A blank row key means the row was found on level 2 or above, or on level 1 for an
        // element whose own key is empty. Its text is appended to the stand's text followed by one
        // blank.
        if (bezMezer(r, "PSKBzlJp").empty()) {
            if (p != nullptr && !obsahujeBezMezer(p->GetPOR_TEXT_Vse(), text)) {
                zapisTextPorostu(p, p->GetPOR_TEXT_Vse() + text + " ");
            }
        } else if (skupina != nullptr && !obsahujeBezMezer(skupina->PSK_TEXT, text)) {
            skupina->PSK_TEXT += text + " ";
        }
    });
}

// Appends each row's text of the levels given that the text does not hold yet.
bool pridejTexty(OperaceTabulek& op, const char* tabulka, Cursor& c, const KlicTabulky& k, bool skupinova,
                 int odUrovne, int doUrovne, const char* sloupec, std::string& text)
{
    // Unlike the other appenders, each text here is prefixed with a blank rather than followed by
    // one. Levels without rows are skipped, and each level gets its own range.
    try {
        UrovenTabulky ur;
        ur.skupinova = skupinova;
        for (int u = odUrovne; u <= doUrovne; ++u) {
            ur.uroven = u;
            if (!nastavUroven(c, k, ur)) continue;
            radkyUrovne(c, ur, [&](Cursor& r, int) {
                const std::string t = r.fieldByName(sloupec).asString();
                if (!obsahujeBezMezer(text, t)) text += " " + t;
            });
        }
        c.cancelRange();
        return true;
    } catch (const std::exception&) {
        op.chyba(tabulka);
        return false;
    }
}

void doplnTextSeznamu(OperaceTabulek& op, TLesniPlosnyPrvek& e, const char* tabulka, bool spojit)
{
    Cursor* c = op.kurzor(tabulka, {"TEXT", "PSKBzlJp"});
    if (c == nullptr) return;
    TPorost* p = e.OwnerPorost();
    auto* skupina = as<TPorostniSkupina>(&e);
    const KlicTabulky k = klicPrvkuTabulky(e);
    // With `spojit`, levels 2 to 5 feed the stand's text and level 1 feeds the group's text. A
    // first failure returns at once, so the group pass is not tried after a failed stand pass.
    if (spojit) {
        if (p != nullptr) {
            std::string t = p->GetPOR_TEXT_Vse();
            if (!pridejTexty(op, tabulka, *c, k, true, 2, 5, "TEXT", t)) return;
            zapisTextPorostu(p, t);
        }
        if (skupina != nullptr) {
            std::string t = skupina->PSK_TEXT;
            if (!pridejTexty(op, tabulka, *c, k, true, 1, 1, "TEXT", t)) return;
            if (t != skupina->PSK_TEXT) {
                skupina->PSK_TEXT = t;
                skupina->BylEditovan = true;
            }
        }
        return;
    }
    // Without `spojit`, only the first level with rows is visited. Level-1 rows go straight to
    // PSK_TEXT. Rows of higher levels build a copy of the stand's text, taken from the stand on
    // the first such row. That copy is written once at the end, so the stand is marked only when
    // the text really changed.
    std::string pracovni;
    bool urovenPorostu = false;
    proRadky(op, tabulka, *c, k, true, false, [&](Cursor& r, int u) {
        const std::string text = r.fieldByName("TEXT").asString();
        if (u == 1) {
            if (skupina != nullptr && !obsahujeBezMezer(skupina->PSK_TEXT, text)) {
                skupina->PSK_TEXT += text + " ";
                skupina->BylEditovan = true;
            }
            return;
        }
        if (!urovenPorostu) {
            urovenPorostu = true;
            pracovni = p != nullptr ? p->GetPOR_TEXT_Vse() : std::string();
        }
        if (!obsahujeBezMezer(pracovni, text)) pracovni += text + " ";
    });
    if (urovenPorostu) zapisTextPorostu(p, pracovni);
}

void doplnVsechnyTexty(OperaceTabulek& op, TLesniPlosnyPrvek& e)
{
    const bool spojit = forest::switches().CelOddZahrn;
    // Single-code tables take one row's text. List tables take the texts of several rows, split
    // between stand and group.
    for (const char* t : {"Tb_PorPO", "Tb_PorPP", "Tb_PorPR", "Tb_PorSCHU", "Tb_PorNP", "Tb_PorCHKO"}) doplnText(op, e, t);
    for (const char* t : {"Tb_PorEVL", "Tb_PorNPP", "Tb_PorNPR"}) doplnTextSeznamu(op, e, t, spojit);
}

// ---- the stand-keyed category and statute tables ---------------------------------------------------------------

std::string hodnotyPorostu(OperaceTabulek& op, TPorost& p, const char* tabulka, const char* sloupec, bool spojit,
                           bool ciselne, bool& ok)
{
    // `ok` is false until proRadky succeeds, which lets callers tell an unusable table from a
    // table without rows. The ranges use four key values and levels 2 to 5. With `ciselne` the
    // values pass through celeCislo, otherwise they are raw text, so rows "A" and "B" give "A/B".
    ok = false;
    Cursor* c = op.kurzor(tabulka, {sloupec});
    if (c == nullptr) return {};
    std::string t;
    ok = proRadky(op, tabulka, *c, klicPorostuTabulky(&p), false, spojit, [&](Cursor& r, int) {
        t += (ciselne ? std::to_string(celeCislo(r, sloupec)) : r.fieldByName(sloupec).asString()) + "/";
    });
    if (!t.empty()) t.pop_back();
    return t;
}

void doplnTextPorostu(TPorost& p, const char* tabulka)
{
    // Opens its own operation, so each call reopens the table.
    OperaceTabulek op(p);
    Cursor* c = op.kurzor(tabulka, {"TEXT"});
    if (c == nullptr) return;
    std::string t = p.GetPOR_TEXT_Vse();
    const KlicTabulky k = klicPorostuTabulky(&p);
    // With the switch, every level from stand to unit adds texts. Otherwise only the first level
    // with rows does. In both cases nothing is written when the table failed.
    if (forest::switches().CelOddZahrn) {
        if (!pridejTexty(op, tabulka, *c, k, false, 2, 5, "TEXT", t)) return;
    } else {
        const bool ok = proRadky(op, tabulka, *c, k, false, false, [&](Cursor& r, int) {
            const std::string text = r.fieldByName("TEXT").asString();
            if (!obsahujeBezMezer(t, text)) t += text + " ";
        });
        if (!ok) return;
    }
    zapisTextPorostu(&p, t);
}

// ---- the common category table ---------------------------------------------------------------------------------

// The rows of KATEGPOR that apply: the stand's (`skupinovy` true: the group pass comes first), else the
// sub-compartment's, the compartment's, the unit's. False when the table cannot be read (announced).
enum class PruchodKategPor { Zadny, Porost, Dilec, Oddeleni, Lhc };

// The ID bound here is fixed at 99999, with no check for a short ID column.
bool patriKategPor(Cursor& c, bool dilPrazdny, bool porPrazdny)
{
    if (dilPrazdny && !bezMezer(c, "DIL").empty()) return false;
    if (porPrazdny && !bezMezer(c, "POR").empty()) return false;
    const int64_t id = c.fieldByName("ID").asLargeInt();
    return id >= -1 && id <= 99999;
}

// KATEGPOR keys are text, so compartment 12 is ranged as "12". The probes run from most specific
// to least, and the range of the last probe stays set for the pass. A compartment with no rows at
// all skips straight to the unit probe on compartment "0". A Zadny result leaves that probe's
// range for radkyKategPor to cancel.
PruchodKategPor urovenKategPor(Cursor& c, const KlicTabulky& k)
{
    const std::string odd = std::to_string(k.odd);
    // Blank keys as "" or as a blank, as in the per-kind tables.
    auto ma = [&](const std::string& o, const std::string& d, const std::string& p) {
        c.setRange({Value(o), Value(d), Value(p), Value(-1ll)},
                   {Value(o), Value(d.empty() ? std::string(" ") : d), Value(p.empty() ? std::string(" ") : p),
                    Value(99999ll)});
        for (c.first(); !c.eof(); c.next()) {
            if (patriKategPor(c, d.empty(), p.empty())) return true;
        }
        return false;
    };
    c.setRange({Value(odd), Value(""), Value(""), Value(-1ll)}, {Value(odd), Value("Z"), Value("z"), Value(99999ll)});
    c.first();
    if (!c.isEmpty()) {
        if (ma(odd, k.dil, k.por)) return PruchodKategPor::Porost;
        if (ma(odd, k.dil, "")) return PruchodKategPor::Dilec;
        if (ma(odd, "", "")) return PruchodKategPor::Oddeleni;
    }
    return ma("0", "", "") ? PruchodKategPor::Lhc : PruchodKategPor::Zadny;
}

// Visits the rows of the pass: the group pass takes the rows naming the element, the stand pass the rows naming
// no group. True when some row applied.
template <class F> bool pruchodKategPor(Cursor& c, const KlicTabulky& k, PruchodKategPor uroven, bool skupinovy, F radek)
{
    // Every call rewinds to the range's first row, so the group pass and the stand pass can walk
    // the same range one after the other. A row counts toward the result only when the callback
    // returns true.
    const bool dilPrazdny = uroven == PruchodKategPor::Oddeleni || uroven == PruchodKategPor::Lhc;
    const bool porPrazdny = uroven != PruchodKategPor::Porost;
    bool shoda = false;
    for (c.first(); !c.eof(); c.next()) {
        if (!patriKategPor(c, dilPrazdny, porPrazdny)) continue;
        const std::string psk = bezMezer(c, "PskBzlJp");
        // For a group, k.psk already has its blanks removed. For bezlesi, jiny pozemek and ostatni
        // it is the decimal number, so a row must hold that number as text.
        if (skupinovy ? psk != k.psk : !psk.empty()) continue;
        if (radek(c)) shoda = true;
    }
    return shoda;
}

// The group pass exists only on the stand level, and the stand pass runs only when no group row
// was accepted. For stand rows with keys "1a" and blank, group "1a" gets only the "1a" rows and
// group "2b" only the blank rows. Exceptions are left to the callers, which catch them.
template <class F> void radkyKategPor(Cursor& c, const KlicTabulky& k, F radek)
{
    const PruchodKategPor u = urovenKategPor(c, k);
    switch (u) {
    case PruchodKategPor::Zadny: break;
    case PruchodKategPor::Porost:
        if (!pruchodKategPor(c, k, u, true, [&](Cursor& r) { return radek(r, true); })) {
            pruchodKategPor(c, k, u, false, [&](Cursor& r) { return radek(r, false); });
        }
        break;
    default: pruchodKategPor(c, k, u, false, [&](Cursor& r) { return radek(r, false); }); break;
    }
    c.cancelRange();
}

void ochranaZRadkuKategPor(TLesniPlosnyPrvek& e, Cursor& r)
{
    // SpecOchr is read twice: as text for the list kinds added through PridejCislo, and as a
    // number for the single codes.
    const std::string specText = bezMezer(r, "SpecOchr");
    const int32_t spec = celeCislo(r, "SpecOchr");
    const int32_t zona = mat1::DigitsToInt(r.fieldByName("ZONA").asString());
    const std::string ochrana = bezMezer(r, "ochrPrir");
    std::string druh = ochrana;
    // A blank ochrPrir lets Org_Uroven2 choose the kind, for example 6 gives CHKO. A value outside
    // the listed ones leaves the kind empty, and the row changes nothing.
    if (ochrana.empty()) {
        const int32_t u = mat1::DigitsToInt(r.fieldByName("Org_Uroven2").asString());
        if (u >= 1 && u <= 4) druh = "NP";
        else if (u >= 5 && u <= 8) druh = "CHKO";
        else if (u == 10) druh = "NPR";
        else if (u == 11) druh = "PR";
        else if (u == 12) druh = "NPP";
        else if (u == 13) druh = "PP";
        else if (u == 55) druh = "EVL";
        else if (u == 56) druh = "PO";
        else if (u == 57) druh = "SCHU";
    }
    // Single codes are overwritten by every applied row, so the last row of the pass wins. List
    // codes gather one entry per row.
    if (druh == "CHKO") {
        e.CHKO_Z_KOD = zona;
        e.CHKO_KOD = spec;
    } else if (druh == "NP") {
        e.NP_Z_KOD = zona;
        e.NP_KOD = spec;
    } else if (druh == "NPR") {
        e.GetNPR_KODmn()->PridejCislo(specText);
    } else if (druh == "PR") {
        e.PR_KOD = spec;
    } else if (druh == "NPP") {
        e.GetNPP_KODmn()->PridejCislo(specText);
    } else if (druh == "PP") {
        e.PP_KOD = spec;
    } else if (druh == "EVL") {
        e.GetEVL_KODmn()->PridejCislo(specText);
    } else if (druh == "PO") {
        e.PO_KOD = spec;
    } else if (druh == "SCHU") {
        e.SCHU_KOD = spec;
    }
}

} // namespace

// ---- TLesniPlosnyPrvek -----------------------------------------------------------------------------------------

bool TLesniPlosnyPrvek::NajdiRadkyTabulkyPorostu(const std::string& tabulka)
{
    // An empty column list only checks that the table opens. The answer is true when the first
    // level with rows holds at least one row.
    OperaceTabulek op(*this);
    Cursor* c = op.kurzor(tabulka, {});
    if (c == nullptr) return false;
    bool nalezeno = false;
    proRadky(op, tabulka, *c, klicPrvkuTabulky(*this), true, false, [&](Cursor&, int) { nalezeno = true; });
    return nalezeno;
}

// Raw text of every level, most specific first, joined with "/".
std::string TLesniPlosnyPrvek::HodnotyZeVsechUrovni(const std::string& tabulka, const std::string& sloupec)
{
    OperaceTabulek op(*this);
    Cursor* c = op.kurzor(tabulka, {sloupec.c_str()});
    if (c == nullptr) return {};
    std::string t;
    proRadky(op, tabulka, *c, klicPrvkuTabulky(*this), true, true,
             [&](Cursor& r, int) { t += r.fieldByName(sloupec).asString() + "/"; });
    if (!t.empty()) t.pop_back();
    return t;
}

// `#Sloupec` turns the member name into the column name, so member and column must be spelt the
// same. Each generated method opens its own operation.
#define LHP_DOPLN_KOD(Jmeno, Tabulka, Sloupec)                                                                  \
    void TLesniPlosnyPrvek::Jmeno()                                                                            \
    {                                                                                                          \
        OperaceTabulek op(*this);                                                                              \
        doplnKody(op, *this, Tabulka, #Sloupec, Sloupec);                                                      \
    }
LHP_DOPLN_KOD(DoplnPO_KOD, "Tb_PorPO", PO_KOD)
LHP_DOPLN_KOD(DoplnPP_KOD, "Tb_PorPP", PP_KOD)
LHP_DOPLN_KOD(DoplnPR_KOD, "Tb_PorPR", PR_KOD)
LHP_DOPLN_KOD(DoplnSCHU_KOD, "Tb_PorSCHU", SCHU_KOD)
#undef LHP_DOPLN_KOD

void TLesniPlosnyPrvek::DoplnNP_KOD()
{
    OperaceTabulek op(*this);
    doplnKody(op, *this, "Tb_PorNP", "NP_KOD", NP_KOD, "NP_Z_KOD", &NP_Z_KOD);
}
void TLesniPlosnyPrvek::DoplnCHKO_KOD()
{
    OperaceTabulek op(*this);
    doplnKody(op, *this, "Tb_PorCHKO", "CHKO_KOD", CHKO_KOD, "CHKO_Z_KOD", &CHKO_Z_KOD);
}
void TLesniPlosnyPrvek::DoplnEVL_KOD(bool spojit)
{
    OperaceTabulek op(*this);
    doplnSeznamKodu(op, *this, "Tb_PorEVL", "EVL_KOD", spojit, &TLesniPlosnyPrvek::GetEVL_KODLom,
                    &TLesniPlosnyPrvek::SetEVL_KODLom);
}
void TLesniPlosnyPrvek::DoplnNPP_KOD(bool spojit)
{
    OperaceTabulek op(*this);
    doplnSeznamKodu(op, *this, "Tb_PorNPP", "NPP_KOD", spojit, &TLesniPlosnyPrvek::GetNPP_KODLom,
                    &TLesniPlosnyPrvek::SetNPP_KODLom);
}
void TLesniPlosnyPrvek::DoplnNPR_KOD(bool spojit)
{
    OperaceTabulek op(*this);
    doplnSeznamKodu(op, *this, "Tb_PorNPR", "NPR_KOD", spojit, &TLesniPlosnyPrvek::GetNPR_KODLom,
                    &TLesniPlosnyPrvek::SetNPR_KODLom);
}

// The texts reuse the operation of the codes, so a table that failed for a code gives no cursor
// for its text either.
void TLesniPlosnyPrvek::DoplnOchrPrirZeSamostTabulek()
{
    OperaceTabulek op(*this);
    doplnVsechnyKody(op, *this);
    if (forest::switches().DoplnujTextyZKategPor) doplnVsechnyTexty(op, *this);
}

// Each generated method reads one table through its own operation and takes the text of the first
// row found.
#define LHP_DOPLN_TEXT(Jmeno, Tabulka)                                                                          \
    void TLesniPlosnyPrvek::Jmeno()                                                                            \
    {                                                                                                          \
        OperaceTabulek op(*this);                                                                              \
        doplnText(op, *this, Tabulka);                                                                         \
    }
LHP_DOPLN_TEXT(DoplnTextPO, "Tb_PorPO")
LHP_DOPLN_TEXT(DoplnTextPP, "Tb_PorPP")
LHP_DOPLN_TEXT(DoplnTextPR, "Tb_PorPR")
LHP_DOPLN_TEXT(DoplnTextSCHU, "Tb_PorSCHU")
LHP_DOPLN_TEXT(DoplnTextNP, "Tb_PorNP")
LHP_DOPLN_TEXT(DoplnTextCHKO, "Tb_PorCHKO")
#undef LHP_DOPLN_TEXT

void TLesniPlosnyPrvek::DoplnTextEVL(bool spojit)
{
    OperaceTabulek op(*this);
    doplnTextSeznamu(op, *this, "Tb_PorEVL", spojit);
}
void TLesniPlosnyPrvek::DoplnTextNPP(bool spojit)
{
    OperaceTabulek op(*this);
    doplnTextSeznamu(op, *this, "Tb_PorNPP", spojit);
}
void TLesniPlosnyPrvek::DoplnTextNPR(bool spojit)
{
    OperaceTabulek op(*this);
    doplnTextSeznamu(op, *this, "Tb_PorNPR", spojit);
}

// One operation serves all nine text tables, so each failing table is announced once.
void TLesniPlosnyPrvek::DoplnTextyZeSamostTabulek()
{
    OperaceTabulek op(*this);
    doplnVsechnyTexty(op, *this);
}

void TLesniPlosnyPrvek::DoplnOchrPrirZKategPor(bool ask)
{
    OperaceTabulek op(*this);
    // Without the table the codes on screen stay: clearing them would lose what nothing can give back.
    Cursor* c = op.kurzor("Tb_PorKtg1", {"PskBzlJp"});
    if (c == nullptr) return;
    // The old value serves both for the change check and for a possible restore. After
    // VymazOchranuPrirody, a table without applying rows leaves the protection empty.
    const std::string stary = GetOCHR_PRIR();
    VymazOchranuPrirody();
    const KlicTabulky k = klicPrvkuTabulky(*this);
    // Without all four columns, no row applies, and the protection stays cleared.
    const bool maSpec = c->findField("SpecOchr") != nullptr && c->findField("ochrPrir") != nullptr &&
                        c->findField("ZONA") != nullptr && c->findField("Org_Uroven2") != nullptr;
    try {
        radkyKategPor(*c, k, [&](Cursor& r, bool) {
            // Returning false for a blank SpecOchr means a group pass holding only such rows falls
            // back to the stand pass.
            if (!maSpec || bezMezer(r, "SpecOchr").empty()) return false;
            ochranaZRadkuKategPor(*this, r);
            return true;
        });
    } catch (const std::exception&) {
        op.chyba("Tb_PorKtg1");
    }
    const std::string novy = GetOCHR_PRIR();
    if (novy != stary) BylEditovan = true;
    forest::ForestSwitches& sw = forest::switches();
    // The question comes only when there was an old value, the new one differs, asking is allowed,
    // and "yes to all" has not been given. The edited mark set above stays even when the old value
    // is restored.
    if (stary.empty() || sw.DoplnovaniPlochVsem || novy == stary || !ask) return;
    QuestionForm f;
    f.Caption = "Dotaz na změnu ."_cz;
    f.Label1 = "Vypočtená hodnota ochrany přírody je jiná než hodnota na obrazovce. Má se změnit?"_cz;
    f.Label2 = std::string("Původní hodnota  :"_cz) + stary;
    f.Label3 = std::string("Vypočtená hodnota:"_cz) + novy;
    f.ShowAnoVsem = true;
    f.ShowNeVsem = false;
    f.FocusAno = true;
    const QuestionAnswer a = notifier().askForm(f);
    if (!a.Odpoved) {
        SetOCHR_PRIR(stary);
    } else if (a.ProVsechny) {
        // Later calls skip the question and keep the computed value.
        sw.DoplnovaniPlochVsem = true;
    }
}

void TLesniPlosnyPrvek::DoplnPoznamkuZKategPor()
{
    OperaceTabulek op(*this);
    Cursor* c = op.kurzor("Tb_PorKtg1", {"PskBzlJp", "Poznamka"});
    if (c == nullptr) return;
    TPorost* p = OwnerPorost();
    auto* skupina = as<TPorostniSkupina>(this);
    auto* plocha = as<TLesniPlosnyNeporostniPrvek>(this);
    const std::string textPorostu = p != nullptr ? p->GetPOR_TEXT_Vse() : std::string();
    std::string porostni = textPorostu;
    bool vlastniZmena = false;
    // A note already contained in the text is skipped by a plain find, with blanks not removed.
    // New notes are prefixed with two blanks.
    auto pridej = [](std::string& text, const std::string& poznamka) {
        if (text.find(poznamka) != std::string::npos) return false;
        text += "  " + poznamka;
        return true;
    };
    try {
        radkyKategPor(*c, klicPrvkuTabulky(*this), [&](Cursor& r, bool skupinovy) {
            const std::string poznamka = r.fieldByName("Poznamka").asString();
            // An empty note is not counted as applied, so a group pass with only empty notes falls
            // back to the stand pass.
            if (poznamka.empty()) return false;
            if (!skupinovy) {
                pridej(porostni, poznamka);
            } else if (skupina != nullptr) {
                vlastniZmena = pridej(skupina->PSK_TEXT, poznamka) || vlastniZmena;
            } else if (plocha != nullptr) {
                vlastniZmena = pridej(plocha->VYUZITI, poznamka) || vlastniZmena;
            } else {
                notifier().showMessage(MessageKind::Error, "Chyba u plošného prvku"_cz);
            }
            return true;
        });
    } catch (const std::exception&) {
        op.chyba("Tb_PorKtg1");
    }
    // A changed stand text is written once, and the element itself, not the stand, is marked
    // edited.
    if (p != nullptr && porostni != textPorostu) {
        p->SetPOR_TEXT_Vse(porostni);
        BylEditovan = true;
    }
    if (vlastniZmena) BylEditovan = true;
}

// ---- TPorost ---------------------------------------------------------------------------------------------------

std::string TPorost::KategorieZTabulky(bool spojit)
{
    OperaceTabulek op(*this);
    bool ok = false;
    // The `ok` flag is ignored, so both an unusable table and a table without rows give "10".
    const std::string t = hodnotyPorostu(op, *this, "Tb_PorKtg", "KTG", spojit, false, ok);
    return t.empty() ? std::string("10") : t;
}

std::string TPorost::ZvlStZTabulky(bool spojit)
{
    OperaceTabulek op(*this);
    bool ok = false;
    return hodnotyPorostu(op, *this, "Tb_PorZvl", "ZVL_KOD", spojit, true, ok);
}

void TPorost::DoplnKategorieZTabulky()
{
    OperaceTabulek op(*this);
    bool ok = false;
    // An unusable table leaves the categories untouched. No rows gives "10", and the list is
    // rewritten and marked only when the value differs.
    std::string t = hodnotyPorostu(op, *this, "Tb_PorKtg", "KTG", forest::switches().CelOddZahrn, false, ok);
    if (!ok) return;
    if (t.empty()) t = "10";
    TKategorie1MN* seznam = Kategorie1MN();
    if (t == seznam->GetKategorieVcetnePrekryvu()) return;
    seznam->SetNovaKategorieVcetnePrekryvu(t);
    BylEditovan = true;
}

void TPorost::DoplnZvlStZTabulky()
{
    OperaceTabulek op(*this);
    bool ok = false;
    // Unlike categories, an empty result is written as it stands and clears the statutes.
    const std::string t = hodnotyPorostu(op, *this, "Tb_PorZvl", "ZVL_KOD", forest::switches().CelOddZahrn, true, ok);
    if (!ok) return;
    TZvlStMN* seznam = ZvlStMN();
    if (t == seznam->GetZvlStVcetnePrekryvu()) return;
    seznam->SetNovaZvlStVcetnePrekryvu(t);
    BylEditovan = true;
}

void TPorost::DoplnTextZPorKtg() { doplnTextPorostu(*this, "Tb_PorKtg"); }
void TPorost::DoplnTextZPorZvl() { doplnTextPorostu(*this, "Tb_PorZvl"); }

void TPorost::DoplnKodyZTabulekVsem()
{
    // Only members of these four collections that are plane elements are filled. With `ask` true,
    // each one may ask its own question until "yes to all" is chosen.
    for (TLesniMnozina* seznam : {static_cast<TLesniMnozina*>(PorostniSkupinaMN()),
                                  static_cast<TLesniMnozina*>(BezlesiMN()),
                                  static_cast<TLesniMnozina*>(JinyPozemekMN()),
                                  static_cast<TLesniMnozina*>(OstatniMN())}) {
        for (TElement* e : seznam->Prvky()) {
            if (auto* p = as<TLesniPlosnyPrvek>(e)) DoplnOchrPrir(*p, true);
        }
    }
}

// ---- entry points ----------------------------------------------------------------------------------------------

void DoplnOchrPrir(TLesniPlosnyPrvek& prvek, bool ask)
{
    // One switch chooses, for both entry points, between the per-kind tables and the common
    // category table.
    if (forest::switches().DoplnovatKtgZvlOchrZeSamostTabulek) {
        prvek.DoplnOchrPrirZeSamostTabulek();
    } else {
        prvek.DoplnOchrPrirZKategPor(ask);
    }
}

void DoplnPoznamku(TLesniPlosnyPrvek& prvek)
{
    if (forest::switches().DoplnovatKtgZvlOchrZeSamostTabulek) {
        prvek.DoplnTextyZeSamostTabulek();
    } else {
        prvek.DoplnPoznamkuZKategPor();
    }
}

} // namespace lhp
