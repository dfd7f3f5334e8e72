/*
 * Gives the row list its name prefix and row class, and publishes the six fields of each row under
 * their own names; the list itself publishes none.
 */
#include "forest/BlokyMapy.h"

#include "framework/reflect_builder.h"

namespace lhp {

TOddDilPorSkABlokMapyMN::TOddDilPorSkABlokMapyMN()
{
    PredponaName = "OddSkBlMap";
    TridaPrvku = &TOddDilPorSkABlokMapy::staticClassInfo();
}

NBX_PROPERTIES(TOddDilPorSkABlokMapy, p)
{
    p.field("SOdd", &TOddDilPorSkABlokMapy::SOdd);
    p.field("SDil", &TOddDilPorSkABlokMapy::SDil);
    p.field("SPor", &TOddDilPorSkABlokMapy::SPor);
    p.field("SPsk", &TOddDilPorSkABlokMapy::SPsk);
    p.field("SDirMevrau", &TOddDilPorSkABlokMapy::SDirMevrau);
    p.field("SDirNbxu", &TOddDilPorSkABlokMapy::SDirNbxu);
}

NBX_PROPERTIES(TOddDilPorSkABlokMapyMN, p)
{
    (void)p;
}

} // namespace lhp
