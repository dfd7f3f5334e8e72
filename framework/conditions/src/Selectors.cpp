/*
 * Selectors test the elements of a tree against a condition parsed from the Condition text and
 * collect the ones that pass into an output entity. The variants differ in when they descend into
 * an element's items and when they stop collecting. Prepare must run first, because it builds the
 * parsed condition that Test uses and resets the found_ flag that the first-match variants share
 * between GoInside and Visit. TGroupper files its input element into named groups under its
 * output, one nesting level per property list of its criterion; it may copy element properties
 * onto the group and then marks the rectangle entities above it for update.
 */
#include "framework/Selectors.h"

#include <unordered_set>

#include "framework/E_Class.h"
#include "framework/Rectangles.h"
#include "framework/reflect_builder.h"
#include "platform/errors.h"
#include "platform/pump.h"

namespace lhp {

namespace {
// Characters at or below the space code count as blank, so an empty text is blank too.
bool isBlank(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) > ' ') return false;
    return true;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Selectors

TCondCreator* TSelector::Creator()
{
    // The creator is made once, on the first call, named and handed to AddTool; later calls answer
    // the same one through creator_.
    if (TCondCreator* creator = creator_.get()) return creator;
    auto* creator = new TCondCreator();
    creator->SetName("Condition Creator");
    AddTool(creator);
    creator_ = creator;
    return creator;
}

void TSelector::Prepare()
{
    // Both are reset before anything can throw, so a failed parse leaves Test with no condition
    // from an earlier run.
    found_ = false;
    runCondition_ = nullptr;
    // An output is made only when none is set, so an output given beforehand is kept.
    if (!GetOutput()) {
        auto* output = new TOwnerEntity();
        output->SetName("Selected elements");
        SetOutput(output);
    }
    // A condition of only blanks raises a SyntaxExcept at position 1 without running the creator.
    if (isBlank(Condition)) throw SyntaxExcept("Ocekavam indentifikator", 1);
    TCondCreator* creator = Creator();
    creator->Command = Condition;
    creator->Execute();
    // The creator's output is taken as the parsed condition only when it is a TCondition;
    // otherwise both condition pointers stay null.
    auto* parsed = as<TCondition>(creator->GetOutput());
    // The earlier condition is released only when a different one replaces it, so a creator
    // answering the same object does not free it.
    if (TCondition* old = condition_.get(); old && old != parsed) FreeParameter(old);
    condition_ = parsed;
    runCondition_ = parsed;
    if (parsed) AddParameter(parsed);
}

bool TSelector::HasElements(TElement* element)
{
    // False for anything that is no entity and for an entity whose item list is absent or empty.
    const auto* entity = as<TEntity>(element);
    if (!entity) return false;
    const auto* items = entity->Items();
    return items && !items->empty();
}

bool TSelector::Test(TElement* element)
{
    return U_Podmin::ConditionHolds(element, runCondition_);
}

void TSelector::Collect(TElement* element)
{
    // With an output that is no entity, the element is not collected.
    if (auto* output = as<TEntity>(GetOutput())) output->NextElement(element);
}

bool TAllSelector::GoInside(TElement* element) { return HasElements(element); }

void TAllSelector::Visit(TElement* element)
{
    // Only passing elements that are TOwnerElement or TOwnerEntity are collected; descent is
    // decided apart from the test, by HasElements alone.
    if (Test(element) && (element->Is<TOwnerElement>() || element->Is<TOwnerEntity>())) Collect(element);
}

// Once an element is collected, found_ stops any further descent.
bool TFirstSelector::GoInside(TElement* element) { return !found_ && HasElements(element); }

void TFirstSelector::Visit(TElement* element)
{
    // A failing element clears found_, so a later sibling that passes can be collected again.
    if (!Test(element)) {
        found_ = false;
        return;
    }
    // A passing element with no owners is neither collected nor marks the search as found.
    if (element->OwnersCount() > 0) {
        Collect(element);
        found_ = true;
    }
}

void TFirstSelector::Recurse(TElement* element)
{
    // found_ is cleared after the base recursion returns, so a match in one subtree does not stop
    // the next Recurse call.
    TSelector::Recurse(element);
    found_ = false;
}

bool TAbsFirstSelector::GoInside(TElement* element) { return !found_ && HasElements(element); }

void TAbsFirstSelector::Visit(TElement* element)
{
    // Unlike TFirstSelector, a failing test leaves found_ set and no Recurse override clears it,
    // so after the first collected element nothing more is collected until found_ is cleared, as
    // Prepare does.
    if (found_ || !Test(element)) return;
    if (element->OwnersCount() > 0) {
        Collect(element);
        found_ = true;
    }
}

// Descends only while Level is below Maxlevel: with Maxlevel 2, items are entered at Level 1 but
// not at Level 2.
bool TLevelSelector::GoInside(TElement* element) { return Level < Maxlevel && HasElements(element); }

void TLevelSelector::Visit(TElement* element)
{
    // With OnlyLevel set, only elements seen while Level equals Maxlevel are tested and collected.
    if (OnlyLevel && Level != Maxlevel) return;
    if (Test(element) && element->OwnersCount() > 0) Collect(element);
}

// ---------------------------------------------------------------------------------------------------------------
// Grouper

TGroupper::~TGroupper() = default;

void TGroupper::SetCriterion(TEntity* criterion)
{
    TEntity* current = criterion_.get();
    if (current == criterion) return;  // freeing it first would append a destroyed criterion
    // The old criterion is released with FreeElement and the new one added as an element of the
    // grouper; null only clears it.
    if (current) FreeElement(current);
    criterion_ = criterion;
    if (criterion) NextElement(criterion);
}

// An empty name stands for no owner class.
std::string TGroupper::GetOwnerClass() const { return ownerClass_ ? std::string(ownerClass_->name()) : std::string(); }

void TGroupper::SetOwnerClass(const std::string& className)
{
    // An unknown name leaves ownerClass_ as FindElementClass answers it; Execute replaces a null
    // class with TNameEntity.
    ownerClass_ = E_Class::FindElementClass(className);
}

void TGroupper::SetNextAssigment(const std::string& text)
{
    // Text without '=' is ignored; the list is made on the first accepted pair.
    if (text.find('=') == std::string::npos) return;
    if (!assignments_) assignments_ = std::make_unique<TStringListElement>();
    // In Execute the pair's name names the group property, and its value names the element
    // property read into it.
    assignments_->SetNextNameIsValue(text);
}

TElement* TGroupper::GroupFor(TPropertyList* list, TEntity* parent, TElement* element)
{
    // The key is the concatenation the list forms for this element; an empty one becomes "___", so
    // all such elements share one group.
    list->SetElement(element);
    std::string key = list->Catenation();
    if (key.empty()) key = "___";

    auto* props = as<TPropsAndClass>(list);
    // A socket is wanted only when the list is a TPropsAndClass whose SocketClassName names a
    // known class.
    const ClassInfo* socketClass =
        props && !props->SocketClassName.empty() ? E_Class::FindElementClass(props->SocketClassName) : nullptr;
    auto makeSocket = [&](TEntity* group) -> TElement* {
        // If the socket class makes no TElement, the group itself is answered.
        auto* socket = as<TElement>(socketClass->create());
        if (!socket) return group;
        socket->SetName(props->SocketName);
        group->NextElement(socket);
        return socket;
    };

    // An existing child with the key is reused: without a socket class it is answered as it is,
    // and with one the socket inside it is looked up by SocketName.
    if (TElement* found = parent->FindElementByName(key)) {
        if (!socketClass) return found;
        if (auto* group = as<TEntity>(found)) {
            if (TElement* socket = group->FindElementByName(props->SocketName)) return socket;
            // The group of this key lacks its socket: it gets one, so later elements of the key find it again.
            return makeSocket(group);
        }
    }

    // The group class is OwnerClassName when that resolves, else ownerClass_; if neither yields a
    // TElement, what was made is deleted and a TOwnerEntity takes its place.
    const ClassInfo* groupClass = ownerClass_;
    if (props && !props->OwnerClassName.empty())
        if (const ClassInfo* named = E_Class::FindElementClass(props->OwnerClassName)) groupClass = named;
    TPersistent* made = groupClass ? groupClass->create() : nullptr;
    auto* group = as<TElement>(made);
    if (!group) {
        delete made;
        group = new TOwnerEntity();
    }
    group->SetName(key);
    parent->NextElement(group);
    auto* groupEntity = as<TEntity>(group);
    // A new group gets its socket at once; a group that is no entity cannot hold one and is
    // answered itself.
    if (socketClass && groupEntity) return makeSocket(groupEntity);
    return group;
}

void TGroupper::Execute()
{
    // Pending messages are processed before the input is read.
    messagePump().processPending();
    TElement* element = GetInput();
    TEntity* criterion = GetCriterion();
    if (!element || !criterion) return;
    // Defaults are filled in here: TNameEntity as the group class and a TOwnerEntity as output.
    if (!ownerClass_) ownerClass_ = &TNameEntity::staticClassInfo();
    if (!GetOutput()) SetOutput(new TOwnerEntity());
    // The input is watched through a weak reference, so assignment and filing are skipped if the
    // element no longer exists after grouping.
    const WeakRef<TElement> alive(element);

    TElement* group = GetOutput();
    // A criterion that is itself a property list gives one level; otherwise each child property
    // list is a level whose group parents the next, so lists A then B file the element under
    // output, then A's key, then B's key.
    if (auto* list = as<TPropertyList>(criterion)) {
        if (auto* parent = as<TEntity>(group)) group = GroupFor(list, parent, element);
    } else {
        const int n = criterion->Count();
        // Count is read again on each pass, so a criterion that shrinks meanwhile ends the loop
        // early.
        for (int i = 0; i < n && i < criterion->Count(); ++i) {
            auto* level = as<TPropertyList>(criterion->GetElement(i));
            if (!level) continue;
            auto* parent = as<TEntity>(group);
            if (!parent) return;  // a socket that is no entity cannot hold a further level
            group = GroupFor(level, parent, element);
        }
    }
    if (!group || !alive.get()) return;

    if (Assignments()) {
        const int n = assignments_->Count();
        for (int i = 0; i < n; ++i) {
            try {
                group->SetPropertyValue(assignments_->GetItemName(i),
                                        element->GetPropertyValue(assignments_->GetValue(i)));
            } catch (const std::exception&) {
                // an assignment the group cannot take is skipped
            }
        }
    }

    // With DoItEmpty the groups and assignments are made, but the element is not added and no
    // rectangle is updated.
    if (DoItEmpty) return;
    if (auto* target = as<TEntity>(group)) target->NextElement(element);
    // Up through the rectangle entities that own the group, each once: owners can be shared.
    std::unordered_set<ObjectHandle> visited;
    std::vector<TRectEntity*> pending;
    if (auto* r = as<TRectEntity>(group)) pending.push_back(r);
    while (!pending.empty()) {
        TRectEntity* r = pending.back();
        pending.pop_back();
        // Handles already visited are skipped, so a rectangle reached through two owners, or
        // through a loop of owners, is updated once.
        if (!visited.insert(r->Handle()).second) continue;
        r->SetUpdateByElement(element);
        for (int i = 0; i < r->OwnersCount(); ++i)
            if (auto* owner = as<TRectEntity>(r->GetOwner(i))) pending.push_back(owner);
    }
}

// ---------------------------------------------------------------------------------------------------------------

NBX_PROPERTIES(TSelector, p) { p.field("Condition", &TSelector::Condition); }
NBX_PROPERTIES(TAllSelector, p) {}
NBX_PROPERTIES(TFirstSelector, p) {}
NBX_PROPERTIES(TAbsFirstSelector, p) {}
NBX_PROPERTIES(TLevelSelector, p)
{
    p.field("Maxlevel", &TLevelSelector::Maxlevel);
    p.field("OnlyLevel", &TLevelSelector::OnlyLevel);
}
NBX_PROPERTIES(TPropsAndClass, p)
{
    p.field("OwnerClassName", &TPropsAndClass::OwnerClassName);
    p.field("SocketName", &TPropsAndClass::SocketName);
    p.field("SocketClassName", &TPropsAndClass::SocketClassName);
}
NBX_PROPERTIES(TGroupper, p)
{
    p.prop("Criterion", &TGroupper::GetCriterion, &TGroupper::SetCriterion);
    p.prop("OwnerClass", &TGroupper::GetOwnerClass, &TGroupper::SetOwnerClass);
    // NextAssigment is write-only and not stored, so each write adds one pair rather than
    // replacing a value.
    p.writeOnly("NextAssigment", &TGroupper::SetNextAssigment).stored(false);
    p.field("DoItEmpty", &TGroupper::DoItEmpty);
}

void registerSelectorClasses(TNebixClasses& registry)
{
    // TSelector itself is not registered here, only its four subclasses, the grouper and
    // TPropsAndClass.
    for (const ClassInfo* cls :
         {&TAllSelector::staticClassInfo(), &TFirstSelector::staticClassInfo(), &TLevelSelector::staticClassInfo(),
          &TAbsFirstSelector::staticClassInfo(), &TGroupper::staticClassInfo(), &TPropsAndClass::staticClassInfo()})
        registry.AddClass(cls);
}

} // namespace lhp
