/*
 * Copies columns of the current query row into an element's reflected properties, chosen by name,
 * and fills a stand's organisation levels from three columns. nastav finds the property through
 * the element's class info, converts the column by the row's Jak and the slot the property's kind
 * needs, then writes it. nastavVse applies a list of rows in order.
 */
#include "Radky.h"

#include "codelists/mat1.h"
#include "platform/cz.h"
#include "framework/U_props.h"
#include "framework/reflect.h"

#include <stdexcept>

namespace lhp::oracle::radky {

using namespace lhp::literals;

namespace {

// The name is looked up on the element's own class; an unknown name throws std::logic_error naming
// both the class and the property.
const PropInfo& vlastnost(const TObecnyLesniPrvek& e, std::string_view name)
{
    const ClassInfo& cls = e.classInfo();
    const int i = cls.indexOfProp(name);
    if (i < 0) {
        throw std::logic_error(std::string(cls.name()) + " has no property " + std::string(name));
    }
    return *cls.prop(i);
}

} // namespace

void nastav(TObecnyLesniPrvek& e, const Sl& r, const sql::Query& q)
{
    const PropInfo& info = vlastnost(e, r.vlastnost);
    PropValue v;
    v.slot = slotForKind(info.kind);
    // This integer reading is shared by the slots. Text and Cislice columns are read as text and
    // turned into a number by mat1::DigitsToInt; any other Jak reads a 64-bit integer.
    auto cele = [&]() -> std::int64_t {
        switch (r.jak) {
        case Jak::Text:
        case Jak::Cislice:
            return mat1::DigitsToInt(q.asString(r.sloupec));
        default:
            return q.asInt64(r.sloupec);
        }
    };
    switch (v.slot) {
    case ValueSlot::ordinal:
        v.ordinal = r.jak == Jak::Cele ? q.asInteger(r.sloupec) : static_cast<int32_t>(cele());
        break;
    case ValueSlot::int64:
        v.int64 = cele();
        break;
    case ValueSlot::floating:
        v.floating = r.jak == Jak::Realne ? q.asFloat(r.sloupec) : static_cast<double>(cele());
        break;
    case ValueSlot::string:
        // Cele and Cislice store the integer's decimal text; Text and Realne copy the column's
        // text unchanged.
        v.string = (r.jak == Jak::Cele || r.jak == Jak::Cislice) ? std::to_string(cele()) : q.asString(r.sloupec);
        break;
    default:
        throw std::logic_error("property " + std::string(r.vlastnost) + " cannot take a column");
    }
    // Without the setter flag, a raw write is preferred when the property has one. Otherwise the
    // setter is used if the property is writable; a property with neither is left as it was,
    // without error.
    if (!r.setter && info.hasRaw()) {
        info.rawWrite(info, e, v);
    } else if (info.canWrite()) {
        info.write(info, e, v);
    }
}

void nastavVse(TObecnyLesniPrvek& e, const sql::Query& q, std::initializer_list<Sl> rows)
{
    for (const Sl& r : rows) {
        nastav(e, r, q);
    }
}

// n runs from 1 to 3, and level n is created only when fewer than n exist, so existing levels are
// reused. A level that is not a TOrg_Uroven is skipped.
void orgUrovne(TPorost& p, const sql::Query& q, const std::string_view (&columns)[3], Jak jak)
{
    int n = 0;
    for (std::string_view col : columns) {
        ++n;
        TOrg_UrovenMN* list = p.Org_UrovenMN();
        if (list->PocetPrvku() < n) {
            list->NovyPrvek(q.asString(col));
        }
        const std::vector<TElement*> prvky = list->Prvky();
        if (static_cast<int>(prvky.size()) < n) {
            throw std::out_of_range(std::string("Index seznamu mimo rozsah ("_cz) + std::to_string(n - 1) + ")");
        }
        if (auto* u = as<TOrg_Uroven>(prvky[n - 1])) {
            u->ORG_UROVEN = jak == Jak::Cislice ? mat1::DigitsToInt(q.asString(col)) : q.asInteger(col);
        }
    }
}

std::string cele(TObecnyLesniPrvek& e)
{
    return U_props::GetPropValueByName(&e, "CeleOznaceni");
}

} // namespace lhp::oracle::radky
