#include "framework/ModelFile.h"
#include "ModelFileScope.h"

#include <unordered_map>
#include <unordered_set>

#include "framework/E_Class.h"
#include "framework/filer.h"
#include "platform/cz.h"

namespace lhp::modelfile {

using namespace lhp::literals;

namespace {

constexpr int32_t kProgressStep = 500;

bool isElementClass(const ClassInfo* cls) { return cls && cls->inheritsFrom(&TElement::staticClassInfo()); }

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }


class ModelWriter {
public:
    ModelWriter(Events& events, const std::string& fileName) : events_(events), fileName_(fileName) {}

    std::string write(TElement* input)
    {
        WorkScope scope(events_);
        const TEntity* entity = as<TEntity>(input);
        const int32_t count = entity ? as<TEntity>(input)->WholeCount() : kProgressStep;
        if (count > kProgressStep)
            scope.startProgress(std::string("Ukládání modelu do souboru "_cz) + fileName_ + " -celkem " +
                                    std::to_string(count) + std::string(" Elementů"_cz),
                                0, count);
        // Marks the tree: "belongs to the tree" is the current walk's stamp from here on.
        input->MarkAll();

        if (goInside(input)) recurse(input);
        visit(input);
        body_.writeListEnd();

        std::string bodyBytes = body_.take();
        for (const auto& [position, target] : forward_) {
            const auto it = written_.find(target);
            patch(bodyBytes, position, it != written_.end() ? it->second : -1);
        }

        filer::Writer head;
        head.writeRaw(kMagic);
        head.writeString(kFormatLabel);
        head.writeString(kVersionLabel);
        head.writeString(forward_.empty() ? kNoComment : kForwardComment);
        head.writeListBegin();
        std::string file = head.take();
        file += bodyBytes;
        return file;
    }

private:
    static void patch(std::string& bytes, std::size_t position, int32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[position + static_cast<std::size_t>(i)] =
                static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    }

    bool goInside(TElement* e) const
    {
        // An entity written already or on the current path is not entered again (this also ends cycles).
        return as<TEntity>(e) && !written_.contains(e) && !onPath_.contains(e);
    }

    void recurse(TElement* e)
    {
        auto* entity = as<TEntity>(e);
        if (!entity) return;
        onPath_.insert(e);
        const int32_t n = entity->Count();
        for (int32_t i = 0; i < n && i < entity->Count(); ++i) {
            TElement* child = entity->GetElement(i);
            if (!child) continue;
            if (goInside(child)) recurse(child);
            visit(child);
        }
        onPath_.erase(e);
    }

    void visit(TElement* e)
    {
        if (written_.contains(e) || onPath_.contains(e)) return;
        const int32_t number = counter_++;
        e->ID = number;
        written_.emplace(e, number);
        if (counter_ % kProgressStep == 0) {
            events_.reportProgress(counter_);
            events_.reportProgressText(std::string("Uloženo "_cz) + std::to_string(counter_) +
                                       std::string(" elementů"_cz));
            events_.processPending();
        }

        instance_.SetObject(e);
        const int32_t classIndex = ensureClassInTable(e);
        body_.writeInteger(classIndex);
        body_.writeInteger(number);
        writeProperties(e);
        writeChildren(e);
    }

    int32_t ensureClassInTable(TElement* e)
    {
        const ClassInfo* cls = &e->classInfo();
        if (const auto it = classIndex_.find(cls); it != classIndex_.end()) return it->second;

        const std::string className(cls->name());
        TNebixClasses& registry = E_Class::GlobalRegistry();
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

        for (int i = 0; i < instance_.PropCount(); ++i) {
            if (!instance_.IsPropStored(i)) continue;
            const std::string prefix = className + " property " + quoted(instance_.GetPropName(i));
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
            if (!instance_.IsPropStored(i) || instance_.IsReadOrWriteOnly(i)) continue;
            PropValue value;
            switch (instance_.GetPropKind(i)) {
            case TTypeKind::tkInteger:
            case TTypeKind::tkEnumeration:
            case TTypeKind::tkSet:
                instance_.ReadProp(i, value);
                if (value.ordinal != 0) {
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
                if (value.floating != 0) {
                    body_.writeInteger(i);
                    body_.writeFloat(value.floating);
                }
                break;
            case TTypeKind::tkString:
            case TTypeKind::tkLString:
                instance_.ReadProp(i, value);
                if (!value.string.empty()) {
                    body_.writeInteger(i);
                    body_.writeString(value.string);
                }
                break;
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
        if (r->IsStamped()) {
            // An element of the tree written later: its number is patched in when it is written.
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
        if (goInside(r)) recurse(r);
        visit(r);
        body_.writeListEnd();
        r->ID = savedId;
        instance_.SetObject(current);
    }

    void writeChildren(TElement* e)
    {
        auto* entity = as<TEntity>(e);
        const auto* items = entity ? entity->Items() : nullptr;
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
                events_.textMessage(child->GetName() + ": " + std::to_string(child->ID) + "\r");
                body_.writeInteger(child->ID);
            }
        }
        body_.writeListEnd();
    }

    Events& events_;
    const std::string& fileName_;
    filer::Writer body_;
    TNebixClasses classTable_;
    TNebixInstance instance_;
    std::unordered_map<const ClassInfo*, int32_t> classIndex_;
    std::unordered_map<TElement*, int32_t> written_;
    std::unordered_set<TElement*> onPath_;
    std::vector<std::pair<std::size_t, TElement*>> forward_;
    int32_t counter_ = 0;
};

} // namespace

std::string writeModel(Events& events, TElement* input, const std::string& fileName)
{
    ModelWriter writer(events, fileName);
    return writer.write(input);
}

// ---------------------------------------------------------------------------------------------------------------
// Older format

namespace {

class OldWriter {
public:
    explicit OldWriter(Events& events) : events_(events) {}

    std::string write(TElement* input)
    {
        WorkScope scope(events_);
        out_.writeRaw(kOldMagic);
        out_.writeListBegin();
        if (input) {
            if (goInside(input)) recurse(input);
            visit(input);
        }
        out_.writeListEnd();
        return out_.take();
    }

private:
    bool goInside(TElement* e) const { return as<TEntity>(e) && !done_.contains(e) && !onPath_.contains(e); }

    void recurse(TElement* e)
    {
        auto* entity = as<TEntity>(e);
        if (!entity) return;
        onPath_.insert(e);
        const int32_t n = entity->Count();
        for (int32_t i = 0; i < n && i < entity->Count(); ++i) {
            TElement* child = entity->GetElement(i);
            if (!child) continue;
            if (goInside(child)) recurse(child);
            visit(child);
        }
        onPath_.erase(e);
    }

    void visit(TElement* e)
    {
        // Only what the caller's mark reached, each element once.
        if (!e->IsStamped() || onPath_.contains(e) || !done_.insert(e).second) return;
        e->ID = counter_++;
        e->WriteData(out_);
    }

    Events& events_;
    filer::Writer out_;
    std::unordered_set<TElement*> done_;
    std::unordered_set<TElement*> onPath_;
    int32_t counter_ = 0;
};

} // namespace

std::string writeOldFormat(Events& events, TElement* input)
{
    OldWriter writer(events);
    return writer.write(input);
}

} // namespace lhp::modelfile
