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

// A stand's three organisation levels from three columns: a missing level is made, named by the column's text, and
// takes the column as a number (read as an integer, or as the digits of its text).
void orgUrovne(TPorost& p, const sql::Query& q, const std::string_view (&columns)[3], Jak jak);

// Every row of the statement, from the first to the end, through one query object serving the whole level.
template <class F> void kazdyRadek(sql::Query& q, sql::Statement s, F&& f)
{
    q.close();
    q.setStatement(std::move(s));
    q.open();
    while (!q.eof()) {
        f(q);
        q.next();
    }
}

struct ElementDeleter {
    void operator()(TElement* e) const { destroy(e); }
};

} // namespace lhp::oracle::radky
