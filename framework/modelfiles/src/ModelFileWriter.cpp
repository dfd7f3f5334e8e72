/*
 * Writes element trees as model-file bytes in the current format and in the older one, with the
 * saver tools serving as the walk that drives each write. SaveToBytes creates a writer for that
 * one call and points the tool's recursor hooks at it; the inherited walk then calls Recurse,
 * GoInside and Visit, and the writer emits a record for each element, with the class definition
 * first when its class is new. References to elements of the tree not written yet are left as
 * placeholders and patched after the walk, while references leaving the tree are written inline
 * through the same walk. The hooks do nothing once the writer is gone.
 */
#include "framework/ModelFile.h"
#include "ModelFileScope.h"

#include <unordered_map>
#include <unordered_set>

#include "framework/E_Class.h"
#include "framework/ModelFileIO.h"
#include "framework/ModelFileTools.h"
#include "framework/filer.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/paths.h"

namespace lhp::modelfile {

using namespace lhp::literals;

namespace {

// Progress is shown only for trees holding more than this many elements, and is reported each time
// this many have been written.
constexpr int32_t kProgressStep = 500;

bool isElementClass(const ClassInfo* cls) { return cls && cls->inheritsFrom(&TElement::staticClassInfo()); }

std::string inQuotes(std::string_view name) { return "\"" + std::string(name) + "\""; }

} // namespace

// The state of one write of the current format. The walk is the saver's (a recursor): its hooks call goInside and
// visit, and elements written inline are walked through it too.
class ModelWriter {
public:
    ModelWriter(Events& events, const std::string& fileName, TRecursor& walker)
        : events_(events), fileName_(fileName), walker_(walker)
    {
    }

    std::string write(TElement* input)
    {
        WorkScope scope(events_);
        const TEntity* entity = as<TEntity>(input);
        // A non-entity input counts as exactly the step, so it shows no progress bar.
        const int32_t count = entity ? as<TEntity>(input)->WholeCount() : kProgressStep;
        if (count > kProgressStep)
            scope.startProgress(std::string("Ukládání modelu do souboru "_cz) + fileName_ + " -celkem " +
                                    std::to_string(count) + std::string(" Elementů"_cz),
                                0, count);
        // Marks the tree: "belongs to the tree" is the current walk's stamp from here on.
        input->MarkAll();

        // Room for a typical element record, so that large files are not copied while they grow.
        body_.reserve(static_cast<std::size_t>(std::max(count, 1)) * 128 + 4096);
        // Room for a typical record per element; e.g. 1000 elements reserve 132096 bytes.
        written_.reserve(static_cast<std::size_t>(std::max(count, 1)) + 1);
        writeHeader(body_, kNoComment);
        const std::size_t headerSize = body_.bytes().size();
        // Qualified so that the recursor's walk runs, not the tool's own Execute, which would
        // write a file.
        walker_.TRecursor::Execute();  // the walk itself, not the tool's Execute
        // Closes the top-level list that writeHeader opened.
        body_.writeListEnd();

        std::string file = body_.take();
        std::size_t shift = 0;
        // Forward positions were recorded against the header without the comment, so every
        // position moves by the size difference; e.g. a header 3 bytes longer gives a shift of 3.
        if (!forward_.empty()) {
            // The comment tells readers to resolve numbers beyond the elements read at the end.
            filer::Writer head;
            writeHeader(head, kForwardComment);
            shift = head.bytes().size() - headerSize;
            file = head.take() + file.substr(headerSize);
        }
        // A target that was never written is patched to -1, which the reader takes as no object.
        for (const auto& [position, target] : forward_) {
            const auto it = written_.find(target);
            patch(file, position + shift, it != written_.end() ? it->second : -1);
        }
        return file;
    }

    bool goInside(TElement* e) const
    {
        // An entity written already or on the current path is not entered again (this also ends cycles).
        return as<TEntity>(e) && !written_.contains(e) && !onPath_.contains(e);
    }

    // Paired by withinElement, also when the walk below raises.
    void enter(TElement* e) { onPath_.insert(e); }
    void leave(TElement* e) { onPath_.erase(e); }

    void visit(TElement* e)
    {
        // An element is written once, and not while it is on the current path.
        if (written_.contains(e) || onPath_.contains(e)) return;
        // Numbers run from 0 in writing order, which is exactly the record number the reader
        // demands.
        const int32_t number = counter_++;
        e->ID = number;
        written_.emplace(e, number);
        if (counter_ % kProgressStep == 0) {
            events_.reportProgress(counter_);
            events_.reportProgressText(std::string("Uloženo "_cz) + std::to_string(counter_) +
                                       std::string(" elementů"_cz));
            events_.processPending();
        }

        // Bound before ensureClassInTable, which lists the property names and kinds from
        // instance_.
        instance_.SetObject(e);
        const int32_t classIndex = ensureClassInTable(e);
        body_.writeInteger(classIndex);
        body_.writeInteger(number);
        writeProperties(e);
        writeChildren(e);
    }

private:
    // Both writes of the header must differ only in the comment, so that the shift in write()
    // holds.
    static void writeHeader(filer::Writer& out, std::string_view comment)
    {
        out.writeRaw(kMagic);
        out.writeString(kFormatLabel);
        out.writeString(kVersionLabel);
        out.writeString(comment);
        out.writeListBegin();
    }

    // Writes the low byte first; e.g. 5 becomes 05 00 00 00, and -1 becomes FF FF FF FF.
    static void patch(std::string& bytes, std::size_t position, int32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[position + static_cast<std::size_t>(i)] =
                static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    }

    // Each class is defined once per write, at its first element, with every property in instance
    // order, so that the indexes of writeProperties match the reader's list.
    int32_t ensureClassInTable(TElement* e)
    {
        const ClassInfo* cls = &e->classInfo();
        if (const auto it = classIndex_.find(cls); it != classIndex_.end()) return it->second;

        const std::string className(cls->name());
        TNebixClasses& registry = E_Class::GlobalRegistry();
        // An unregistered class is reported and registered, so the file can still name it.
        if (!registry.FindEntry(className)) {
            events_.textMessage(className + " - Unknown class !");
            registry.AddClass(cls);
        }
        // The file's own entry for the class: the registry's entries keep their numbers.
        auto* entry = new TNebixClass();
        entry->SetElementClass(cls);
        classTable_.AddEntry(entry);
        const int32_t classIndex = entry->ID;
        classIndex_.emplace(cls, classIndex);

        body_.writeInteger(-1);
        body_.writeString(className);
        body_.writeInteger(classIndex);
        body_.writeListBegin();
        for (int i = 0; i < instance_.PropCount(); ++i) {
            body_.writeString(instance_.GetPropName(i));
            body_.writeInteger(static_cast<int32_t>(instance_.GetPropKind(i)));
        }
        body_.writeListEnd();

        // The warnings repeat on the reader's side when it checks stored properties.
        for (int i = 0; i < instance_.PropCount(); ++i) {
            if (!instance_.IsPropStored(i)) continue;
            const std::string prefix = className + " property " + inQuotes(instance_.GetPropName(i));
            if (instance_.IsReadOrWriteOnly(i)) events_.textMessage(prefix + " is Read or Write Only!");
            if (instance_.GetPropKind(i) == TTypeKind::tkClass && !isElementClass(instance_.GetPropClass(i)))
                events_.textMessage(prefix + " is not Element!");
        }
        return classIndex;
    }

    void writeProperties(TElement* e)
    {
        body_.writeListBegin();
        const int count = instance_.PropCount();
        for (int i = 0; i < count; ++i) {
            // Properties that are not stored or are read-only or write-only are never written, so
            // the reader's list of records may skip indexes.
            if (!instance_.IsPropStored(i) || instance_.IsReadOrWriteOnly(i)) continue;
            const PropInfo* info = instance_.GetPropInfo(i);
            const bool evenZero = info && info->writtenWhenZero;
            PropValue value;
            switch (instance_.GetPropKind(i)) {
            case TTypeKind::tkInteger:
            case TTypeKind::tkEnumeration:
            case TTypeKind::tkSet:
                instance_.ReadProp(i, value);
                // Zero values are left out unless the property asks for them, so the reader leaves
                // such a property as the new element has it.
                if (evenZero || value.ordinal != 0) {
                    body_.writeInteger(i);
                    body_.writeInteger(value.ordinal);
                }
                break;
            case TTypeKind::tkChar:
                instance_.ReadProp(i, value);
                body_.writeInteger(i);
                body_.writeChar(static_cast<char>(value.ordinal));
                break;
            case TTypeKind::tkFloat:
                instance_.ReadProp(i, value);
                if (evenZero || value.floating != 0) {
                    body_.writeInteger(i);
                    body_.writeFloat(value.floating);
                }
                break;
            case TTypeKind::tkString:
            case TTypeKind::tkLString:
                instance_.ReadProp(i, value);
                if (evenZero || !value.string.empty()) {
                    body_.writeInteger(i);
                    body_.writeString(value.string);
                }
                break;
            // A reference that cannot be read is written as -1; a null or non-element object is
            // not written at all.
            case TTypeKind::tkClass: {
                bool readFailed = false;
                try {
                    instance_.ReadProp(i, value);
                } catch (const std::exception&) {
                    readFailed = true;
                }
                if (readFailed) {
                    body_.writeInteger(i);
                    body_.writeInteger(-1);
                } else if (auto* r = as<TElement>(value.object)) {
                    body_.writeInteger(i);
                    writeElementRef(r, e);
                }
                break;
            }
            default:
                break;
            }
        }
        body_.writeListEnd();
    }

    void writeElementRef(TElement* r, TElement* current)
    {
        if (const auto it = written_.find(r); it != written_.end()) {
            body_.writeInteger(it->second);
            return;
        }
        // An element marked for inline writing (an area's holes) is stamped too; it is not a forward reference.
        if (r->ID != -2 && r->IsStamped()) {
            // An element of the tree written later: a 4-byte placeholder, patched with its number at the end.
            forward_.emplace_back(body_.bytes().size() + 1, r);
            body_.writeRaw(std::string_view("\x04\xFF\xFF\xFF\xFF", 5));
            return;
        }
        // Outside the tree (or carrying a number of an earlier write): written inline, once per run.
        body_.writeInteger(-2);
        body_.writeListBegin();
        const int32_t savedId = r->ID;
        if (savedId == -2)
            r->Stamp();
        else
            r->Mark();
        // The inline element is walked like the tree, so its items are written inside this list
        // before it.
        if (walker_.GoInside(r)) walker_.Recurse(r);
        walker_.Visit(r);
        body_.writeListEnd();
        r->ID = savedId;
        // The inline records rebound instance_; writeProperties goes on reading the current
        // element through it.
        instance_.SetObject(current);
    }

    void writeChildren(TElement* e)
    {
        auto* entity = as<TEntity>(e);
        const auto* items = entity ? entity->Items() : nullptr;
        // The flag is 0 without items and 1 with a child list, matching the low byte the reader
        // checks.
        if (!items || items->empty()) {
            body_.writeInteger(0);
            return;
        }
        body_.writeInteger(1);
        body_.writeListBegin();
        for (TElement* child : *items) {
            if (!child) continue;
            if (const auto it = written_.find(child); it != written_.end()) {
                body_.writeInteger(it->second);
            } else {
                // A child not written yet is reported and written with its current ID, which the
                // reader skips unless it is below the owner's number.
                events_.textMessage(child->GetName() + ": " + std::to_string(child->ID) + "\r");
                body_.writeInteger(child->ID);
            }
        }
        body_.writeListEnd();
    }

    Events& events_;
    const std::string& fileName_;
    TRecursor& walker_;
    filer::Writer body_;
    TNebixClasses classTable_;
    TNebixInstance instance_;
    std::unordered_map<const ClassInfo*, int32_t> classIndex_;
    std::unordered_map<TElement*, int32_t> written_;
    std::unordered_set<TElement*> onPath_;
    std::vector<std::pair<std::size_t, TElement*>> forward_;
    int32_t counter_ = 0;
};

// ---------------------------------------------------------------------------------------------------------------
// Older format


// One write of the older format: each element marked by the caller, once, after its own elements.
class OldWriter {
public:
    OldWriter(Events& events, TRecursor& walker) : events_(events), walker_(walker) {}

    std::string write()
    {
        WorkScope scope(events_);
        out_.writeRaw(kOldMagic);
        out_.writeListBegin();
        walker_.TRecursor::Execute();  // the walk itself, not the tool's Execute
        out_.writeListEnd();
        return out_.take();
    }

    bool goInside(TElement* e) const { return as<TEntity>(e) && !done_.contains(e) && !onPath_.contains(e); }
    void enter(TElement* e) { onPath_.insert(e); }
    void leave(TElement* e) { onPath_.erase(e); }

    void visit(TElement* e)
    {
        // Only what the caller's mark reached, each element once.
        if (!e->IsStamped() || onPath_.contains(e) || !done_.insert(e).second) return;
        // Each element's ID becomes its position in the older file.
        e->ID = counter_++;
        e->WriteData(out_);
    }

private:
    Events& events_;
    TRecursor& walker_;
    filer::Writer out_;
    std::unordered_set<TElement*> done_;
    std::unordered_set<TElement*> onPath_;
    int32_t counter_ = 0;
};

// The tool is configured as a caller would configure it, with the caller's events instead of its
// own.
std::string writeModel(Events& events, TElement* input, const std::string& fileName)
{
    TSave saver;
    saver.FileName = fileName;
    saver.SetInput(input);
    saver.SetEvents(&events);
    return saver.SaveToBytes();
}

std::string writeOldFormat(Events& events, TElement* input)
{
    TSaver saver;
    saver.SetInput(input);
    saver.SetEvents(&events);
    return saver.SaveToBytes();
}

} // namespace lhp::modelfile

// ---------------------------------------------------------------------------------------------------------------
// The tools

namespace lhp {

using namespace lhp::literals;

namespace {

// Replaces the file named `name` (resolved like every file name) with `bytes`.
void replaceNamedFile(const std::string& name, const std::string& bytes)
{
    // A name that cannot be resolved for creating fails before any bytes are written.
    const auto path = paths::resolveForCreate(name);
    if (!path) throw EFCreateError(std::string("Nelze vytvořit soubor "_cz) + name);
    modelfile::replaceFile(*path, bytes, name);
}

} // namespace

TNebixSaver::TNebixSaver() = default;
TNebixSaver::~TNebixSaver() = default;

std::string TNebixSaver::GetArgName(int) { return "FileName"; }

std::string TNebixSaver::SaveToBytes()
{
    TElement* input = GetInput();
    if (!input) throw EFrameworkError("TNebixSaver: Input is none");
    modelfile::ToolEvents toolEvents(*this);
    // The writer lives only for this call; Reset clears writer_ on every way out, so hook calls
    // outside a write do nothing.
    modelfile::ModelWriter writer(events_ ? *events_ : toolEvents, FileName, *this);
    writer_ = &writer;
    struct Reset {
        modelfile::ModelWriter*& w;
        ~Reset() { w = nullptr; }
    } reset{writer_};
    return writer.write(input);
}

namespace {

// Both writers must see every element they enter left again, also when the walk below it raises.
template <class Writer, class Body>
void withinElement(Writer& writer, TElement* element, Body&& body)
{
    writer.enter(element);
    try {
        body();
    } catch (...) {
        writer.leave(element);
        throw;
    }
    writer.leave(element);
}

} // namespace

void TNebixSaver::Execute()
{
    // Without input nothing is written and no file is touched.
    if (!GetInput()) return;
    replaceNamedFile(FileName, SaveToBytes());
}

bool TNebixSaver::GoInside(TElement* element) { return writer_ && writer_->goInside(element); }
// Only the visit after an element's items is asked for; the reader links as children only records
// numbered before their owner.
bool TNebixSaver::VisitBefore(TElement*) { return false; }
bool TNebixSaver::VisitAfter(TElement*) { return true; }

void TNebixSaver::Visit(TElement* element)
{
    if (writer_) writer_->visit(element);
}

void TNebixSaver::Recurse(TElement* element)
{
    // Outside a write the plain walk runs, without path tracking.
    if (!writer_) return TRecursor::Recurse(element);
    withinElement(*writer_, element, [&] { TRecursor::Recurse(element); });
}

TSave* TSave::CreateForFile(const std::string& fileName)
{
    auto* saver = new TSave();
    saver->FileName = fileName;
    return saver;
}

// The older tools keep their file name in Name, so this is the default file.
TSaver::TSaver() { SetName(std::string(modelfile::kDefaultOldFileName)); }
TSaver::~TSaver() = default;

std::string TSaver::SaveToBytes()
{
    modelfile::ToolEvents toolEvents(*this);
    modelfile::OldWriter writer(events_ ? *events_ : toolEvents, *this);
    // Same lifetime rule as the current format: writer_ is reset when this call ends.
    writer_ = &writer;
    struct Reset {
        modelfile::OldWriter*& w;
        ~Reset() { w = nullptr; }
    } reset{writer_};
    return writer.write();
}

void TSaver::Execute()
{
    std::string bytes = SaveToBytes();
    // An unstored Name is passed on as an empty name.
    replaceNamedFile(IsNameStored() ? GetName() : std::string(), bytes);  // the file name is the stored Name
}

bool TSaver::GoInside(TElement* element) { return writer_ && writer_->goInside(element); }
bool TSaver::VisitAfter(TElement*) { return true; }

void TSaver::Visit(TElement* element)
{
    if (writer_) writer_->visit(element);
}

void TSaver::Recurse(TElement* element)
{
    if (!writer_) return TRecursor::Recurse(element);
    withinElement(*writer_, element, [&] { TRecursor::Recurse(element); });
}

// Only FileName is a property; the older tools use Name instead.
NBX_PROPERTIES(TNebixSaver, p) { p.field("FileName", &TNebixSaver::FileName); }
NBX_PROPERTIES(TStreamSaver, p) {}
NBX_PROPERTIES(TSave, p) {}
NBX_PROPERTIES(TSaver, p) {}

} // namespace lhp
