#pragma once
// Columns of a query or export definition and their named lists. Nothing in the program builds or evaluates them:
// they exist to be created by class name, filled, kept in model files and read back.
#include <cstdint>
#include <string>

#include "forest_base/ELesObec.h"
#include "forest_base/LesniMnozina.h"

namespace lhp {

class TKolonkaDotazu : public TObecnyLesniPrvek {
    NBX_CLASS(TKolonkaDotazu, TObecnyLesniPrvek, "LesPrvky")
public:
    std::string Kolonka;
    std::string Objekt;
    std::string Podminka;
    int32_t DelkaFtString = 0;

    const std::string& GetExportovat() const { return exportovat_; }
    // Trimmed and upper-cased: a text beginning with "A" stores "ANO", anything else "NE".
    void SetExportovat(const std::string& value);
    // The value type as the name of a type kind ("Unknown" ... "DynArray").
    std::string GetTypeKind_nazev() const;
    // Only an exact name of the table changes the kind; any other text leaves it as it was, silently.
    void SetTypeKind_nazev(const std::string& value);
    uint8_t TypeKind() const { return typeKind_; }

private:
    std::string exportovat_;
    uint8_t typeKind_ = 0;
};

class TKolonkaDotazuMN : public TLesniMnozina {
    NBX_CLASS(TKolonkaDotazuMN, TLesniMnozina, "LesPrvky")
public:
    TKolonkaDotazuMN();
    std::string Nazev;
    std::string OdkudPochazi;
};

} // namespace lhp
