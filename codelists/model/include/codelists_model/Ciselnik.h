#pragma once
// The code-list manager of a loaded forest unit: one reference per code table (most opened on first use from
// the program's "ciselnik" folder, the rest bound by the data module) and the code tables published as element
// classes. Beside it the two generic look-ups of a code's text and of a code's existence.
#include "codelists_model/DatabaseClass.h"
#include "codelists_model/Table.h"
#include "framework/Elements.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lhp {
class TObecnyLesniPrvek;
}

namespace lhp::codelists {

inline constexpr int kLazyTableCount = 56;
inline constexpr int kBoundTableCount = 22;
inline constexpr int kTableCount = kLazyTableCount + kBoundTableCount;
inline constexpr int kElementClassCount = 46;

struct LazyTableSpec {
    std::string_view property;
    std::string_view file;
};
struct ElementClassSpec {
    std::string_view property;
    int table;                // slot of the table it lies over
    std::string_view element; // element name
    std::string_view address;
    std::string_view name;
    bool melDrev = false;
};
extern const std::array<LazyTableSpec, kLazyTableCount> kLazyTables;
extern const std::array<std::string_view, kBoundTableCount> kBoundTables;
extern const std::array<ElementClassSpec, kElementClassCount> kElementClasses;
// The slot of a table property (exact spelling); -1 when there is none.
int tableSlot(std::string_view property);

class tciselnik : public TOwnerEntity {
    NBX_CLASS(tciselnik, TOwnerEntity, "Lescisel")
public:
    tciselnik();
    ~tciselnik() override;

    // A lazy table: the bound or opened table; the first call without one tries to open its file, once per
    // manager. A bound-only table: the reference as set.
    TTable* Table(int slot);
    // Binds (or empties) a reference; the tried flags stay. The manager never frees a bound table.
    void SetTable(int slot, TTable* table);
    TDatabaseClass* ElementClass(int index);

    template <int I> TTable* TableAt() { return Table(I); }
    template <int I> void SetTableAt(TTable* table) { SetTable(I, table); }
    template <int I> TDatabaseClass* ElementClassAt() { return ElementClass(I); }

    // The file a lazy table opens ("ZVL_St_Zkr.DB" in place of "ZVL_STAT.DB" when it exists).
    std::string lazyTablePath(int slot) const;

    // Named getters used by the forest model.
    TTable* tb_DrevCis() { return Table(tableSlot("tb_DrevCis")); }
    TTable* tb_KuOrpKraj() { return Table(tableSlot("tb_KuOrpKraj")); }
    TTable* tb_KU6b() { return Table(tableSlot("tb_KU6b")); }
    TTable* tbObce6() { return Table(tableSlot("tbObce6")); }

    // The ORP number + 200000 of a cadastral area: from the area-ORP table when it has the area, else through
    // the area's municipality; 0 when nothing knows it. An area-ORP table that cannot open raises.
    int32_t OrpOfKu(int32_t cadastralArea);

private:
    std::array<WeakRef<TTable>, kTableCount> refs_;
    std::array<bool, kLazyTableCount> tried_{};
    std::vector<std::unique_ptr<TTable>> opened_;
    std::array<WeakRef<TDatabaseClass>, kElementClassCount> classes_;
};

// The unit's last manager child, made and appended when it has none.
tciselnik& EnsureManager(TOwnerEntity& unit);

// The manager a forest element reaches (its own or an owner's); nullptr when there is none.
tciselnik* ciselnikOf(const TObecnyLesniPrvek& element);

// The text of `resultField` in the first record whose `keyField` equals `code`, or a marker text: "*zz1*" + code
// without a table, "*zz2*" + code when no record has it, the step reached + "*zz3*" + code when reading fails.
// The table is opened when closed (a failure there reaches the caller) and stands on the found record, or its
// first record after a miss.
void LookupValue(TTable* table, std::string_view keyField, std::string_view code, std::string& result,
    bool caseSensitive, std::string_view resultField);
std::string LookupValue(TTable* table, std::string_view keyField, std::string_view code, bool caseSensitive,
    std::string_view resultField);
// Whether some record's field equals the code; `emptyAnswer` for an empty code, false without a table.
bool ValueExists(TTable* table, std::string_view field, std::string_view code, bool emptyAnswer,
    bool caseSensitive);

} // namespace lhp::codelists
