/*
 * Holds the process-wide Notifier, through which messages, questions, progress and the busy state
 * reach the user. notifier() returns the installed one, or a fallback that prints messages to
 * stderr and throws on every question. ScopedNotifier installs one for a scope and puts back the
 * previous one, and BusyCursor brackets beginBusy and endBusy. The base Notifier versions of
 * askForm, openProgress and input either build on ask or refuse.
 */
#include "platform/notifier.h"

#include "platform/text.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace lhp {

namespace {

// Serves until the program or a test installs its own: never waits for anyone.
class FallbackNotifier : public Notifier {
public:
    void showMessage(MessageKind kind, std::string_view text) override
    {
        // The kind's integer value indexes this array, so MessageKind values must be 0, 1 or 2.
        static const char* const prefix[] = {"info", "warning", "error"};
        std::fprintf(stderr, "[%s] %s\n", prefix[static_cast<int>(kind)], text::cp1250ToUtf8(text).c_str());
    }
    Answer ask(std::string_view text, Buttons) override
    {
        // An unexpected question becomes a logic_error instead of an answer picked on the user's
        // behalf.
        throw std::logic_error("question without a notifier: " + text::cp1250ToUtf8(text));
    }
    void beep() override {}
    void beginBusy() override {}
    void endBusy() override {}
};

FallbackNotifier fallback;
Notifier* installed = nullptr;

} // namespace

QuestionAnswer Notifier::askForm(const QuestionForm& form)
{
    std::string text = form.Caption;
    // Joins the caption and the non-empty labels with newlines. A Yes answer gives true, and the
    // second field is always false.
    for (const std::string* line : {&form.Label1, &form.Label2, &form.Label3}) {
        if (line->empty()) {
            continue;
        }
        if (!text.empty()) {
            text += '\n';
        }
        text += *line;
    }
    return QuestionAnswer{ask(text, Buttons::YesNo) == Answer::Yes, false};
}

namespace {
class SilentProgress final : public ProgressDialog {
public:
    void setMaxValue(int) override {}
    void setProgress(int) override {}
    bool closeRequested() const override { return false; }
};
} // namespace

std::unique_ptr<ProgressDialog> Notifier::openProgress(std::string_view, int, std::optional<WindowPosition>)
{
    // Ignores every update and never asks to close.
    return std::make_unique<SilentProgress>();
}

InputAnswer Notifier::input(const InputRequest& request)
{
    throw std::logic_error("no input form for: " + request.Caption);
}

Notifier& notifier()
{
    return installed ? *installed : fallback;
}

void setNotifier(Notifier* n)
{
    installed = n;
}

// Nested scopes must end in reverse order, because each destructor restores the pointer that was
// installed when it was constructed.
ScopedNotifier::ScopedNotifier(Notifier& n) : previous_(installed)
{
    installed = &n;
}

ScopedNotifier::~ScopedNotifier()
{
    installed = previous_;
}

// Keeps the notifier chosen at construction, so endBusy reaches the same object even if another is
// installed meanwhile.
BusyCursor::BusyCursor() : notifier_(notifier())
{
    notifier_.beginBusy();
}

BusyCursor::~BusyCursor()
{
    notifier_.endBusy();
}

} // namespace lhp
