#pragma once
// Links from stand groups to the map blocks of the GIS program. Nothing in the program fills them yet: the loaded
// unit publishes an empty set so that scripts can read it by name.
#include "forest_base/ELesObec.h"
#include "forest_base/LesniMnozina.h"

#include <cstdint>
#include <string>

namespace lhp {

class TOddDilPorSkABlokMapy : public TObecnyLesniPrvek {
    NBX_CLASS(TOddDilPorSkABlokMapy, TObecnyLesniPrvek, "LesPrvky")
public:
    int32_t SOdd = 0;
    std::string SDil;
    std::string SPor;
    std::string SPsk;
    std::string SDirMevrau;
    std::string SDirNbxu;
};

class TOddDilPorSkABlokMapyMN : public TLesniMnozina {
    NBX_CLASS(TOddDilPorSkABlokMapyMN, TLesniMnozina, "LesPrvky")
public:
    TOddDilPorSkABlokMapyMN();
};

} // namespace lhp
