#pragma once
// The model-file tools: TSave writes its Input to FileName in the current format, TLoad reads FileName into
// Output (both formats); TSaver and TLoader are the older pair, which take the file name from their own Name.
// Files are built and read whole in memory (see ModelFile.h); file names go through the path resolver.
#include <memory>
#include <string>
#include <string_view>

#include "framework/ModelFile.h"
#include "framework/Tools.h"

namespace lhp {

namespace modelfile {
class ModelWriter;
class OldWriter;
} // namespace modelfile

// Writer of the current format, as a recursor: it writes each element after its own elements.
class TNebixSaver : public TRecursor {
    NBX_CLASS(TNebixSaver, TRecursor, "U_NbxSave")
public:
    TNebixSaver();
    ~TNebixSaver() override;

    Text FileName;

    // Writes Input to FileName; nothing at all without Input. The previous file is replaced only when the whole
    // file was written.
    void Execute() override;
    std::string GetArgName(int index) override;

    // The whole file for Input (not none), without touching any file.
    std::string SaveToBytes();
    // Reports go to `events` instead of framework messages, the notifier and the pump (none: back to those).
    void SetEvents(modelfile::Events* events) { events_ = events; }

    bool GoInside(TElement* element) override;
    bool VisitBefore(TElement* element) override;
    bool VisitAfter(TElement* element) override;
    void Visit(TElement* element) override;
    void Recurse(TElement* element) override;

private:
    modelfile::Events* events_ = nullptr;
    modelfile::ModelWriter* writer_ = nullptr;  // while SaveToBytes runs
};

class TStreamSaver : public TNebixSaver {
    NBX_CLASS(TStreamSaver, TNebixSaver, "U_NbxSave")
};

class TSave : public TStreamSaver {
    NBX_CLASS(TSave, TStreamSaver, "U_NbxSave")
public:
    static TSave* CreateForFile(const std::string& fileName);
};

// Writer of the older format; the file name is the element's Name. The caller marks the tree first (MarkAll).
class TSaver : public TRecursor {
    NBX_CLASS(TSaver, TRecursor, "U_NbxSave")
public:
    TSaver();
    ~TSaver() override;

    void Execute() override;
    std::string SaveToBytes();
    void SetEvents(modelfile::Events* events) { events_ = events; }

    bool GoInside(TElement* element) override;
    bool VisitAfter(TElement* element) override;
    void Visit(TElement* element) override;
    void Recurse(TElement* element) override;

private:
    modelfile::Events* events_ = nullptr;
    modelfile::OldWriter* writer_ = nullptr;
};

// Reader of both formats; Output is the root read, owned by the caller.
class TNebixLoader : public TTool {
    NBX_CLASS(TNebixLoader, TTool, "U_NbxLoad")
public:
    Text FileName;

    void Execute() override;
    std::string GetArgName(int index) override;

    // Reads `bytes` as the content of FileName and sets Output.
    void LoadFromBytes(std::string_view bytes);
    void SetEvents(modelfile::Events* events) { events_ = events; }

    // The elements read so far, while reading runs (published as _Container); none otherwise.
    TQuickEntity* Container() const { return container_.get(); }

private:
    modelfile::Events* events_ = nullptr;
    WeakRef<TQuickEntity> container_;
};

class TStreamLoader : public TNebixLoader {
    NBX_CLASS(TStreamLoader, TNebixLoader, "U_NbxLoad")
};

class TLoad : public TStreamLoader {
    NBX_CLASS(TLoad, TStreamLoader, "U_NbxLoad")
public:
    static TLoad* CreateForFile(const std::string& fileName);
};

// Reader of the older format; the file name is the element's Name.
class TLoader : public TTool {
    NBX_CLASS(TLoader, TTool, "U_NbxLoad")
public:
    TLoader();

    void Execute() override;
    void LoadFromBytes(std::string_view bytes);
    void SetEvents(modelfile::Events* events) { events_ = events; }

private:
    modelfile::Events* events_ = nullptr;
};

// Registers TSaver, TSave, TLoader and TLoad.
void registerModelFileClasses(TNebixClasses& registry);

} // namespace lhp
