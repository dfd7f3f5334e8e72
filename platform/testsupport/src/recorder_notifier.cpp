#include "testsupport/recorder_notifier.h"

#include "platform/text.h"

#include <gtest/gtest.h>

namespace lhp::test {

RecorderNotifier::RecorderNotifier(bool install)
{
    if (install) {
        previous_ = &notifier();
        setNotifier(this);
        installed_ = true;
    }
}

RecorderNotifier::~RecorderNotifier()
{
    if (installed_ && &notifier() == this) {
        setNotifier(previous_);
    }
}

std::vector<std::string> RecorderNotifier::messages() const
{
    std::vector<std::string> out;
    for (const Call& c : calls_) {
        if (c.type == CallType::Message) {
            out.push_back(c.text);
        }
    }
    return out;
}

void RecorderNotifier::showMessage(MessageKind kind, std::string_view text)
{
    calls_.push_back(Call{CallType::Message, kind, std::string(text), Buttons::Ok, Answer::Ok, {}, {}, {}, {}});
}

Answer RecorderNotifier::ask(std::string_view text, Buttons buttons)
{
    if (answers_.empty()) {
        const std::string utf8 = text::cp1250ToUtf8(text);
        // Fails the test even when the code under test swallows the exception.
        ADD_FAILURE() << "unscripted question: " << utf8;
        throw UnscriptedQuestion("unscripted question: " + utf8);
    }
    const Answer answer = answers_.front();
    answers_.pop_front();
    // Only the repeated question has a button for All.
    if (answer == Answer::All && buttons != Buttons::YesNoCancelAll)
        ADD_FAILURE() << "answer All to a question without that button: " << text::cp1250ToUtf8(text);
    calls_.push_back(Call{CallType::Question, MessageKind::Information, std::string(text), buttons, answer, {}, {}, {}, {}});
    return answer;
}

std::vector<QuestionForm> RecorderNotifier::forms() const
{
    std::vector<QuestionForm> out;
    for (const Call& c : calls_) {
        if (c.type == CallType::Form) {
            out.push_back(c.form);
        }
    }
    return out;
}

namespace {
class RecordedProgress final : public ProgressDialog {
public:
    RecordedProgress(std::shared_ptr<RecorderNotifier::Progress> record, bool closeRequested)
        : record_(std::move(record)), closeRequested_(closeRequested)
    {
    }
    ~RecordedProgress() override { record_->closed = true; }
    void setMaxValue(int maxValue) override { record_->maxValue = maxValue; }
    void setProgress(int value) override { record_->values.push_back(value); }
    bool closeRequested() const override { return closeRequested_; }

private:
    std::shared_ptr<RecorderNotifier::Progress> record_;
    bool closeRequested_;
};
} // namespace

std::unique_ptr<ProgressDialog> RecorderNotifier::openProgress(std::string_view caption, int maxValue,
                                                               std::optional<WindowPosition> position)
{
    auto record = std::make_shared<Progress>();
    record->caption = std::string(caption);
    record->maxValue = maxValue;
    record->position = position;
    progresses_.push_back(record);
    return std::make_unique<RecordedProgress>(std::move(record), progressCloseRequested_);
}

std::vector<RecorderNotifier::Progress> RecorderNotifier::progresses() const
{
    std::vector<Progress> out;
    for (const auto& p : progresses_) {
        out.push_back(*p);
    }
    return out;
}

InputAnswer RecorderNotifier::input(const InputRequest& request)
{
    if (inputAnswers_.empty()) {
        const std::string utf8 = text::cp1250ToUtf8(request.Caption + " " + request.Label1);
        ADD_FAILURE() << "unscripted input form: " << utf8;
        throw UnscriptedQuestion("unscripted input form: " + utf8);
    }
    InputAnswer answer = inputAnswers_.front();
    inputAnswers_.pop_front();
    Call call{CallType::Input, MessageKind::Information, {}, Buttons::OkCancel,
              answer.Aplikovano ? Answer::Ok : Answer::Cancel, {}, {}, {}, {}};
    call.input = request;
    call.inputAnswer = answer;
    calls_.push_back(std::move(call));
    return answer;
}

QuestionAnswer RecorderNotifier::askForm(const QuestionForm& form)
{
    if (formAnswers_.empty()) {
        const std::string utf8 = text::cp1250ToUtf8(form.Label1 + " " + form.Label2 + " " + form.Label3);
        ADD_FAILURE() << "unscripted question form: " << utf8;
        throw UnscriptedQuestion("unscripted question form: " + utf8);
    }
    const QuestionAnswer answer = formAnswers_.front();
    formAnswers_.pop_front();
    Call call{CallType::Form, MessageKind::Information, {}, Buttons::YesNo, answer.Odpoved ? Answer::Yes : Answer::No, {}, {}, {}, {}};
    call.form = form;
    call.formAnswer = answer;
    calls_.push_back(std::move(call));
    return answer;
}

void RecorderNotifier::beep()
{
    calls_.push_back(Call{CallType::Beep, MessageKind::Information, {}, Buttons::Ok, Answer::Ok, {}, {}, {}, {}});
}

void RecorderNotifier::beginBusy()
{
    ++busyDepth_;
    calls_.push_back(Call{CallType::BeginBusy, MessageKind::Information, {}, Buttons::Ok, Answer::Ok, {}, {}, {}, {}});
}

void RecorderNotifier::endBusy()
{
    --busyDepth_;
    calls_.push_back(Call{CallType::EndBusy, MessageKind::Information, {}, Buttons::Ok, Answer::Ok, {}, {}, {}, {}});
}

} // namespace lhp::test
