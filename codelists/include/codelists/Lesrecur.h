#pragma once
// Walks that gather one published property over an element and everything below it: its numeric sum and the
// distinct join of its texts. Neither is registered: code creates, runs and frees them.
#include <string>

#include "framework/Tools.h"

namespace lhp {

// Adds the value of `PropertaStr` of every element met (once per entity holding it). A value that is not a number
// raises EConvertError naming the value and the property; `Execute` keeps `Suma`, so the caller decides its start.
class TSumaPodleProperty : public TRecursor {
    NBX_CLASS(TSumaPodleProperty, TRecursor, "Lesrecur")
public:
    std::string PropertaStr;
    double Suma = 0;

    bool GoInside(TElement* element) override;
    bool VisitBefore(TElement* element) override;
    void Visit(TElement* element) override;
};

// Joins the distinct values of `PropertaStr` with `Oddelovac`, in the order first met.
class TSumRetezecPodleProperty : public TRecursor {
    NBX_CLASS(TSumRetezecPodleProperty, TRecursor, "Lesrecur")
public:
    std::string PropertaStr;
    std::string Retezec;
    std::string Oddelovac;

    bool GoInside(TElement* element) override;
    bool VisitBefore(TElement* element) override;
    void Visit(TElement* element) override;
};

} // namespace lhp
