/*
 * Tests path expressions evaluated from a TProbe root. GetPathValue gives a property's text or
 * raises an error, GetPathList collects a property across the entries of an entity, and FindByPath
 * gives the object a path reaches or none. SetUp lists a model entity in the root and assigns it
 * to the root's Model property. The model holds an entity named Forest, with three named entries,
 * followed by an element named Leaf.
 */
#include <gtest/gtest.h>

#include "element_fixtures.h"
#include "framework/E_Class.h"
#include "platform/cz.h"

using namespace lhp;
using namespace lhp::literals;

namespace {

// root (TProbe) --Model--> model entity: [Forest (3 entries), Leaf]
class PathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registers the framework classes, so that FINDELEMENTBYCLASS can look classes up by name.
        registerFrameworkClasses();
        model = new TOwnerEntity();
        model->SetName("Model");
        root.NextElement(model);
        // The model is both listed by the root and held in its Model property, which is where
        // every path below starts.
        root.Model = model;
        forest = new TOwnerEntity();
        forest->SetName("Forest");
        for (const char* n : {"a", "b", "c"}) {
            auto* e = new TNameElement();
            e->SetName(n);
            forest->NextElement(e);
        }
        model->NextElement(forest);
        leaf = new TNameElement();
        leaf->SetName("Leaf");
        model->NextElement(leaf);
    }

    // Turns any std::exception into its message, and gives "<no error>" when nothing is thrown.
    // This lets one column of a table hold both values and errors.
    std::string errorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "<no error>";
    }

    test::TProbe root;
    TOwnerEntity* model = nullptr;
    TOwnerEntity* forest = nullptr;
    TNameElement* leaf = nullptr;
};

TEST_F(PathTest, GetPathValue)
{
    struct Case {
        const char* path;
        std::string expected;  // the value, or the error's text
    };
    const std::string expectedSyntax = std::string("Chyba syntaxe. .. na pozici 26 očekávám \")\""_cz);
    // Step names are matched in any case, and spaces inside the parentheses are ignored. An empty
    // path gives empty text. An unknown object or class, a missing ")" or a missing "." raise
    // errors, and the syntax errors carry the position where parsing stopped.
    const Case cases[] = {
        {"Model.FINDELEMENTBYNAME(Forest).Count", "3"},
        {"Model.findelementbyname( Forest ).Count", "3"},
        {"Model.FindElementByClass(TOwnerEntity).Name", "Forest"},
        {"Model.Name", "Model"},
        {"Number", "0"},
        {"", ""},
        {"Model.FINDELEMENTBYNAME(Nic).Count", "Chyba ... nenalezl jsem objekt Nic"},
        {"Model.HLEDEJ(Forest).Count", "Chyba ... nenalezl jsem objekt Forest"},
        {"Nic.Count", "Chyba ... nenalezl jsem objekt "},
        {"Model.FINDELEMENTBYNAME(x.Count", expectedSyntax},
        {"Model.FINDELEMENTBYNAME(Forest", std::string("Chyba syntaxe. .. na pozici 31 očekávám \")\""_cz)},
        {"Model.FINDELEMENTBYNAME(Forest)Count", std::string("Chyba syntaxe. .. na pozici 31 očekávám \".\""_cz)},
        {"Model.FINDELEMENTBYNAME(Forest)", std::string("Chyba syntaxe. .. na pozici 31 očekávám \".\""_cz)},
        {"Model.FINDELEMENTBYCLASS(TNeni).Count", std::string("Nebix nenašel třídu TNeni"_cz)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string got;
        const std::string error = errorOf([&] { got = root.GetPathValue(c.path); });
        // Compares the error text when something was thrown, and the value otherwise.
        EXPECT_EQ(error == "<no error>" ? got : error, c.expected);
    }
    // Leaf is not an entity, so searching inside it is refused.
    EXPECT_EQ(errorOf([&] { leaf->GetPathValue("FINDELEMENTBYNAME(x).Count"); }),
              std::string("Objekt na pozici 17 není Entita ... nelze prohledávat"_cz));
    // A class that cannot be found raises EClassNotFound in particular, not just any exception
    // with that text.
    EXPECT_THROW(root.GetPathValue("Model.FINDELEMENTBYCLASS(TNeni).Count"), EClassNotFound);
}

TEST_F(PathTest, GetPathList)
{
    // ELEMENT steps into every entry of the entity reached, in any case. A path ending on a plain
    // property gives a one-item list. Extra steps after the collected property, or a last object
    // that is not an entity, raise errors.
    EXPECT_EQ(root.GetPathList("Model.FINDELEMENTBYNAME(Forest).ELEMENT.Name"),
              (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(root.GetPathList("Model.element.Name"), (std::vector<std::string>{"Forest", "Leaf"}));
    EXPECT_EQ(root.GetPathList("Model.Count"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(errorOf([&] { root.GetPathList("Model.ELEMENT.Name.X"); }),
              std::string("Chybné zakončení příkazu: ."_cz));
    EXPECT_EQ(errorOf([&] { root.GetPathList("Model.FINDELEMENTBYNAME(Leaf).ELEMENT.Name"); }),
              std::string("Poslední objekt není Entita - nelze vytvořit seznam !"_cz));
}

TEST_F(PathTest, FindByPath)
{
    EXPECT_EQ(root.FindByPath("Model"), model);
    EXPECT_EQ(root.FindByPath("Model.FINDELEMENTBYNAME(Forest)"), forest);
    EXPECT_EQ(root.FindByPath("Model.FINDELEMENTBYNAME(Forest).Nic"), nullptr);
    EXPECT_EQ(root.FindByPath("Model.Count"), nullptr);  // not class-typed: none, no error
    EXPECT_EQ(root.FindByPath("Model.FINDELEMENTBYNAME(Nic)"), nullptr);
    // Forest comes before Leaf in the model's list, yet the answer is Leaf, so Forest does not
    // match this class.
    EXPECT_EQ(root.FindByPath("Model.FINDELEMENTBYCLASS(TNameElement)"), leaf);
}

} // namespace
