#pragma once
// A world with its main tool on the deque pump, a small element tree and class models in the system register,
// for the headless explorer and property editor tests. The tool windows are the in-memory ones.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/E_Class.h"
#include "framework/MainTool.h"
#include "framework/MemoryViews.h"
#include "framework/Messages.h"
#include "framework/Services.h"
#include "framework/World.h"
#include "testsupport/deque_pump.h"
#include "testsupport/recorder_notifier.h"

namespace lhp::test {

enum class SubjectKind : uint8_t { skPlain, skFancy };
NBX_ENUM(SubjectKind, "TSubjectKind", "skPlain", "skFancy")

// An element class the registry does not know, with a property of every kind the editor sorts.
class TTestSubject : public TOwnerEntity {
    NBX_CLASS(TTestSubject, TOwnerEntity, "ExplorerTests")
public:
    double Ratio = 0;
    SubjectKind Kind = SubjectKind::skPlain;
    WeakRef<TPersistent> Link;
    bool FailBroken = false;
    TElement* GetBroken() const;
    Text Label;
    MethodRef OnEvent;
};

// A persistent object that is neither an element nor a component.
class TPlainThing : public TPersistent {
    NBX_CLASS(TPlainThing, TPersistent, "ExplorerTests")
};

// A watch window that records what the explorer tells it.
struct RecordingWatch : WatchWindow {
    std::vector<std::string>* log;
    explicit RecordingWatch(std::vector<std::string>* l) : log(l) {}
    ~RecordingWatch() override { log->push_back("freed"); }
    void setActiveElement(TElement* element) override { log->push_back("active " + element->GetName()); }
    void updateWatches() override { log->push_back("update"); }
};

struct WatchFactory : WindowFactory {
    bool watches = false;
    std::vector<std::string> watchLog;
    std::unique_ptr<WatchWindow> createWatchWindow() override
    {
        if (!watches) return nullptr;
        return std::make_unique<RecordingWatch>(&watchLog);
    }
};

// A framework message as it left the queue.
struct Posted {
    int32_t code = 0;
    ObjectHandle sender = 0;
    ObjectHandle receiver = 0;
    ObjectHandle data = 0;
    std::string text;
};

struct ExplorerWorld : ::testing::Test {
    DequePump pump;
    RecorderNotifier notes;
    WatchFactory windows;
    std::unique_ptr<ScopedFrameworkServices> services;
    std::unique_ptr<TWCSWorld> world;
    TMainTool* mainTool = nullptr;

    // Root: A (a1 with two elements, a2, a3), Empty, H1, H2, H3 (each holding E), Env (an envelope in Root,
    // holding Inside). The class models: TOwnerEntity (images 2 and 3, sub-class TOwnerEntity with the property
    // models Count "Počet" and Name "Jméno"), TStringEntity (image 5, sub-class TOwnerElement, which has no model).
    std::unique_ptr<TOwnerEntity> root;
    TOwnerEntity* a = nullptr;
    TOwnerEntity* empty = nullptr;
    TOwnerElement* e = nullptr;
    TEnvelopeEntity* env = nullptr;
    TOwnerElement* inside = nullptr;

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Takes every queued framework message without dispatching it.
    std::vector<Posted> drainPosted();
};

template <class T> T* named(TEntity* owner, const std::string& name)
{
    auto* element = new T();
    element->SetName(name);
    owner->NextElement(element);
    return element;
}

} // namespace lhp::test
