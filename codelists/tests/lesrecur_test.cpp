#include <gtest/gtest.h>

#include <memory>

#include "codelists/Lesrecur.h"
#include "framework/TypeElements.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/numbers.h"

using namespace lhp;
using namespace lhp::literals;

namespace {

// A tree of string elements: the root and one child per value, each value as the element's "Value".
std::unique_ptr<TOwnerEntity> strom(const std::vector<std::string>& values)
{
    std::unique_ptr<TOwnerEntity> root(new TOwnerEntity());
    for (const auto& v : values) {
        auto* e = new TStringEntity();
        e->Value = v;
        root->NextElement(e);
    }
    return root;
}

TEST(Lesrecur, SumsAndJoinsAPropertyOverTheTree)
{
    FormatSettingsOverride comma(',');
    struct Case {
        std::vector<std::string> values;
        double sum;
        std::string joined;
    };
    for (const Case& c : {Case{{"1,5", "2,5"}, 4, "1,5,2,5"}, Case{{"1", "2", "1"}, 4, "1,2"}}) {
        auto root = strom(c.values);
        std::unique_ptr<TSumaPodleProperty> sum(new TSumaPodleProperty());
        sum->PropertaStr = "Value";
        sum->SetInput(root.get());
        sum->Execute();
        EXPECT_DOUBLE_EQ(sum->Suma, c.sum);
        sum->Execute();  // not reset
        EXPECT_DOUBLE_EQ(sum->Suma, 2 * c.sum);
    }
    struct Join {
        std::vector<std::string> values;
        std::string joined;
    };
    for (const Join& c : {Join{{"A", "B", "A"}, "A,B"}, Join{{"AB", "A"}, "AB,A"}, Join{{"A", "AB"}, "A,AB"}}) {
        auto root = strom(c.values);
        std::unique_ptr<TSumRetezecPodleProperty> join(new TSumRetezecPodleProperty());
        join->PropertaStr = "Value";
        join->Oddelovac = ",";
        join->SetInput(root.get());
        join->Execute();
        EXPECT_EQ(join->Retezec, c.joined);
    }
    for (const std::string bad : {"x", "", "1.5"}) {
        auto root = strom({"1", bad});
        std::unique_ptr<TSumaPodleProperty> sum(new TSumaPodleProperty());
        sum->PropertaStr = "Value";
        sum->SetInput(root.get());
        try {
            sum->Execute();
            FAIL() << "no conversion error for " << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + bad + std::string("' není číslo (vlastnost Value)"_cz));
        }
    }
}

} // namespace
