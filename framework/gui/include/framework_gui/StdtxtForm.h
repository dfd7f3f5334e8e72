#pragma once
// The text viewer: the window of a TMemoFormDevice (the protocol window is one) and a small editor with open,
// save (TXT and RTF), find, font, word wrap and the two code-page tools for Czech texts.
#include <QWidget>

#include <string>
#include <vector>

#include "framework/Services.h"
#include "framework/TextDevices.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace lhp {

class TStdtxtForm : public QWidget, public TextViewer {
    Q_OBJECT
public:
    explicit TStdtxtForm(QWidget* parent = nullptr);
    // Tells a live device that its window is gone.
    ~TStdtxtForm() override;

    // TextViewer
    void addText(const std::string& text) override;
    void addLine(const std::string& text) override;
    void clear() override;
    void setVisible(bool visible) override;
    std::string caption() const override;
    void setCaption(const std::string& text) override;
    int32_t geometry(int part) const override;
    void setGeometry(int part, int32_t value) override;
    TColor textColor() const override { return TextColor; }
    void setTextColor(TColor color) override;
    void beginOutput() override;
    void endOutput() override;
    bool closing() const override { return Closing; }
    void setDevice(TMemoFormDevice* device) override { Device = device; }

    // The content as file bytes (CP1250): plain text with CRLF, or RTF. Errors raise EInOutError.
    void saveToFile(const std::string& fileName);
    // Loads a file (RTF when its extension is ".RTF" in any case, else CP1250 text); Modified := false.
    void loadFromFile(const std::string& fileName);
    // Searches without regard to case from one character after the selection start; false when not found (the
    // notifier showed "Text ... Nenalezen !").
    bool findNext(const std::string& text);
    // The "CP" and "česky" buttons.
    void detectCodePage();
    void translateSelection();
    // The document's lines as CP1250 text.
    std::vector<std::string> lines() const;
    std::string statusText() const;

    std::string PendingLine;
    TColor TextColor = 0;
    bool Modified = false;
    bool Closing = false;
    bool Busy = false;
    WeakRef<TMemoFormDevice> Device;

    QTextEdit* RichEdit;
    QStatusBar* StatusBar;
    QToolBar* ToolBar1;
    QWidget* ToolBar2;
    QAction* Open;
    QAction* Save;
    QAction* FindText;
    QAction* SetFont;
    QAction* Abort;
    QAction* CloseForm;
    QToolButton* ToolButton6;
    QCheckBox* cb_WrapLines;
    QLineEdit* ed_cp;
    QPushButton* b_cp;
    QCheckBox* cb_cp;
    QPushButton* b_Translate;


protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openWithDialog();
    // False when the user cancelled the dialog.
    bool saveWithDialog();
    void showFindDialog();
    void chooseFont();
    void abortOutput();
    void flipCodePageTools();
    std::vector<QWidget*> codePageTools() const;
    QString wholeText() const;
    QString selectedText() const;
    void updateStatus();
    void replaceLastLine(const QString& text);

    QString dialogFolder_;
    bool loading_ = false;
};

} // namespace lhp
