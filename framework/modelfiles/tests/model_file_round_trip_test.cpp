/*
 * Builds 40 seeded random trees of test classes and writes each one with writeModel. It reads each
 * tree back and checks structure, values, sharing and references with TreeMatcher. It then writes
 * the read tree again and expects identical bytes and no reported events. Totals across all seeds
 * check that the random trees contain string lists, pointers and shared values at all.
 */
#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "model_file_support.h"
#include "framework/TypeElements.h"

using namespace lhp;
using namespace lhp::test;

namespace {

// A seeded random tree: nested boxes of value elements and string lists with Czech and long texts, elements shared
// by two boxes, and value and pointer elements linking backwards, forwards, to elements outside the tree and twice
// to one outside element.
struct RandomTree {
    explicit RandomTree(unsigned seed) : rng(seed)
    {
        // Three outside values with Numbers 1 to 3, plus an outside box holding one value. None of
        // these are in root's tree, so links to them test references that leave the tree.
        for (int i = 0; i < 3; ++i) {
            auto* o = new TMfValue();
            o->SetName("venku " + std::to_string(i));
            o->Number = i + 1;
            outside.push_back(o);
        }
        auto* outsideBox = new TMfBox();
        outsideBox->SetName("\x9Akatule");  // s with caron
        outsideBox->NextElement(new TMfValue());
        outside.push_back(outsideBox);
        root = new TMfBox();
        root->SetName("root");
        fill(root, 0);
        // Cases 0, 1 and 2 each come up one time in six, and half the picks give null; values are
        // in fill order, so a link can point backwards or forwards.
        auto target = [&]() -> TElement* {
            switch (pick(6)) {
            case 0: return values[static_cast<std::size_t>(pick(static_cast<int>(values.size())))];  // any direction
            case 1: return outside[static_cast<std::size_t>(pick(static_cast<int>(outside.size())))];
            case 2: return boxes[static_cast<std::size_t>(pick(static_cast<int>(boxes.size())))];
            default: return nullptr;
            }
        };
        // Links are set only once the whole tree exists. Both loops are skipped when no value was
        // made, because case 0 would call pick(0), which has no valid range; no pointer is set in
        // that case.
        if (!values.empty()) {
            for (TMfValue* v : values) v->Link = target();
            for (TPointerElement* p : pointers) p->SetAsPointer(target());
        }
    }
    ~RandomTree()
    {
        destroy(root);
        // Outside elements are not owned by root, so each needs its own destroy.
        for (TElement* o : outside) destroy(o);
    }

    // Uniform in 0..n-1, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // One of five parts, the first of them empty. One time in eight it appends 300 copies of a
    // letter; for example, pick(26)=2 adds 300 'c'.
    std::string label()
    {
        static const char* parts[] = {"", "smrk", "\xC8" "ern\xFD les", "\xF8" "\xED" "\xE8" "ka", "x"};
        std::string s = parts[pick(5)];
        if (pick(8) == 0) s += std::string(300, 'a' + static_cast<char>(pick(26)));
        return s;
    }

    // Pushes the box before its children, so boxes is in pre-order. pick(6) gives 0 to 5 children.
    // Boxes nest only while depth < 3.
    void fill(TMfBox* box, int depth)
    {
        boxes.push_back(box);
        const int n = pick(6);
        for (int i = 0; i < n; ++i) {
            if (depth < 3 && pick(4) == 0) {
                auto* child = new TMfBox();
                child->Label = label();
                if (pick(2)) child->SetName("box" + std::to_string(boxes.size()));
                box->NextElement(child);
                fill(child, depth + 1);
            } else if (pick(8) == 0) {
                auto* list = new TStringListElement();
                ++lists;
                for (int k = pick(4); k > 0; --k) list->AddItem(label(), label());
                box->NextElement(list);
            } else if (pick(8) == 0) {
                auto* p = new TPointerElement();
                pointers.push_back(p);
                box->NextElement(p);
            } else if (!values.empty() && pick(6) == 0) {
                // Appending an existing value to a second box gives it two owners, which the test
                // counts as shared.
                box->NextElement(values[static_cast<std::size_t>(pick(static_cast<int>(values.size())))]);  // shared
            } else {
                auto* v = new TMfValue();
                // Zero one time in three; otherwise any int32, extremes included.
                v->Number = pick(3) == 0 ? 0 : std::uniform_int_distribution<int32_t>(INT32_MIN, INT32_MAX)(rng);
                v->Flag = pick(2) == 1;
                v->Letter = static_cast<char>(pick(256));
                v->Ratio = pick(3) == 0 ? 0.0 : std::uniform_real_distribution<double>(-1e6, 1e6)(rng);
                v->Label = label();
                if (pick(2)) v->SetName(label());
                values.push_back(v);
                box->NextElement(v);
            }
        }
    }

    std::mt19937 rng;
    TMfBox* root = nullptr;
    std::vector<TMfBox*> boxes;
    std::vector<TMfValue*> values;
    std::vector<TPointerElement*> pointers;
    std::vector<TElement*> outside;
    // String lists are only counted, not kept, since links never target them.
    int lists = 0;
};

// Compares two trees position by position: classes, stored values, the sharing of elements and the reference
// graph (a link to an element of the tree must land on the element at the same position; links to one element
// outside the tree must land on one element outside the read tree).
class TreeMatcher {
public:
    // a belongs to the original tree and b to the read one. An element already matched must map to
    // the same read element. Returning early compares a shared subtree once and stops a cycle from
    // recursing.
    void match(TElement* a, TElement* b)
    {
        ASSERT_TRUE(a && b);
        if (const auto it = inTree.find(a); it != inTree.end()) {
            EXPECT_EQ(it->second, b) << "shared element read as two elements";
            return;
        }
        inTree.emplace(a, b);
        EXPECT_EQ(a->ClassName(), b->ClassName());
        EXPECT_EQ(a->IsNameStored(), b->IsNameStored());
        EXPECT_EQ(a->GetName(), b->GetName());
        EXPECT_EQ(a->OwnersCount(), b->OwnersCount());
        if (auto* va = as<TMfValue>(a)) {
            auto* vb = as<TMfValue>(b);
            ASSERT_TRUE(vb);
            EXPECT_EQ(va->Number, vb->Number);
            EXPECT_EQ(va->Flag, vb->Flag);
            EXPECT_EQ(va->Letter.value, vb->Letter.value);
            EXPECT_EQ(va->Ratio, vb->Ratio);
            EXPECT_EQ(va->Label, vb->Label);
            // Links are only collected here because their targets may lie later in the tree.
            // matchLinks checks them after the full walk.
            links.emplace_back(va->Link.get(), vb->Link.get());
        }
        if (auto* sa = as<TStringElement>(a)) {
            ASSERT_TRUE(as<TStringElement>(b));
            EXPECT_EQ(sa->GetAsString(), as<TStringElement>(b)->GetAsString());
        }
        if (auto* pa = as<TPointerElement>(a)) {
            ASSERT_TRUE(as<TPointerElement>(b));
            links.emplace_back(pa->GetAsPointer(), as<TPointerElement>(b)->GetAsPointer());
        }
        if (auto* ea = as<TEntity>(a)) {
            auto* eb = as<TEntity>(b);
            ASSERT_TRUE(eb);
            // ASSERT leaves this call before the loop below indexes children that b does not have.
            ASSERT_EQ(ea->Count(), eb->Count());
            EXPECT_EQ(ea->ClassName(), eb->ClassName());
            if (auto* ba = as<TMfBox>(a)) {
                EXPECT_EQ(ba->Label, as<TMfBox>(b)->Label);
            }
            for (int i = 0; i < ea->Count(); ++i) match(ea->GetElement(i), eb->GetElement(i));
        }
    }

    // Call only after match has walked the whole tree. A null link must read back as null, and an
    // in-tree target as its read counterpart. Any other target must be a same-named element
    // outside the read tree, and the same read element for every link to one outside original.
    void matchLinks()
    {
        std::unordered_map<TElement*, TElement*> outsideMap;
        std::unordered_map<TElement*, TElement*> readInTree;
        for (const auto& [a, b] : inTree) readInTree.emplace(b, a);
        for (const auto& [a, b] : links) {
            if (!a) {
                EXPECT_EQ(b, nullptr);
            } else if (const auto it = inTree.find(a); it != inTree.end()) {
                EXPECT_EQ(b, it->second);
            } else {
                ASSERT_NE(b, nullptr);
                EXPECT_FALSE(readInTree.contains(b));
                EXPECT_EQ(b->GetName(), a->GetName());
                // emplace keeps the first read element seen for a, and later links are compared
                // against it.
                const auto [slot, fresh] = outsideMap.emplace(a, b);
                EXPECT_EQ(slot->second, b) << "two references to one outside element read as two elements";
            }
        }
    }

private:
    std::unordered_map<TElement*, TElement*> inTree;
    std::vector<std::pair<TElement*, TElement*>> links;
};

} // namespace

TEST(ModelFileRoundTrip, RandomTreesKeepStructureValuesAndReferences)
{
    registerModelFileTestClasses();
    std::size_t lists = 0, pointers = 0, shared = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RecordingEvents events;
        RandomTree tree(seed);
        lists += static_cast<std::size_t>(tree.lists);
        pointers += tree.pointers.size();
        for (TMfValue* v : tree.values) shared += v->OwnersCount() > 1 ? 1 : 0;
        const std::string first = modelfile::writeModel(events, tree.root, "rt.nbx");
        TElement* back = modelfile::readModel(events, first, "rt.nbx");
        TreeMatcher matcher;
        matcher.match(tree.root, back);
        matcher.matchLinks();
        // Writing the read tree must reproduce the first bytes exactly; hex only makes a mismatch
        // readable.
        EXPECT_EQ(hex(modelfile::writeModel(events, back, "rt.nbx")), hex(first));
        EXPECT_TRUE(events.texts().empty()) << events.texts().front();
        freeTree(back);
    }
    // The seeds cover what the trees are meant to hold.
    EXPECT_GT(lists, 5u);
    EXPECT_GT(pointers, 5u);
    EXPECT_GT(shared, 5u);
}
