#include "ModelReaderFuzz.h"

#include <string_view>

#include "framework/E_Class.h"
#include "framework/ModelFile.h"

namespace lhp::fuzzing {

namespace {

class QuietEvents : public modelfile::Events {
public:
    void textMessage(const std::string&) override {}
    void startProgress(const std::string&, int32_t, int32_t) override {}
    void reportProgress(int32_t) override {}
    void reportProgressText(const std::string&) override {}
    void endProgress() override {}
    void processPending() override {}
    void beginBusy() override {}
    void endBusy() override {}
    void errorBox(const std::string&) override {}
};

} // namespace

void modelReaderOneInput(const uint8_t* data, std::size_t size)
{
    static const bool registered = [] {
        registerFrameworkClasses();
        return true;
    }();
    (void)registered;

    QuietEvents events;
    TElement* root = nullptr;
    try {
        root = modelfile::readModel(events, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.nbx");
    } catch (const EBadStream&) {
    } catch (const EReadError&) {
    }
    destroy(root);
    modelfile::clearKeepAlive();
}

} // namespace lhp::fuzzing
