/*
 * Implements the test probes. Each one records what reaches it (message codes with receiver and
 * sender handles, or tool inputs) in public vectors that a test inspects afterwards, and can be
 * told to take a message, throw, or pass its input on.
 */
#include "value_fixtures.h"

#include "framework/reflect_builder.h"

namespace lhp::test {

void TMessageProbe::ReceiveMessage(TNebixMessage& m, bool& handled)
{
    seen.push_back({m.Message, m.Receiver.handle(), m.Sender.handle()});
    // The throw comes before handled is set, so a throwing probe never marks the message taken.
    if (throwIt) throw EFrameworkError("refused");
    if (takeIt) handled = true;
}

std::vector<int32_t> TProbeMainTool::codes() const
{
    std::vector<int32_t> out;
    for (const auto& s : seen) out.push_back(s.code);
    return out;
}

void TProbeMainTool::ReceiveMessage(TNebixMessage& m, bool& handled)
{
    TTechnology::ReceiveMessage(m, handled);
    seen.push_back({m.Message, m.Receiver.handle(), m.Sender.handle()});
    if (auto* t = as<TNebixTextMessage>(&m)) texts.push_back(t->Text);
}

void TProbeTool::Execute()
{
    TTool::Execute();
    TElement* in = GetInput();
    inputs.push_back(in ? in->Handle() : 0);
    SetOutput(passInput ? in : give.get());
}

NBX_PROPERTIES(TMessageProbe, p) {}
NBX_PROPERTIES(TProbeMainTool, p) {}
NBX_PROPERTIES(TProbeTool, p) {}
NBX_PROPERTIES(TProbeRecursor, p) {}

} // namespace lhp::test
