// List operations that the older readers use while building a stand tree.
#include "forest/LesniPrvky.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <vector>

namespace lhp {

std::string TPorostMN::PrvniVolnePOR()
{
    unsigned char candidate = 'a';
    for (;;) {
        const std::string key(1, static_cast<char>(candidate));
        bool taken = false;
        for (TElement* e : Prvky()) {
            if (auto* p = as<TPorost>(e); p && p->POR == key) {
                taken = true;
                break;
            }
        }
        if (!taken) return key;
        // No character follows the last one; handing out a taken letter would make two stands one.
        if (candidate == 255) throw ERangeError("Range check error");
        ++candidate;
    }
}

void TZalesneniMN::RozpocitejZAL_DR_P()
{
    std::vector<TZalesneni*> rows;
    double sum = 0.0;
    for (TElement* e : Prvky()) {
        if (auto* z = as<TZalesneni>(e)) {
            rows.push_back(z);
            sum += z->ZAL_P;
        }
    }
    if (!(sum > 0.001)) return;
    int32_t total = 0;
    TZalesneni* largest = nullptr;
    for (TZalesneni* z : rows) {
        z->ZAL_DR_P = num::roundHalfEven(z->ZAL_P / sum * 100.0);
        total += z->ZAL_DR_P;
        if (!largest || z->ZAL_DR_P > largest->ZAL_DR_P) largest = z;
    }
    if (largest) largest->ZAL_DR_P += 100 - total;
}

} // namespace lhp
