/*
 * Reads model files back into element trees, in the current format and in an older one, and keeps
 * a process-wide list for elements a successful read leaves unowned. readModel checks the four
 * leading bytes and either hands off to readOldFormat or runs a ModelReader. The ModelReader walks
 * the stream list by list: class definitions map file properties onto registered classes, and
 * records create elements, set their properties through one shared TNebixInstance and link earlier
 * records as children. ReadElements holds the elements in reading order, checks afterwards that
 * they form trees, frees them all on failure and moves the unlisted ones to keepAlive() on
 * success.
 */
#include "framework/ModelFile.h"
#include "ModelFileScope.h"

#include <unordered_map>
#include <unordered_set>

#include "framework/E_Class.h"
#include "framework/ModelFileIO.h"
#include "framework/ModelFileTools.h"
#include "framework/U_string.h"
#include "framework/reflect_builder.h"
#include "framework/filer.h"
#include "platform/cz.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/pump.h"

namespace lhp::modelfile {

using namespace lhp::literals;

namespace {

// Progress is reported only when reading crosses a multiple of this many bytes, not after every
// record.
constexpr std::size_t kProgressBytes = 102400;

// These two kinds are accepted for each other without conversion in defineProperty.
bool isStringKind(int32_t kind) { return kind == 5 || kind == 10; }
bool isElementClass(const ClassInfo* cls) { return cls && cls->inheritsFrom(&TElement::staticClassInfo()); }
std::string inQuotes(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Kinds 0 to 17 are shown by their name; any other number is shown as digits, e.g. 42 gives "42".
std::string kindName(int32_t kind)
{
    if (kind >= 0 && kind <= 17) return std::string(typeKindName(static_cast<TTypeKind>(kind)));
    return std::to_string(kind);
}

// Framework errors carry their text in message(); every other exception falls back to what().
std::string errorText(const std::exception& e)
{
    if (const auto* f = dynamic_cast<const EFrameworkError*>(&e)) return f->message();
    return e.what();
}


// The elements read so far, in reading order (the container of the format), tracked by handle so that freeing
// them after an error never touches one that is gone already.
class ReadElements {
public:
    ReadElements() = default;
    ReadElements(const ReadElements&) = delete;
    ReadElements& operator=(const ReadElements&) = delete;
    ~ReadElements() { container_.ClearList(); }

    TQuickEntity& container() { return container_; }
    int32_t count() { return container_.Count(); }
    TElement* at(int32_t i) { return container_.GetElement(i); }
    // The order of adding is the record numbering: readRecord adds first and then demands that the
    // file's number equal count() - 1.
    void add(TElement* e) { container_.NextElement(e); }

    // Checks that the elements read form trees: no element owns itself through its entities and no tree is deeper
    // than the limit. IDs serve as scratch space and are restored.
    bool wellFormed()
    {
        const int32_t n = count();
        std::vector<int32_t> savedIds(static_cast<std::size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            savedIds[static_cast<std::size_t>(i)] = at(i)->ID;
            at(i)->ID = i;
        }
        // height 0: not yet seen; -1: on the current path; > 0: the height of the finished subtree.
        std::vector<int32_t> height(static_cast<std::size_t>(n), 0);
        std::unordered_map<TElement*, int32_t> otherHeight;  // elements not read (made by setters)
        // An element counts as read only when its ID indexes back to itself; any other element
        // reached through Items() keeps its state in otherHeight.
        auto slot = [&](TElement* e) -> int32_t& {
            if (e->ID >= 0 && e->ID < n && at(e->ID) == e) return height[static_cast<std::size_t>(e->ID)];
            return otherHeight[e];
        };
        bool ok = true;
        // One entry of the explicit walk stack: the element, the index of its next item to look
        // at, and the greatest height among its finished items.
        struct Frame {
            TElement* element;
            std::size_t next;
            int32_t best;
        };
        std::vector<Frame> stack;
        // An explicit stack instead of recursion, so a deep chain cannot exhaust the call stack;
        // every element not yet finished by an earlier root starts a walk of its own.
        for (int32_t root = 0; root < n && ok; ++root) {
            if (slot(at(root)) != 0) continue;
            slot(at(root)) = -1;
            stack.push_back({at(root), 0, 0});
            while (!stack.empty() && ok) {
                Frame& f = stack.back();
                auto* entity = as<TEntity>(f.element);
                const auto* items = entity ? entity->Items() : nullptr;
                if (items && f.next < items->size()) {
                    TElement* child = (*items)[f.next++];
                    if (!child) continue;
                    int32_t& h = slot(child);
                    // Meeting an element that is still on the current path means an ownership
                    // cycle, and the whole check fails.
                    if (h == -1) {
                        ok = false;  // an element that owns itself
                    } else if (h == 0) {
                        h = -1;
                        stack.push_back({child, 0, 0});
                    } else {
                        f.best = std::max(f.best, h);
                    }
                    continue;
                }
                // Height counts levels: if A lists B and B lists C, then C gets 1, B gets 2 and A
                // gets 3.
                const int32_t mine = f.best + 1;
                slot(f.element) = mine;
                if (mine > kMaxTreeDepth) ok = false;
                stack.pop_back();
                // The finished height is passed up to the owner, which is the frame now on top.
                if (!stack.empty()) stack.back().best = std::max(stack.back().best, mine);
            }
        }
        for (int32_t i = 0; i < n; ++i) at(i)->ID = savedIds[static_cast<std::size_t>(i)];
        return ok;
    }

    // Frees every element read: first every link between them is undone, so that no free reaches another read
    // element through an entity, then each element that nobody else lists is destroyed.
    void freeAll(TElement* extra = nullptr)
    {
        std::vector<WeakRef<TElement>> refs;
        std::unordered_set<TElement*> mine;
        for (int32_t i = 0; i < count(); ++i) {
            refs.emplace_back(at(i));
            mine.insert(at(i));
        }
        // The element that was being read when the error came is not in the container yet; it
        // joins only if it is not listed already.
        if (extra && mine.insert(extra).second) refs.emplace_back(extra);
        container_.ClearList();
        for (auto& ref : refs) {
            auto* entity = as<TEntity>(ref.get());
            if (!entity || !entity->Items()) continue;
            // Removing from the back keeps the indexes still to be visited valid; the bound is
            // checked again in case a removal shrank the list by more than one.
            for (int32_t i = entity->Count() - 1; i >= 0; --i) {
                if (i >= entity->Count()) continue;
                // Only links to elements of this read are undone; items that came from elsewhere
                // stay where they are.
                if (TElement* child = entity->GetElement(i); child && mine.contains(child)) entity->RemoveAt(i);
            }
        }
        // An element that something outside this read still lists is left alone.
        for (auto& ref : refs)
            if (TElement* e = ref.get(); e && e->ListingCount() == 0) destroy(e);
    }

    // After a successful read: every element that nobody lists, other than the root, goes to the keep-alive list.
    void keepOrphans(TElement* root)
    {
        // The elements are copied out first, because ClearList empties what count() and at() read
        // from.
        std::vector<TElement*> all;
        for (int32_t i = 0; i < count(); ++i) all.push_back(at(i));
        container_.ClearList();
        for (TElement* e : all)
            if (e != root && e->ListingCount() == 0) keepAlive().NextElement(e);
    }

private:
    TQuickEntity container_;
};

// One property of a class definition read from a file.
struct FileProperty {
    std::string name;
    int32_t fileKind = 0;
    int runningIndex = -1;  // -1: lost or not usable
    int32_t classKind = 0;
    bool convert = false;
    // A getter and a setter, and a property the writers may write at all: a setter that the format never carries
    // (one that writes a file, say) is out of reach of a crafted file.
    bool settable = false;
};

// Records name their class by its position in classes_, which is the order in which definitions
// were read.
struct FileClass {
    TNebixClass* entry = nullptr;  // owned by the class table
    std::vector<FileProperty> props;
};

// A reference to a record further on in a file marked as forward; cls is an index and not a
// pointer, because classes_ may reallocate while more definitions are read.
struct DeferredRef {
    WeakRef<TElement> element;
    std::size_t cls;  // index into the classes read
    int prop;
    int32_t number;
};

// position is where the failing record began in the stream, which goes into the message.
class RecordError : public std::exception {
public:
    RecordError(std::size_t position, std::string message) : position(position), message(std::move(message)) {}
    const char* what() const noexcept override { return message.c_str(); }
    std::size_t position;
    std::string message;
};

class ModelReader {
public:
    // fileName_ and bytes_ only refer to the caller's data, so both must outlive the reader.
    ModelReader(Events& events, std::string_view bytes, const std::string& fileName)
        : events_(events), bytes_(bytes), in_(bytes), fileName_(fileName)
    {
    }

    TElement* read()
    {
        // The progress range is the file size, capped to fit int32_t.
        WorkScope scope(events_);
        scope.startProgress(std::string("Načítání modelu ze souboru "_cz) + fileName_, 0,
                            static_cast<int32_t>(std::min<std::size_t>(bytes_.size(), INT32_MAX)));
        events_.processPending();
        TElement* root = nullptr;
        try {
            // The four magic bytes were checked by readModel already; the first two strings are
            // skipped, and the third decides whether forward references are allowed.
            char magic[4];
            in_.readRaw(magic, sizeof magic);
            in_.readString();
            in_.readString();
            forwardFile_ = in_.readString() == kForwardComment;
            // The root is the last record completed at the top level.
            root = readElementList(0);
            // Deferred references are set once every record exists, and before the tree check, so
            // that links made by those setters are checked too.
            resolveDeferred();
            if (!elements_.wellFormed())
                throw RecordError(in_.position(), std::string("prvky souboru netvoří strom"_cz));
        } catch (const RecordError& e) {
            elements_.freeAll();
            throw EBadStream(fileName_ + std::string(" ... chybný záznam na pozici "_cz) + std::to_string(e.position) +
                             ": " + e.message);
        } catch (const EReadError& e) {
            elements_.freeAll();
            throw EReadError(e.message() + " (" + fileName_ + std::string(", pozice "_cz) +
                             std::to_string(in_.position()) + ")");
        } catch (...) {
            elements_.freeAll();
            throw;
        }
        elements_.keepOrphans(root);
        return root;
    }

    TQuickEntity& container() { return elements_.container(); }

private:
    // Answers the element of the last record completed in this list (the root, at the top level).
    TElement* readElementList(int depth)
    {
        // Inline lists nest through readProperty, so this limit bounds the recursion.
        if (depth > kMaxInlineDepth) throw RecordError(in_.position(), std::string("příliš hluboké vnoření"_cz));
        in_.readListBegin();
        TElement* last = nullptr;
        while (!in_.endOfList()) {
            const std::size_t start = in_.position();
            // The value -1 introduces a class definition; any other value is the class index of a
            // record.
            const int32_t value = in_.readInteger();
            if (value == -1) {
                readClassDefinition();
            } else {
                // A RecordError already carries the innermost position and passes through; any
                // other exception is wrapped with the start of this record.
                try {
                    last = readRecord(value, depth);
                } catch (const RecordError&) {
                    throw;
                } catch (const std::exception& e) {
                    throw RecordError(start, errorText(e));
                }
            }
            reportReadProgress();
        }
        in_.readListEnd();
        return last;
    }

    void reportReadProgress()
    {
        // For example, at position 250000 the mark is 2, so 204800 is reported, and nothing more
        // until 307200 is passed.
        const std::size_t mark = in_.position() / kProgressBytes;
        if (mark <= lastProgressMark_) return;
        lastProgressMark_ = mark;
        const std::size_t position = mark * kProgressBytes;
        events_.reportProgress(static_cast<int32_t>(std::min<std::size_t>(position, INT32_MAX)));
        events_.reportProgressText(std::to_string(position) + std::string(" bytů z celkových "_cz) +
                                   std::to_string(bytes_.size()));
        events_.processPending();
    }

    void readClassDefinition()
    {
        const std::string name = in_.readString();
        in_.readInteger();  // the writer's class index: records count definitions in reading order instead
        FileClass& cls = defineClass(name);
        in_.readListBegin();
        while (!in_.endOfList()) {
            std::string propName = in_.readString();
            const int32_t kind = in_.readInteger();
            defineProperty(cls, std::move(propName), kind);
        }
        in_.readListEnd();
    }

    FileClass& defineClass(const std::string& name)
    {
        // The entry goes into classTable_ at once, so it is released with the reader even if the
        // definition fails half-way.
        auto* entry = new TNebixClass();
        classTable_.NextElement(entry);
        if (TNebixClass* known = E_Class::GlobalRegistry().FindEntry(name); known && known->ElementClass()) {
            entry->SetElementClass(known->ElementClass());
        } else {
            events_.textMessage(name + " - Unknown class !");
            entry->SetElementClass(&TOwnerEntity::staticClassInfo());
            entry->SetName(name + " ?");
        }
        // The reference returned is only valid until the next definition is pushed;
        // readClassDefinition uses it before that happens.
        classes_.push_back(FileClass{entry, {}});
        return classes_.back();
    }

    void defineProperty(FileClass& cls, std::string name, int32_t fileKind)
    {
        TNebixClass& entry = *cls.entry;
        // A property record is added even for lost properties, with the file's kind; kinds outside
        // 0 to 17 become tkUnknown.
        auto* record = new TNebixClassProperty();
        record->SetName(name);
        record->LostTypeKind = fileKind >= 0 && fileKind <= 17 ? static_cast<TTypeKind>(fileKind) : TTypeKind::tkUnknown;
        entry.NextElement(record);

        FileProperty prop;
        prop.name = name;
        prop.fileKind = fileKind;
        const int index = entry.IndexOfProp(name);
        // A lost property keeps runningIndex -1: its values are still read, so the stream stays in
        // step, but they are never set.
        if (index < 0) {
            record->LostProperty = true;
            events_.textMessage(entry.GetName() + " lost property: " + name);
            cls.props.push_back(std::move(prop));
            return;
        }
        record->SetPropInfo(entry.GetPropInfo(index));
        prop.name = record->GetName();
        const int32_t classKind = static_cast<int32_t>(entry.GetPropKind(index));
        const std::string prefix = entry.GetName() + " property " + inQuotes(prop.name);
        bool accepted = true;
        // Equal kinds, or two string kinds, are taken as they are.
        if (fileKind == classKind || (isStringKind(fileKind) && isStringKind(classKind))) {
        } else if ((isStringKind(classKind) && !isStringKind(fileKind) && fileKind != 7) ||
                   (!isStringKind(classKind) && classKind != 7 && isStringKind(fileKind))) {
            prop.convert = true;
            record->TypeMishmash = true;
            events_.textMessage(prefix + " type conv.: " + kindName(fileKind) + " to " + kindName(classKind));
        } else {
            accepted = false;
            events_.textMessage(prefix + " type error: " + std::to_string(fileKind));
        }
        if (accepted) {
            prop.runningIndex = index;
            prop.classKind = classKind;
            const PropInfo* info = entry.GetPropInfo(index);
            // A property is settable only if it has both accessors and is not declared as never
            // stored; setProperty refuses every other one.
            prop.settable = !entry.IsReadOrWriteOnly(index) && info && info->stored != StoredSpec::never;
            record->RunningIndex = index;
            // These warnings concern only stored properties.
            if (entry.IsPropStored(index)) {
                if (fileKind == 7 && !isElementClass(entry.GetPropClass(index)))
                    events_.textMessage(prefix + " is not Element!");
                if (entry.IsReadOrWriteOnly(index)) events_.textMessage(prefix + " is Read or Write Only!");
            }
        }
        cls.props.push_back(std::move(prop));
    }

    TElement* readRecord(int32_t classIndex, int depth)
    {
        if (classIndex < 0 || classIndex >= static_cast<int32_t>(classes_.size()))
            throw RecordError(in_.position(), std::string("neznámý index třídy "_cz) + std::to_string(classIndex));
        const FileClass& cls = classes_[static_cast<std::size_t>(classIndex)];

        // The class creates the object; if it is not an element it is deleted and the record
        // fails.
        TPersistent* object = cls.entry->ElementClass()->create();
        auto* element = as<TElement>(object);
        if (!element) {
            delete object;
            throw RecordError(in_.position(), std::string("třída "_cz) + cls.entry->GetName() + std::string(" nevytváří element"_cz));
        }
        // The element is added before its number is checked, so that a failure still frees it; the
        // first record must carry 0, the second 1, and so on.
        elements_.add(element);
        const int32_t number = in_.readInteger();
        if (number != elements_.count() - 1)
            throw RecordError(in_.position(), std::string("číslo záznamu "_cz) + std::to_string(number) + std::string(" mimo pořadí"_cz));

        // instance_ is the setter target for this record's properties; inline lists rebind it, and
        // readProperty binds it back.
        instance_.SetObject(element);
        in_.readListBegin();
        while (!in_.endOfList()) {
            const int32_t index = in_.readInteger();
            if (index < 0 || index >= static_cast<int32_t>(cls.props.size()))
                throw RecordError(in_.position(), std::string("neznámý index vlastnosti "_cz) + std::to_string(index));
            readProperty(cls, static_cast<int>(index), *element, depth);
        }
        in_.readListEnd();

        // Only the low byte of the flag decides whether a child list follows.
        const int32_t flag = in_.readInteger();
        if ((flag & 0xFF) != 0) {
            in_.readListBegin();
            auto* entity = as<TEntity>(element);
            while (!in_.endOfList()) {
                const int32_t child = in_.readInteger();
                // Only elements whose records came before; anything else is ignored like a failing add.
                if (!entity || child < 0 || child >= number) continue;
                try {
                    entity->NextElement(elements_.at(child));
                } catch (const std::exception&) {
                }
            }
            in_.readListEnd();
        }
        return element;
    }

    void readProperty(const FileClass& cls, int p, TElement& element, int depth)
    {
        // The value is read by the file's kind even when the property is lost or rejected, so that
        // the stream stays in step.
        const FileProperty& prop = cls.props[static_cast<std::size_t>(p)];
        PropValue value;
        bool have = true;
        switch (prop.fileKind) {
        case 1:
        case 3:
        case 6: {
            // For a converted property the number becomes its decimal text, e.g. 42 becomes "42".
            const int32_t n = in_.readInteger();
            if (prop.convert) {
                value.slot = ValueSlot::string;
                value.string = std::to_string(n);
            } else {
                value.slot = ValueSlot::ordinal;
                value.ordinal = n;
            }
            break;
        }
        case 2: {
            // A character is a string of one: of a longer one the first byte counts, an empty one is #0.
            const std::string text = in_.readString();
            const char c = text.empty() ? '\0' : text[0];
            if (prop.convert) {
                value.slot = ValueSlot::string;
                value.string = std::string(1, c);
            } else {
                value.slot = ValueSlot::ordinal;
                value.ordinal = static_cast<unsigned char>(c);
            }
            break;
        }
        case 4: {
            const double f = in_.readFloat();
            if (prop.convert) {
                value.slot = ValueSlot::string;
                value.string = num::formatFloat(f);
            } else {
                value.slot = ValueSlot::floating;
                value.floating = f;
            }
            break;
        }
        case 5:
        case 10: {
            std::string s = in_.readString();
            if (!prop.convert) {
                value.slot = ValueSlot::string;
                value.string = std::move(s);
                break;
            }
            switch (prop.classKind) {
            case 1:
            case 3:
            case 6: {
                // Text that ValIntEx does not take as a whole integer yields 0.
                const auto r = U_string::ValIntEx(s);
                value.slot = ValueSlot::ordinal;
                value.ordinal = r.whole ? r.value : 0;
                break;
            }
            case 2:
                value.slot = ValueSlot::ordinal;
                // In this direction an empty string becomes '-', unlike an empty character field,
                // which becomes #0.
                value.ordinal = static_cast<unsigned char>(s.empty() ? '-' : s[0]);
                break;
            case 4:
                value.slot = ValueSlot::floating;
                value.floating = U_string::StrToFloatAny(s);
                break;
            default:
                // Other class kinds take no converted string, so nothing is set.
                have = false;
            }
            break;
        }
        case 7: {
            const int32_t n = in_.readInteger();
            value.slot = ValueSlot::object;
            // The value -2 means the referenced element follows inline as a nested list; its last
            // record is the value.
            if (n == -2) {
                TElement* inline_ = readElementList(depth + 1);
                if (inline_) inline_->ID = -1;
                value.object = inline_;
                // The inline records rebound instance_, so it is pointed back at this record's
                // element.
                instance_.SetObject(&element);
            } else if (n >= 0 && n < elements_.count()) {
                value.object = elements_.at(n);
            } else if (n >= 0 && forwardFile_) {
                if (prop.runningIndex >= 0) deferred_.push_back({WeakRef<TElement>(&element), static_cast<std::size_t>(&cls - classes_.data()), p, n});
                have = false;
            } else if (n != -1) {
                events_.textMessage("Loader Error: " + cls.entry->GetName() + " ClassProperty " + prop.name);
            }
            break;
        }
        default:
            have = false;  // nothing is stored for other kinds
        }
        if (have) setProperty(cls, prop, instance_, value);
    }

    void setProperty(const FileClass& cls, const FileProperty& prop, TNebixInstance& instance, const PropValue& value)
    {
        // Lost, rejected and non-settable properties are skipped here, so neither read path can
        // reach their setters.
        if (prop.runningIndex < 0 || !prop.settable) return;
        try {
            // A failing setter is reported and the read goes on with the next property.
            instance.WriteProp(prop.runningIndex, value);
        } catch (const std::exception&) {
            events_.textMessage("Loader Property Set Error: " + cls.entry->GetName() + " " + prop.name);
        }
    }

    void resolveDeferred()
    {
        for (const DeferredRef& d : deferred_) {
            TElement* element = d.element.get();
            // The element may have been destroyed since it was read; then its reference is
            // dropped.
            if (!element) continue;
            const FileClass& cls = classes_[d.cls];
            const FileProperty& prop = cls.props[static_cast<std::size_t>(d.prop)];
            if (d.number >= elements_.count()) {
                events_.textMessage("Loader Error: " + cls.entry->GetName() + " ClassProperty " + prop.name);
                continue;
            }
            // A separate instance, so the shared instance_ is not rebound.
            TNebixInstance instance;
            instance.SetObject(element);
            PropValue value;
            value.slot = ValueSlot::object;
            value.object = elements_.at(d.number);
            setProperty(cls, prop, instance, value);
        }
    }

    Events& events_;
    std::string_view bytes_;
    filer::Reader in_;
    const std::string& fileName_;
    ReadElements elements_;
    TOwnerEntity classTable_;
    std::vector<FileClass> classes_;
    std::vector<DeferredRef> deferred_;
    TNebixInstance instance_;
    bool forwardFile_ = false;
    std::size_t lastProgressMark_ = 0;
};

} // namespace

namespace {
// Counts nested reads on this thread, so isReading() stays true until the outermost read ends.
thread_local int readingDepth = 0;
} // namespace

ReadingScope::ReadingScope() { ++readingDepth; }
ReadingScope::~ReadingScope() { --readingDepth; }
bool isReading() { return readingDepth > 0; }

TElement* readModel(Events& events, std::string_view bytes, const std::string& fileName,
                    WeakRef<TQuickEntity>* container)
{
    const ReadingScope reading;
    // Anything shorter than the magic cannot be either format.
    if (bytes.size() < 4) throw EReadError("Stream read error");
    const std::string_view magic = bytes.substr(0, 4);
    if (magic == kOldMagic) return readOldFormat(events, bytes);
    if (magic != kMagic) throw EBadStream(fileName + std::string(" ... neznámý typ souboru"_cz));
    ModelReader reader(events, bytes, fileName);
    // The caller sees the container while the read runs; the loader tools clear their copy as soon
    // as reading ends.
    if (container) *container = &reader.container();
    return reader.read();
}

// ---------------------------------------------------------------------------------------------------------------
// Older format

TElement* readOldFormat(Events& events, std::string_view bytes)
{
    const ReadingScope reading;
    WorkScope scope(events);
    // Checked again because this function is also called directly, without readModel.
    if (bytes.size() < 4 || bytes.substr(0, 4) != kOldMagic) throw EReadError("Invalid stream format");
    filer::Reader in(bytes.substr(4));
    in.readListBegin();
    ReadElements elements;
    std::string className;
    TElement* current = nullptr;
    try {
        while (!in.endOfList()) {
            // The name is cleared first, so that if reading it throws, the error box does not show
            // the previous class.
            className.clear();
            className = in.readString();
            const ClassInfo* cls = E_Class::FindElementClass(className);
            // An unregistered class is reported in a box, and the read gives up with nullptr
            // instead of throwing.
            if (!cls) {
                events.errorBox(std::string("Neregistrovaný element: "_cz) + className);
                elements.freeAll();
                return nullptr;
            }
            TPersistent* object = cls->create();
            current = as<TElement>(object);
            if (!current) {
                delete object;
                throw EReadError("Invalid stream format");
            }
            // ReadData gets the container of the elements read so far; the element itself is added
            // only after its data has been read.
            current->ReadData(in, elements.container());
            elements.add(current);
            // Cleared after adding, so that a later failure passes freeAll only an element that is
            // not in the container.
            current = nullptr;
        }
        in.readListEnd();
        if (!elements.wellFormed()) throw EReadError("Invalid stream format");
    } catch (const std::exception&) {
        events.errorBox(std::string("Chyba při čtení elementu: "_cz) + className);
        elements.freeAll(current);
        return nullptr;
    }
    // The last element of the file is the root; an empty list gives nullptr.
    TElement* root = elements.count() > 0 ? elements.at(elements.count() - 1) : nullptr;
    elements.keepOrphans(root);
    return root;
}

// ---------------------------------------------------------------------------------------------------------------
// Keep-alive list

namespace {
// The destructor frees whatever is still kept when static objects are torn down at exit.
struct KeepAliveHolder {
    TQuickEntity* list = nullptr;
    ~KeepAliveHolder()
    {
        if (list) {
            list->FreeAll();
            delete list;
        }
    }
};
KeepAliveHolder& keepAliveHolder()
{
    // The pump that freeing a long list processes must outlive the list: make sure it exists first, so that it is
    // torn down after the holder at exit.
    (void)messagePump();
    static KeepAliveHolder holder;
    return holder;
}
} // namespace

TQuickEntity& keepAlive()
{
    KeepAliveHolder& h = keepAliveHolder();
    // The list is created on first use and lives until the holder is destroyed.
    if (!h.list) h.list = new TQuickEntity();
    return *h.list;
}

void clearKeepAlive()
{
    KeepAliveHolder& h = keepAliveHolder();
    // Frees the kept elements but keeps the list itself for later reads.
    if (h.list) h.list->FreeAll();
}

} // namespace lhp::modelfile

// ---------------------------------------------------------------------------------------------------------------
// The tools

namespace lhp {

using namespace lhp::literals;

std::string TNebixLoader::GetArgName(int) { return "FileName"; }

void TNebixLoader::LoadFromBytes(std::string_view bytes)
{
    // The tool reports through itself unless events_ is set.
    modelfile::ToolEvents toolEvents(*this);
    // Clears container_ when loading ends, also when it throws, because the container belonged to
    // the reader that is gone by then.
    struct Reset {
        WeakRef<TQuickEntity>& c;
        ~Reset() { c = nullptr; }
    } reset{container_};
    SetOutput(modelfile::readModel(events_ ? *events_ : toolEvents, bytes, FileName, &container_));
}

void TNebixLoader::Execute()
{
    if (FileName.empty())
        throw EBadStreamName(std::string("Chybné jméno souboru : "_cz) + FileName + " !");
    // The name is resolved first; only an existing regular file is read.
    const auto path = paths::resolve(FileName);
    if (!path || !std::filesystem::is_regular_file(*path))
        throw EBadStream("Soubor " + FileName + " neexistuje!");
    LoadFromBytes(modelfile::readWholeFile(*path));
}

// The caller owns the new tool.
TLoad* TLoad::CreateForFile(const std::string& fileName)
{
    auto* loader = new TLoad();
    loader->FileName = fileName;
    return loader;
}

// The older tools keep their file name in Name, so this is the default file.
TLoader::TLoader() { SetName(std::string(modelfile::kDefaultOldFileName)); }

void TLoader::LoadFromBytes(std::string_view bytes)
{
    modelfile::ToolEvents toolEvents(*this);
    SetOutput(modelfile::readOldFormat(events_ ? *events_ : toolEvents, bytes));
}

void TLoader::Execute()
{
    // An unstored Name counts as empty and is rejected.
    const std::string name = IsNameStored() ? GetName() : std::string();  // the file name is the stored Name
    if (name.empty()) throw EBadStreamName(std::string("Chybné jméno streamu : "_cz) + name + " !");
    const auto path = paths::resolve(name);
    if (!path || !std::filesystem::is_regular_file(*path))
        throw EFOpenError(std::string("Nelze otevřít soubor "_cz) + name);
    LoadFromBytes(modelfile::readWholeFile(*path));
}

NBX_PROPERTIES(TNebixLoader, p)
{
    p.field("FileName", &TNebixLoader::FileName);
    // The container is exposed for reading only and is never written to files.
    p.readOnly("_Container", &TNebixLoader::Container).stored(false);
}
NBX_PROPERTIES(TStreamLoader, p) {}
NBX_PROPERTIES(TLoad, p) {}
NBX_PROPERTIES(TLoader, p) {}

// Registers the four tools that read and write model files.
void registerModelFileClasses(TNebixClasses& registry)
{
    registry.AddClass(&TSaver::staticClassInfo());
    registry.AddClass(&TSave::staticClassInfo());
    registry.AddClass(&TLoader::staticClassInfo());
    registry.AddClass(&TLoad::staticClassInfo());
}

} // namespace lhp
