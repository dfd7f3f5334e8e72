#pragma once
// The flat run form of a condition tree (see TCondition). It holds no value elements and owns nothing of the
// tree: every node points at the operator it stands for, reads the live state of it (constants, variables, the
// element under test, a text test's mode) and lets the operator run itself wherever the flat form has no shortcut.
#include "framework/Operators.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace lhp {

namespace condition_detail {
// The text of a _String value, without a copy when it is a plain string element.
const std::string& stringOf(const TTypeElement* v, std::string& scratch);
// CONTAINSTEXT (mode 0), STARTSTEXT (1), ENDSTEXT (any other) on texts folded through CP1250.
bool substringTest(std::string_view x, std::string_view y, int mode);
} // namespace condition_detail

class FlatCondition {
public:
    // list and index: where the root finds the element under test; the operators that find it there too ask the
    // list once per evaluation.
    FlatCondition(TOperator* root, TShortList* list, int index);
    // The condition holds: its value is a Boolean true.
    bool Holds();

private:
    bool HoldsWithin();
    // The terms of the usual shapes on the root's element under test have kinds of their own, which decide on
    // plain values without the general operand handling: a number property against a plain number constant, a
    // text property against a plain text constant, a class test of a plain name. They take the general way as
    // soon as the property turns out to be of another kind for the class at hand.
    enum class Op : uint8_t {
        chain, compare, substr, classTest, negate, tree, constant, read,
        compareNumber, substrText, classTestName
    };
    struct Node {
        Op op;
        uint8_t relation = 0;   // compare: TCompareOperator::Relation; constant: the class of its own element
        bool shared = false;    // read, class test: the element under test is the root's
        TOperator* source;      // the operator the node stands for
        int32_t a = -1;         // first operand node; chain: first link; shared read: its column of ways_
        int32_t b = -1;         // second operand node; chain: number of links; plain name: its column of answers_
    };
    struct Link {
        int32_t node;
        bool orLink;  // the operator before the term is OR (AND otherwise); the first link has none
    };
    // How a read of the root's element under test reads its property from objects of one class.
    struct Way {
        const PropInfo* info = nullptr;
        TReadPropOperator::ReadMode mode = TReadPropOperator::ReadMode::none;
        bool known = false;
    };
    // What a property read leaves its value in: one for each operand of a comparison or text test, and a pair
    // for each evaluation under way (a property read may evaluate the condition again). Kept from one
    // evaluation to the next, so a text read into one reuses the room of the last.
    struct Scratch {
        PropValue value;
        std::string text;
    };
    // A value: its kind (_Other for none) and either the element that holds it (a constant, a variable, the
    // output of an operator run by the tree walk) or the plain value a property read gave.
    struct Value {
        TType kind = TType::_Other;
        TTypeElement* element = nullptr;
        TOperator* release = nullptr;  // run by the tree walk: its result is released once the value is used
        int32_t whole = 0;
        double real = 0;
        TElement* pointer = nullptr;
        const std::string* text = nullptr;
    };

    int32_t makeTruth(TOperator* op, int depth);
    int32_t makeValue(TOperator* op);
    int32_t add(Op op, TOperator* source, int32_t a = -1, int32_t b = -1);
    bool sharesTested(TNoPtrOperator* op, TShortList* own) const;
    TElement* tested(const Node& node, TElement* (*own)(TOperator*));
    int classRow(const TPersistent* object);

    // -1 none or not a Boolean, 0 false, 1 true.
    int truth(int32_t index);
    int term(int32_t index);
    void value(int32_t index, Value& out, int side);
    void constant(const Node& node, Value& out);
    void treeValue(const Node& node, Value& out);
    int compare(const Node& node);
    static bool holdsRelation(int r, double a, double b);
    static bool holdsOrder(int r, int order);
    int substr(const Node& node);
    int classTest(const Node& node);
    int compareNumber(const Node& node);
    int substrText(const Node& node);
    int classTestName(const Node& node);
    const Way& way(const Node& node, TPersistent* object);
    int rowOf(TPersistent* object);
    static bool plainConstant(const Node& node, unsigned kinds);
    static TTypeElement* ownConstant(TOperator* op);
    void read(const Node& node, Value& out, Scratch& scratch);
    void readText(TReadPropOperator* op, TElement* element, Value& out, Scratch& scratch);

    std::vector<Node> nodes_;
    std::vector<Link> links_;
    int32_t root_ = -1;
    TShortList* list_;
    int index_;
    // The classes the root's element under test had, and for each a row of one Way per property name the shared
    // reads read (their columns, by name while the form is made), filled as the reads first meet the class.
    int32_t sharedReads_ = 0;
    std::unordered_map<std::string, int32_t> columns_;
    std::vector<const std::type_info*> classes_;
    std::vector<Way> ways_;
    // Likewise the answers of the class tests of a plain name (-1 not yet known), one column each, and the name
    // each column was decided for.
    int32_t nameTests_ = 0;
    std::vector<int8_t> answers_;
    std::vector<std::string> answeredNames_;
    std::vector<std::unique_ptr<std::array<Scratch, 2>>> scratch_;
    // The evaluation under way: its depth and scratch values, its element under test and that element's row,
    // each found when first needed.
    int level_ = 0;
    Scratch* scratchNow_ = nullptr;
    TElement* tested_ = nullptr;
    bool testedKnown_ = false;
    int row_ = -1;
};

} // namespace lhp
