#pragma once
// The per-stand side tables' store rule: the protected area's name from its code table, the row under the first
// free ID.
namespace lhp::codelists {
class TTable;
class tciselnik;
}

namespace lhp::codelists::SpKtgZvlOchr {

// The before-post rule of a side table; the table is known by its component name (compared without regard to
// case). The eight protected-area tables take NAZEV from their code table; the others keep theirs.
void StoreRow(TTable& table, tciselnik* manager);

} // namespace lhp::codelists::SpKtgZvlOchr
