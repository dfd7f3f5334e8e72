// Models and the system register; tools, technologies and recursors.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "framework/E_Class.h"
#include "framework/Models.h"
#include "framework/Tools.h"
#include "framework/TypeElements.h"
#include "framework/World.h"
#include "testsupport/deque_pump.h"
#include "testsupport/recorder_notifier.h"
#include "value_fixtures.h"

namespace lhp::test {
namespace {

// A world whose main tool records every message that reaches it.
struct ToolFixture : ProbeWorldFixture {
    static void SetUpTestSuite() { registerFrameworkClasses(); }
    // The codes that reached the main tool since the last call.
    std::vector<int32_t> delivered()
    {
        pump.processPending();
        std::vector<int32_t> codes = main->codes();
        main->seen.clear();
        return codes;
    }
};

// A tool model named `name` for class `cls`, with one property model per (name, value).
TToolModel* toolModel(const std::string& name, const std::string& cls)
{
    auto* m = new TToolModel();
    m->SetName(name);
    m->ElementClassName = cls;
    return m;
}

// ---------------------------------------------------------------------------------------------------------------
// Models

TEST_F(ToolFixture, PropertyModelsAndLinksConfigureATool)
{
    auto tech = std::make_unique<TTechnology>();
    TToolModel* model = toolModel("T", "TTool");
    model->SetNewPropertyName("Error");
    TPropertyModel* error = model->LastPropertyModel();
    error->Value = "5";
    TTool* tool = tech->NewToolByModel(model);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->Error, 5);
    EXPECT_EQ(model->ModelledElement(), tool);  // the tool owns its model and carries its name and class

    // LinkOnly: the value stays unapplied, the links of that property model still run. A source link whose
    // element is the property model Count of another element model copies that model's element's Count.
    tool->Error = 0;
    error->LinkOnly = true;
    tool->ApplyModel();  // no links yet: the value alone is not applied
    EXPECT_EQ(tool->Error, 0);
    auto holder = std::make_unique<TOwnerEntity>();
    holder->SetName("Other");
    for (int i = 0; i < 2; ++i) holder->NextElement(new TStringElement());
    auto* other = new TElementModel();  // the third element of its holder
    other->SetName("Other");
    other->ElementClassName = "TOwnerEntity";
    holder->NextElement(other);
    other->SetNewPropertyName("Count");
    error->SetNewSourceLink(other->LastPropertyModel());
    tool->ApplyModel();
    EXPECT_EQ(tool->Error, 3);

    // Three links on one property model apply all three.
    error->SetNewSourceLink(other->LastPropertyModel());
    error->SetNewSourceLink(other->LastPropertyModel());
    EXPECT_EQ(error->Links()->Count(), 3);
    holder->NextElement(new TStringElement());
    tool->Error = 0;
    tool->ApplyModel();
    EXPECT_EQ(tool->Error, 4);

    // A link between element models whose destination element is an entity appends the source element once.
    auto* link = new TDestinationModelLink();
    other->Links()->NextElement(link);
    link->SetTarget(model);  // destination: the tool's model; source: the other model (holding the link)
    link->Apply();
    link->Apply();
    EXPECT_EQ(tool->IndexOf(holder.get()), tool->LastIndex());
    EXPECT_EQ(tool->CountOfClass(&TOwnerEntity::staticClassInfo()), 2);  // its model and the holder
    link->SetTarget(model);  // the element held already stays held
    EXPECT_EQ(link->Count(), 1);
    EXPECT_EQ(link->Target(), model);
}

TEST_F(ToolFixture, ModelPropertiesCreateOnReadAndChildrenAreNotCreatedByNoProperties)
{
    auto model = std::unique_ptr<TToolModel>(toolModel("M", "TTool"));
    EXPECT_TRUE(model->NoModelProperties());
    EXPECT_TRUE(model->NoModelTools());
    EXPECT_TRUE(model->IsEmpty());
    TModelProperties* props = model->ModelProperties();
    EXPECT_EQ(model->ModelProperties(), props);
    const std::string handle = props->GetPropertyValue("Fresh");
    ASSERT_EQ(props->Count(), 1);
    EXPECT_EQ(handle, std::to_string(props->GetElement(0)->Handle()));
    EXPECT_EQ(props->GetElement(0)->GetName(), "Fresh");
    EXPECT_EQ(static_cast<TPropertyModel*>(props->GetElement(0))->Value, "");
    props->SetPropertyValue("FRESH", "x");
    EXPECT_EQ(props->Count(), 1);
    EXPECT_EQ(model->GetPathValue("ModelProperties.FINDELEMENTBYNAME(Fresh).Value"), "x");
}

TEST_F(ToolFixture, ClassModelTreeFollowsTheHierarchy)
{
    auto models = std::make_unique<TRegisterClassModels>();
    for (const char* name : {"TElement", "TTool", "TEntity"}) models->SetPropertyValue("NewClassName", name);
    EXPECT_EQ(models->Error, 0);
    ASSERT_EQ(models->GetItems()->Count(), 1);
    auto* element = as<TInheritanceModel>(models->GetItems()->GetElement(0));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetElementClassName(), "TElement");
    EXPECT_TRUE(element->Is<TRegisterClassModel>());
    ASSERT_EQ(element->GetItems()->Count(), 1);
    auto* entity = as<TInheritanceModel>(element->GetItems()->GetElement(0));
    EXPECT_EQ(entity->GetElementClassName(), "TEntity");
    ASSERT_EQ(entity->GetItems()->Count(), 1);
    EXPECT_EQ(as<TInheritanceModel>(entity->GetItems()->GetElement(0))->GetElementClassName(), "TTool");

    models->SetFindClassName("TTechnology");
    EXPECT_EQ(models->Error, 0);
    EXPECT_EQ(models->GetActualClassName(), "TTool");
    EXPECT_NE(models->ActualClassModel(), nullptr);

    models->SetFindClassName("TNeni");
    EXPECT_EQ(models->Error, 2);
    EXPECT_EQ(models->GetPropertyValue("ActualClassName"), "NIL");
    EXPECT_EQ(models->Error, 3);
    EXPECT_EQ(models->GetPropertyValue("IsError"), "True");

    auto plain = std::make_unique<TInheritanceModelEntity>();
    plain->SetNewClassName("TTool");
    plain->SetFindClassName("TStringElement");  // registered, but no model covers it
    EXPECT_EQ(plain->Error, 1);
    plain->SetFindClassName("TTool");
    const WeakRef<TInheritanceModel> tool(plain->ActualItem());
    plain->SetDeleteActualItem(true);
    EXPECT_FALSE(tool.get());
    EXPECT_EQ(plain->Error, 3);
    plain->SetItemClassName("TStringElement");  // not an inheritance model
    EXPECT_EQ(plain->GetItemClassName(), "TInheritanceModel");
}

TEST_F(ToolFixture, SystemRegisterChildren)
{
    TSystemRegister* reg = world->SystemRegister();
    EXPECT_EQ(reg->GetName(), "System register");
    EXPECT_EQ(reg->Images(), reg->Images());
    EXPECT_EQ(reg->Images()->GetName(), "IMAGES");
    EXPECT_EQ(reg->Cursors()->GetName(), "CURSORS");
    EXPECT_EQ(reg->ClassModels()->GetName(), "CLASS MODELS");
    EXPECT_EQ(reg->Count(), 3);
}

// ---------------------------------------------------------------------------------------------------------------
// Tools

TEST_F(ToolFixture, ConfigurationReportsGoToTheProtocol)
{
    auto* tool = new TTool();
    tool->SetName("T1");
    world->ObjectModel()->NextElement(tool);
    tool->ApplyModel();

    auto tech = std::make_unique<TTechnology>();
    auto notATool = std::unique_ptr<TToolModel>(toolModel("S", "TStringElement"));
    EXPECT_EQ(tech->NewToolByModel(notATool.get()), nullptr);
    auto unknown = std::unique_ptr<TToolModel>(toolModel("U", "TNeni"));
    EXPECT_EQ(tech->NewToolByModel(unknown.get()), nullptr);
    auto noClass = std::unique_ptr<TToolModel>(toolModel("N", ""));
    EXPECT_EQ(tech->NewToolByModel(noClass.get()), nullptr);
    EXPECT_EQ(tech->ToolCount(), 0);
    pump.processPending();
    EXPECT_EQ(main->texts, (std::vector<std::string>{"Tool: T1 class: TTool Has no model!",
                                                     "Class: TStringElement is not a Tool",
                                                     "Unknown class: TNeni"}));
}

TEST_F(ToolFixture, TechnologyModelBuildsItsToolsAndAttachesThem)
{
    auto select = std::make_unique<TSelectTechnology>();
    TToolModel* model = toolModel("Sel", "TSelectTechnology");
    model->SetNewToolName("First");
    model->LastTool()->ElementClassName = "TBooleanTool";
    model->SetNewToolName("Else");
    model->LastTool()->ElementClassName = "TResultTool";
    model->LastTool()->AttachToPropertyName = "ElseTool";
    select->SetSelfModel(model);
    select->ApplyModel();
    ASSERT_EQ(select->ToolCount(), 2);
    EXPECT_EQ(select->ToolAt(0)->GetName(), "First");
    ASSERT_NE(select->GetElseTool(), nullptr);
    EXPECT_EQ(select->GetElseTool(), select->ToolAt(1));
    EXPECT_GE(select->IndexOf(select->GetElseTool()), 0);  // also among the technology's own elements

    select->StoreToModel();
    select->FreeModelTools();
    EXPECT_EQ(select->ToolCount(), 0);
}

TEST_F(ToolFixture, SequentialAndSelectingRuns)
{
    auto seq = std::make_unique<TSeqTechnology>();
    auto x = std::make_unique<TStringElement>();
    auto y = std::make_unique<TStringElement>();
    auto input = std::make_unique<TStringElement>();
    auto* a = new TProbeTool();
    a->give = x.get();
    auto* b = new TProbeTool();
    b->give = y.get();
    seq->AddTool(a);
    seq->AddTool(b);
    TParameters* ownOfA = a->GetParameters();
    const WeakRef<TParameters> ownRef(ownOfA);
    seq->SetInput(input.get());
    seq->Execute();
    EXPECT_EQ(a->inputs, std::vector<ObjectHandle>{input->Handle()});
    EXPECT_EQ(b->inputs, std::vector<ObjectHandle>{x->Handle()});
    EXPECT_EQ(seq->GetOutput(), y.get());
    EXPECT_EQ(seq->GetInput(), y.get());
    EXPECT_EQ(seq->ActiveIndex(), 1);
    EXPECT_EQ(a->GetParameters(), seq->GetParameters());
    EXPECT_EQ(b->GetParameters(), seq->GetParameters());
    EXPECT_FALSE(ownRef.get());  // the tool's former container is released
    EXPECT_EQ(seq->GetParameters()->OwnersCount(), 3);

    auto sel = std::make_unique<TSelectTechnology>();
    auto* first = new TProbeTool();
    first->passInput = true;
    auto* other = new TProbeTool();
    other->give = x.get();
    sel->AddTool(first);
    sel->SetInput(input.get());
    sel->SelIndex = 1;  // the number of tools: ElseTool runs
    sel->SetElseTool(other);
    sel->Execute();
    EXPECT_EQ(sel->GetOutput(), x.get());
    sel->SelIndex = 0;
    sel->Execute();
    EXPECT_EQ(sel->GetOutput(), input.get());
    EXPECT_EQ(sel->GetInput(), input.get());

    auto none = std::make_unique<TSelectTechnology>();
    none->SelIndex = -1;
    none->SetOutput(y.get());
    none->Execute();
    EXPECT_EQ(none->GetOutput(), y.get());
}

TEST_F(ToolFixture, RecursorWalks)
{
    // root -> [a, sub -> [b, root]]: sub lists its own ancestor.
    auto root = std::make_unique<TOwnerEntity>();
    auto* a = new TStringElement();
    auto* sub = new TOwnerEntity();
    auto* b = new TStringElement();
    root->NextElement(a);
    root->NextElement(sub);
    sub->NextElement(b);
    sub->NextElement(root.get());

    auto rec = std::make_unique<TProbeRecursor>();
    rec->SetInput(root.get());
    rec->Execute();
    using V = std::vector<std::pair<ObjectHandle, int32_t>>;
    EXPECT_EQ(rec->visits, (V{{root->Handle(), 1}, {a->Handle(), 2}, {sub->Handle(), 2}, {b->Handle(), 3},
                              {root->Handle(), 3}}));
    EXPECT_EQ(rec->Level, 1);

    rec->visits.clear();
    rec->NotInside = true;
    rec->Execute();
    EXPECT_EQ(rec->visits, (V{{root->Handle(), 1}}));

    // QGoInsideTool leaving Output none: the entity is not entered, but AfterTool still runs on it.
    auto withTools = std::make_unique<TRecursorWithTools>();
    auto* gate = new TProbeTool();
    auto* after = new TProbeTool();
    withTools->NextElement(gate);
    withTools->NextElement(after);
    withTools->SetQGoInsideTool(gate);
    withTools->SetAfterTool(after);
    withTools->SetInput(sub);
    withTools->Execute();
    EXPECT_EQ(gate->inputs, std::vector<ObjectHandle>{sub->Handle()});
    EXPECT_EQ(after->inputs, std::vector<ObjectHandle>{sub->Handle()});

    // Elements removed during the walk end that entity's loop instead of reading past its end.
    sub->ElementToRemove(root.get());
    rec->NotInside = false;
    rec->visits.clear();
    rec->onVisit = [&](TElement* e) {
        if (e == a) root->FreeElement(a);  // the list shrinks below the count read at the start
    };
    rec->Execute();
    EXPECT_EQ(rec->visits.size(), 2u);  // root, a: sub moved to index 0, which the walk has passed
    rec->visits.clear();
    rec->onVisit = [&](TElement* e) {
        if (e == sub) root->FreeAll();  // destroys sub and b while sub is being walked
    };
    rec->Execute();
    EXPECT_EQ(rec->visits.size(), 2u);  // root, sub
}

TEST_F(ToolFixture, ProgressProtocol)
{
    auto* tool = new TTool();
    world->ObjectModel()->NextElement(tool);
    tool->StartProgress("Prace", 0, 10);
    EXPECT_TRUE(tool->GetInProgress());
    EXPECT_EQ(pump.processPendingCalls(), 1);
    tool->ReportProgress(5);
    tool->ReportProgressText("half");
    tool->EndProgress();
    EXPECT_EQ(delivered(), (std::vector<int32_t>{10, 11, 14, 13}));

    tool->SetNoProgress(true);
    tool->StartProgress("x", 0, 1);
    tool->ReportProgress(1);
    tool->EndProgress();
    EXPECT_TRUE(delivered().empty());
    tool->SetNoProgress(false);

    std::thread([tool] { tool->StartProgress("thread", 0, 1); }).join();
    EXPECT_FALSE(tool->GetInProgress());
    EXPECT_TRUE(delivered().empty());

    // A tool that throws inside a progress scope ends its progress.
    try {
        ProgressScope scope(*tool, "scope", 0, 1);
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(delivered(), (std::vector<int32_t>{10, 13}));

    // Destroying a tool in progress posts the end.
    tool->StartProgress("last", 0, 1);
    world->ObjectModel()->FreeElement(tool);
    EXPECT_EQ(delivered(), (std::vector<int32_t>{10, 13}));
}

TEST_F(ToolFixture, ActivityAndCloseProtocol)
{
    auto* tech = new TTechnology();
    world->ObjectModel()->NextElement(tech);
    auto* tool = new TProbeTool();
    tech->AddTool(tool);
    EXPECT_TRUE(tech->RequestZeroActivity());
    EXPECT_TRUE(tool->GetZeroActivity());
    tool->SetPropertyValue("HighActivity", "FALSE");
    tool->SetPropertyValue("HighActivity", "FALSE");
    EXPECT_EQ(delivered(), (std::vector<int32_t>{30, 30}));
    tool->SetHighActivity(true);
    EXPECT_FALSE(tech->RequestZeroActivity());
    tech->ReleaseZeroActivity();
    EXPECT_FALSE(tool->GetZeroActivity());

    // A tool that may not close ignores the request; one that may posts 1 to its list, which hands it to the
    // technology, which frees it.
    const WeakRef<TProbeTool> ref(tool);
    tool->Execute();
    tool->closable = false;
    EXPECT_FALSE(tech->CanClose());
    tech->PostMessage(msg::CloseRequest, tool, nullptr);
    pump.processPending();
    EXPECT_TRUE(ref.get());
    tool->closable = true;
    tech->PostMessage(msg::CloseRequest, tool, nullptr);
    pump.processPending();
    EXPECT_FALSE(ref.get());
    EXPECT_EQ(tech->ToolCount(), 0);
    EXPECT_TRUE(tech->CanClose());
}

TEST_F(ToolFixture, ParametersAndSelfModel)
{
    auto tool = std::make_unique<TTool>();
    EXPECT_EQ(tool->FindParameter("Width"), nullptr);
    EXPECT_TRUE(tool->IsEmpty());
    auto* p = new TStringElement();
    p->SetName("Width");
    tool->SetPropertyValue("NextParameter", std::to_string(p->Handle()));
    EXPECT_EQ(tool->FindParameter("WIDTH"), p);
    auto* q = new TStringElement();
    q->SetName("Other");
    const WeakRef<TStringElement> pRef(p);
    tool->SetParameter("Width", q);  // the element bound before is freed
    EXPECT_EQ(tool->FindParameter("Width"), q);
    EXPECT_FALSE(pRef.get());
    tool->SetParameter("Width", q);  // binding the same element again keeps it
    EXPECT_EQ(tool->FindParameter("Width"), q);

    TParameters* params = tool->GetParameters();
    tool->SetParameters(params);
    EXPECT_EQ(tool->GetParameters(), params);
    tool->SetParameters(nullptr);
    EXPECT_NE(tool->GetParameters(), nullptr);

    auto* model = toolModel("M", "TTool");
    const WeakRef<TToolModel> modelRef(model);
    tool->SetSelfModel(model);
    tool->SetSelfModel(model);
    EXPECT_EQ(tool->GetSelfModel(), model);
    tool->SetSelfModel(nullptr);
    EXPECT_FALSE(modelRef.get());
}

} // namespace
} // namespace lhp::test
