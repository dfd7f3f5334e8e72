#pragma once
// Rows of the server tables into forest elements, column by column as the readers' row tables give them.
#include "codelists/mat1.h"
#include "forest/LesniPrvky.h"
#include "sql/Sql.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace lhp::oracle::radky {

// How a column is read: as text, as an integer, as a float, or as the integer of its text's digits.
enum class Jak { Text, Cele, Realne, Cislice };

struct Sl {
    std::string_view sloupec;
    std::string_view vlastnost;
    Jak jak = Jak::Text;
    bool setter = false;  // through the property's setter, else straight into the value
};

void nastav(TObecnyLesniPrvek& e, const Sl& r, const sql::Query& q);
void nastavVse(TObecnyLesniPrvek& e, const sql::Query& q, std::initializer_list<Sl> rows);
std::string cele(TObecnyLesniPrvek& e);

// A progress text built only when there is a status line to show it; the pending messages are processed either way.
template <class F> void stav(mat1::StatusTarget* status, F&& text)
{
    mat1::ShowStatusText(status ? std::string(text()) : std::string(), status);
}

template <class E> E* aktualni(TLesniMnozina* list)
{
    return as<E>(list->AktualniPrvek());
}

struct ElementDeleter {
    void operator()(TElement* e) const { destroy(e); }
};

} // namespace lhp::oracle::radky
