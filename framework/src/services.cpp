#include "framework/services.h"

#include <cstdio>

namespace lhp::fw {
namespace {
class DefaultServices final : public Services {
public:
    void showMessage(std::string_view text) override
    {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
    void beep() override {}
    void processPending() override {}
};

DefaultServices defaultServices;
Services* current = &defaultServices;
} // namespace

Services& services() { return *current; }

Services* setServices(Services* services)
{
    Services* previous = current == &defaultServices ? nullptr : current;
    current = services ? services : &defaultServices;
    return previous;
}
} // namespace lhp::fw
