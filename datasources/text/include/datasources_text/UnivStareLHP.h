#pragma once
// The older text records: 160-character lines, one tree species (or one afforestation and tending line) of one
// storey each, with the keys of compartment, sub-compartment, owner and stand group repeated on every line, and
// beside each text file an optional file of description texts per sub-compartment. The same records may come as
// a dBASE table with the columns D1 to D65. Read only: nothing here writes a file.
#include "framework/Elements.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lhp {
class TLHC;
class TOddeleni;
namespace mat1 {
class StatusTarget;
}
namespace tables {
class Cursor;
}
} // namespace lhp

namespace lhp::datasources {

struct PoleLHP {
    int start;   // 1-based
    int delka;
};

// Where the fields D1 to D65 stand in a record (index 0 is D1).
inline constexpr std::array<PoleLHP, 65> kPoleLHP160 = {{
    {1, 5},    {6, 1},    {7, 2},    {9, 2},    {11, 1},   {12, 2},   {14, 3},   {17, 1},   {18, 2},   {20, 3},
    {23, 2},   {25, 2},   {27, 1},   {28, 1},   {29, 5},   {34, 3},   {37, 4},   {41, 3},   {44, 3},   {47, 5},
    {52, 3},   {55, 2},   {57, 3},   {60, 3},   {63, 4},   {67, 2},   {69, 2},   {71, 2},   {73, 1},   {74, 4},
    {78, 3},   {81, 5},   {86, 2},   {88, 2},   {90, 2},   {92, 2},   {94, 1},   {95, 2},   {97, 4},   {101, 5},
    {106, 3},  {109, 4},  {113, 2},  {115, 4},  {119, 2},  {121, 1},  {122, 4},  {126, 2},  {128, 1},  {129, 4},
    {133, 2},  {135, 1},  {136, 4},  {140, 2},  {142, 1},  {143, 4},  {147, 2},  {149, 2},  {151, 1},  {152, 2},
    {154, 1},  {155, 1},  {156, 2},  {158, 2},  {160, 1},
}};

inline constexpr int kDelkaPopisu = 801;     // one description record: nine texts of 89 bytes
inline constexpr int kDelkaTextuPopisu = 88;

class TUnivStareLHP : public TOwnerEntity {
    NBX_CLASS(TUnivStareLHP, TOwnerEntity, "UnivStareLHP")
public:
    TUnivStareLHP();
    ~TUnivStareLHP() override;

    std::string FileName;

    void Open();
    void First();
    void Next();
    bool Eof() const;

    // Field n (1 to 65) of the current record; shorter lines give shorter or empty texts.
    std::string D(int n) const;
    // The number of field n's digits (0 when it has none).
    int32_t N(int n) const;

    // Whether a description file was found beside the text file (it stays set when it failed to open).
    bool MaPopis() const { return popisNalezen_; }
    // Text i (1 to 9) of the current description record.
    std::string TextPopisu(int i) const;
    // The description file's name for a text file: up to the name's first dot, the two characters after it,
    // ".tlh".
    static std::string JmenoPopisu(std::string_view fileName);

private:
    void otevriText();
    void nactiPopis();
    bool jeDBase() const;

    std::optional<std::string> text_;
    size_t pozice_ = 0;
    std::optional<std::string> popis_;
    size_t pozicePopisu_ = 0;
    bool popisNalezen_ = false;
    std::string radek_;
    std::array<unsigned char, kDelkaPopisu> zaznamPopisu_{};
    bool konec_ = true;
    int32_t klicPopisu_ = -1;
    std::unique_ptr<tables::Cursor> tabulka_;
};

// The unit number (before the first dot) and the file number (after it, without the last character) of a
// text-record file's name ("7.03V" gives 7 and 3); none when either does not convert.
std::optional<std::pair<int32_t, int32_t>> RozlozJmenoSouboruLHP(std::string_view fileName);
// The position (1 to 82) of the species table that an old numeric species code maps to, 0 for none.
int PoradiStarehoKoduDreviny(int32_t code);
// The three-character abbreviation of an old species code, three blanks for a code without a mapping.
std::string StaryKodNaZkratkuDreviny(int32_t code);

// The header of the unit from the first record, then SEZLHC00 of the program's code lists.
void NactiHlavickuLHC_LHP(TLHC& lhc, TUnivStareLHP& reader);
// One compartment from the reader's current record on; the caller owns the result.
TOddeleni* NactiOddeleni_LHP(TUnivStareLHP& reader, mat1::StatusTarget* status);

} // namespace lhp::datasources
