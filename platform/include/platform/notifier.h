#pragma once
// Every message box, question, beep and hourglass goes through one injectable notifier: the Qt one in the program,
// a scripted recorder in tests. Model code never calls widgets, and no test can hang on a dialog.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lhp {

enum class MessageKind { Information, Warning, Error };
// YesNoCancelAll is the question repeated over many occurrences (a replace confirmation): All answers this one
// and every further one.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesNoCancelAll };
enum class Answer { Ok, Cancel, Yes, No, All };

// The question form: a caption, up to three lines, "Ano" and "Ne", and on request "Ano všem" and "Ne všem" for
// questions that repeat over many elements. Texts are CP1250; empty lines are not shown.
struct QuestionForm {
    std::string Caption;
    std::string Label1;
    std::string Label2;
    std::string Label3;
    bool ShowAnoVsem = false;
    bool ShowNeVsem = false;
    bool FocusAno = false;  // otherwise "Ne" has the focus
    std::optional<int> Left;
    std::optional<int> Width;
    std::string CaptionNe;  // the "Ne" button's caption; empty for "Ne"
};
// Odpoved after "Ano" or "Ano všem"; ProVsechny after either "všem" button. Closing the form answers neither.
struct QuestionAnswer {
    bool Odpoved = false;
    bool ProVsechny = false;
};

// The input form: two lines above Edit1, two above Edit2, a check box, "Aplikuj" and "Storno". A hidden edit or
// check box is not shown; texts are CP1250.
struct InputRequest {
    std::string Caption;
    std::string Label1;
    std::string Label2;
    std::string Label3;
    std::string Label4;
    std::string Edit1;
    std::string Edit2;
    bool ShowEdit1 = true;
    bool ShowEdit2 = true;
    bool ShowCheckBox = false;
    std::string CheckBoxCaption;
    bool Checked = false;
    bool FocusEdit1 = false;  // otherwise "Storno" has the focus
};
// Aplikovano only after "Aplikuj"; the edits and the check box as they were left.
struct InputAnswer {
    bool Aplikovano = false;
    std::string Edit1;
    std::string Edit2;
    bool Checked = false;
};

// Where a window's top left corner goes on the screen, in pixels.
struct WindowPosition {
    int left = 0;
    int top = 0;
    bool operator==(const WindowPosition&) const = default;
};

// A progress window of a long load: a caption, a bar up to its maximum and a way for the user to ask it closed.
// Closed when destroyed.
class ProgressDialog {
public:
    virtual ~ProgressDialog() = default;
    virtual void setMaxValue(int maxValue) = 0;
    virtual void setProgress(int value) = 0;
    // Whether the user asked the window closed.
    virtual bool closeRequested() const = 0;
};

class Notifier {
public:
    virtual ~Notifier() = default;
    // Texts are CP1250.
    virtual void showMessage(MessageKind kind, std::string_view text) = 0;
    virtual Answer ask(std::string_view text, Buttons buttons) = 0;
    // The yes/no question of the text windows ("Ano"/"Ne"); closed without an answer it is no. By default a
    // question with the buttons Yes and No.
    virtual bool askYesNo(std::string_view text) { return ask(text, Buttons::YesNo) == Answer::Yes; }
    // By default the caption and the non-empty lines as one yes/no question (so the fallback raises too).
    virtual QuestionAnswer askForm(const QuestionForm& form);
    // The input form. No text fallback exists: by default it raises std::logic_error, as an unanswerable question.
    virtual InputAnswer input(const InputRequest& request);
    // The progress window; by default a silent one that nobody can close (CP1250 caption). Without a position the
    // window goes where the window system puts it.
    virtual std::unique_ptr<ProgressDialog> openProgress(std::string_view caption, int maxValue,
                                                         std::optional<WindowPosition> position = std::nullopt);
    virtual void beep() = 0;
    // The hourglass; calls nest (use BusyCursor).
    virtual void beginBusy() = 0;
    virtual void endBusy() = 0;
};

// The installed notifier. Without one installed: messages go to standard error, a beep does nothing and a
// question raises std::logic_error (nothing may wait for an answer nobody can give).
Notifier& notifier();
// Installs `n` (nullptr: back to the fallback). The caller keeps ownership.
void setNotifier(Notifier* n);

// Installs a notifier for a scope and restores the previous one.
class ScopedNotifier {
public:
    explicit ScopedNotifier(Notifier& n);
    ~ScopedNotifier();
    ScopedNotifier(const ScopedNotifier&) = delete;
    ScopedNotifier& operator=(const ScopedNotifier&) = delete;

private:
    Notifier* previous_;
};

// Shows the hourglass for a scope.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Notifier& notifier_;
};

} // namespace lhp
