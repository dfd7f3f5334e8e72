#pragma once
// Owner and child graphs can hold cycles (a script may add an element to its own child). The searches up the owners
// and the recursive walks down keep the elements already on their path and do not enter one twice.
#include <algorithm>
#include <vector>

namespace lhp::forest_detail {

enum class Walk { Druh, Zastupny, Ciselnik, CiselNebix, LHC, Export, Owner, Editovan, Smazany, ZrusEditovan, Velkymi, Prvni,
                  Count };

class PathGuard {
public:
    PathGuard(Walk walk, const void* element) : path_(pathOf(walk)), element_(element)
    {
        entered_ = std::find(path_.begin(), path_.end(), element) == path_.end();
        if (entered_) path_.push_back(element);
    }
    ~PathGuard()
    {
        if (entered_) path_.pop_back();
    }
    PathGuard(const PathGuard&) = delete;
    PathGuard& operator=(const PathGuard&) = delete;
    // False when the element is already on the path: the caller answers as if nothing were found.
    bool entered() const { return entered_; }

private:
    static std::vector<const void*>& pathOf(Walk walk)
    {
        thread_local std::vector<const void*> paths[static_cast<int>(Walk::Count)];
        return paths[static_cast<int>(walk)];
    }
    std::vector<const void*>& path_;
    const void* element_;
    bool entered_ = false;
};

} // namespace lhp::forest_detail
