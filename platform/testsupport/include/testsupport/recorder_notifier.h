#pragma once
// The notifier of tests: records every call with its CP1250 text in order and answers questions from a scripted
// queue. A question without a scripted answer fails the test and throws UnscriptedQuestion.
#include "platform/notifier.h"

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lhp::test {

class UnscriptedQuestion : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class RecorderNotifier : public Notifier {
public:
    enum class CallType { Message, Question, Beep, BeginBusy, EndBusy, Form, Input };
    struct Call {
        CallType type;
        MessageKind kind = MessageKind::Information; // Message
        std::string text;                           // Message, Question (CP1250)
        Buttons buttons = Buttons::Ok;              // Question
        Answer answer = Answer::Ok;                 // Question
        QuestionForm form;                          // Form
        QuestionAnswer formAnswer;                  // Form
        InputRequest input;                         // Input
        InputAnswer inputAnswer;                    // Input
    };

    // Installs itself for its lifetime (restoring the previous notifier) unless told not to.
    explicit RecorderNotifier(bool install = true);
    ~RecorderNotifier() override;

    void scriptAnswer(Answer answer) { answers_.push_back(answer); }
    size_t unusedAnswers() const { return answers_.size(); }
    // Answers of the question form, in order; an unscripted form fails the test.
    void scriptFormAnswer(QuestionAnswer answer) { formAnswers_.push_back(answer); }
    size_t unusedFormAnswers() const { return formAnswers_.size(); }
    // Answers of the input form, in order; an unscripted input form fails the test.
    void scriptInputAnswer(InputAnswer answer) { inputAnswers_.push_back(std::move(answer)); }
    size_t unusedInputAnswers() const { return inputAnswers_.size(); }
    // The forms shown, in order.
    std::vector<QuestionForm> forms() const;

    // A progress window opened: its caption, maximum (the last set), every value set and whether it was closed.
    struct Progress {
        std::string caption;
        int maxValue = 0;
        std::vector<int> values;
        bool closed = false;
        std::optional<WindowPosition> position;
    };
    // The progress windows opened, in order (they stay readable after the recorder's windows closed).
    std::vector<Progress> progresses() const;
    // Makes every progress window opened from now on report that the user asked it closed.
    void requestProgressClose(bool request) { progressCloseRequested_ = request; }

    const std::vector<Call>& calls() const { return calls_; }
    // Texts of the message boxes shown, in order.
    std::vector<std::string> messages() const;
    int busyDepth() const { return busyDepth_; }
    void clear() { calls_.clear(); }

    void showMessage(MessageKind kind, std::string_view text) override;
    Answer ask(std::string_view text, Buttons buttons) override;
    QuestionAnswer askForm(const QuestionForm& form) override;
    InputAnswer input(const InputRequest& request) override;
    std::unique_ptr<ProgressDialog> openProgress(std::string_view caption, int maxValue,
                                                 std::optional<WindowPosition> position = std::nullopt) override;
    void beep() override;
    void beginBusy() override;
    void endBusy() override;

private:
    std::vector<Call> calls_;
    std::deque<Answer> answers_;
    std::deque<QuestionAnswer> formAnswers_;
    std::deque<InputAnswer> inputAnswers_;
    std::vector<std::shared_ptr<Progress>> progresses_;
    bool progressCloseRequested_ = false;
    int busyDepth_ = 0;
    bool installed_ = false;
    Notifier* previous_ = nullptr;
};

} // namespace lhp::test
