/*
 * Keeps elements ordered by name, using text comparison, and finds them by binary search.
 * SearchName yields either the index of a matching element or the position where a new name keeps
 * the order. NextElement inserts at that position, and FindElementByName returns the element at
 * that index.
 */
#include "scripting/CommandLine.h"

#include "framework/reflect_builder.h"
#include "platform/text.h"

namespace lhp {

namespace {
int compareName(std::string_view name, const TElement* element)
{
    return text::compareText(name, element ? element->GetName() : std::string());
}
} // namespace

void TSortedEntity::SearchName(std::string_view name, int& index, int& insertPosition) const
{
    index = -1;
    insertPosition = -1;
    const int count = Count();
    if (count == 0) return;
    const int last = count - 1;
    int c = compareName(name, GetElement(last));
    // A name after the last leaves insertPosition at -1, which NextElement takes as "append at the
    // end". A name equal to the last does the same.
    if (c > 0) return;
    if (c == 0) {
        index = last;
        return;
    }
    if (count == 1) {
        insertPosition = 0;
        return;
    }
    c = compareName(name, GetElement(0));
    if (c < 0) {
        insertPosition = 0;
        return;
    }
    if (c == 0) {
        index = 0;
        insertPosition = 1;
        return;
    }
    int low = 0;
    int high = last;
    // For names a, c, e and "d": high=2, middle=1 compares after c, so low=1, and the gap of 1
    // returns insertPosition 2.
    for (;;) {
        insertPosition = high;
        if (high - low < 2) return;
        const int middle = low + (high - low) / 2;
        c = compareName(name, GetElement(middle));
        if (c < 0) {
            high = middle;
        } else if (c > 0) {
            low = middle;
        } else {
            index = middle;
            insertPosition = middle + 1;
            return;
        }
    }
}

void TSortedEntity::NextElement(TElement* element)
{
    if (!element) return;
    int index = -1;
    int position = -1;
    SearchName(element->GetName(), index, position);
    if (position < 0)
        TOwnerEntity::NextElement(element);
    else
        Insert(position, element);
    // ID counts additions, not sorted places.
    element->ID = AddCount;
    ++AddCount;
}

TElement* TSortedEntity::FindElementByName(std::string_view name) const
{
    int index = -1;
    int position = -1;
    SearchName(name, index, position);
    return index >= 0 ? GetElement(index) : nullptr;
}

NBX_PROPERTIES(TSortedEntity, p) {}

} // namespace lhp
