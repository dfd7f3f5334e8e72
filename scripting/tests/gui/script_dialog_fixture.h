#pragma once
// The script dialog's world: a main tool on the Qt pump whose object model holds S, N, F and B, the settings file
// in a temporary program folder, a scripted file and font chooser and the recording notifier.
#include <QApplication>
#include <QFont>
#include <QPlainTextEdit>
#include <QTest>
#include <Qsci/qsciscintilla.h>

#include <deque>
#include <optional>
#include <vector>

#include "framework/Messages.h"
#include "framework/TypeElements.h"
#include "framework/World.h"
#include "framework_testsupport/main_tool_fixture.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "scripting/CommandLine.h"
#include "scripting_gui/CommandLineDlg.h"
#include "scripting_gui/ScriptChooser.h"
#include "scripting_gui/WatchForm.h"
#include "testsupport/temp_dir.h"

namespace lhp::test {

// A Czech text of the test source (UTF-8) as the program's CP1250 text.
inline std::string cp(const char* utf8) { return text::utf8ToCp1250(utf8); }

// Answers the file and font dialogs from queues; an unscripted dialog fails the test and answers "cancelled".
class ScriptedChooser : public ScriptChooser {
public:
    std::deque<QString> files;  // empty string: the user cancels
    std::deque<std::optional<QFont>> fonts;
    std::vector<FileRequest> requests;

    QString openFileName(QWidget*, const FileRequest& request) override { return next(request); }
    QString saveFileName(QWidget*, const FileRequest& request) override { return next(request); }
    std::optional<QFont> font(QWidget*, const QFont&) override
    {
        if (fonts.empty()) {
            ADD_FAILURE() << "unscripted font dialog";
            return std::nullopt;
        }
        auto f = fonts.front();
        fonts.pop_front();
        return f;
    }

private:
    QString next(const FileRequest& request)
    {
        requests.push_back(request);
        if (files.empty()) {
            ADD_FAILURE() << "unscripted file dialog: " << request.title.toStdString();
            return {};
        }
        QString f = files.front();
        files.pop_front();
        return f;
    }
};

struct ScriptDialogFixture : QtMainToolFixture {
    TempDir dir;
    ScriptedChooser chooser;
    TStringElement* S = nullptr;
    TIntegerElement* N = nullptr;
    TFloatElement* F = nullptr;
    TBooleanElement* B = nullptr;

    static void SetUpTestSuite()
    {
        QtMainToolFixture::SetUpTestSuite();
        registerScriptingClasses();
        for (const char* family : {"Courier New", "Terminal"})
            QFont::insertSubstitution(QString::fromLatin1(family), QStringLiteral("DejaVu Sans Mono"));
    }
    void SetUp() override
    {
        paths::setProgramDir(dir.path());
        setScriptChooser(&chooser);
        windows.scriptDialogFactory = [](TElement* element) { openScriptDialog(element); };
        windows.watchWindowFactory = [] { return createWatchForm(); };
        QtMainToolFixture::SetUp();
        TObjectModel* model = world->ObjectModel();
        S = TStringElement::CreateNamed("S", "");
        N = TIntegerElement::CreateNamed("N", 0);
        F = new TFloatElement();
        F->SetName("F");
        B = new TBooleanElement();
        B->SetName("B");
        for (TElement* e : std::initializer_list<TElement*>{S, N, F, B}) model->NextElement(e);
    }
    void TearDown() override
    {
        for (TCommandLineDlg* d : dialogs()) delete d;
        QtMainToolFixture::TearDown();
        setScriptChooser(nullptr);
        paths::resetSettings();
    }

    static std::vector<TCommandLineDlg*> dialogs()
    {
        std::vector<TCommandLineDlg*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TCommandLineDlg*>(w)) out.push_back(d);
        return out;
    }
    // A dialog on the world, made as message 87 makes it.
    TCommandLineDlg* open(TElement* element = nullptr) { return openScriptDialog(element); }

    static QString native(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }
    static std::string iniName() { return _iniFile::SettingsIniName(); }
    // The editor's text (UTF-8) as CP1250 bytes.
    static std::string editorBytes(TCommandLineDlg* d) { return text::utf8ToCp1250(d->SyntaxEdit->text().toStdString()); }
    static QStringList memo(TCommandLineDlg* d)
    {
        QStringList lines = d->RMemo->toPlainText().split(QLatin1Char('\n'));
        if (lines == QStringList{QString()}) return {};
        return lines;
    }
    static void setText(TCommandLineDlg* d, const char* utf8) { d->SyntaxEdit->setText(QString::fromUtf8(utf8)); }
};

} // namespace lhp::test
