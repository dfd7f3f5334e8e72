#include "ModelReaderFuzz.h"

#include <string_view>

#include "framework/E_Class.h"
#include "framework/ModelFileTools.h"
#include "platform/pump.h"
#include "testsupport/recorder_notifier.h"

namespace lhp::fuzzing {

namespace {

// Drops every message at once: nothing of one input survives into the next.
class NullPump : public MessagePump {
public:
    void post(WindowMessage) override {}
    void processPending(PendingFlags) override {}
};

} // namespace

void modelReaderOneInput(const uint8_t* data, std::size_t size)
{
    static const bool registered = [] {
        registerFrameworkClasses();
        return true;
    }();
    (void)registered;

    NullPump pump;
    ScopedMessagePump pumpScope(pump);
    test::RecorderNotifier notes;
    ScopedNotifier notifierScope(notes);

    TLoad loader;
    loader.FileName = "fuzz.nbx";
    try {
        loader.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const EBadStream&) {
    } catch (const EReadError&) {
    }
    destroy(loader.GetOutput());
    modelfile::clearKeepAlive();
}

} // namespace lhp::fuzzing
