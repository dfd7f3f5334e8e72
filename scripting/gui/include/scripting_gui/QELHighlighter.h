#pragma once
// The script editor's highlighter: the scanner's tokens as QScintilla styles, each line's end range kept as the
// line's state so that "(*" comments and "*" blocks reach over the following lines.
#include <QColor>
#include <QFont>
#include <Qsci/qscilexercustom.h>

#include "scripting/editor/QelHighlighterScanner.h"

class QPalette;

namespace lhp {

// One attribute object: colours and font style of one token class.
struct HighlightAttributes {
    QColor Background;
    QColor Foreground;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const HighlightAttributes&) const = default;
};

class TQELHighlighter : public QsciLexerCustom {
    Q_OBJECT
public:
    // The styles, in the order the attributes are enumerated.
    enum Style { AsmStyle, CommentStyle, IdentifierStyle, NumberStyle, KeyStyle, SpaceStyle, StringStyle, SymbolStyle };
    static constexpr int StyleCount = 8;
    static constexpr const char* DefaultFilter = "NEBIX script files (*.qel)|*.qel";

    explicit TQELHighlighter(QObject* parent = nullptr);

    const char* language() const override { return "NEBIX"; }
    QString description(int style) const override;
    void styleText(int start, int end) override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    QColor defaultPaper(int style) const override;
    // The attributes' font: the default font with the style's bold and italic.
    using QsciLexerCustom::defaultFont;

    static int styleOf(QelTokenKind kind);

    HighlightAttributes Attributes(int style) const;
    void SetAttributes(int style, const HighlightAttributes& a);
    HighlightAttributes AsmAttributes() const { return Attributes(AsmStyle); }
    HighlightAttributes CommentAttributes() const { return Attributes(CommentStyle); }
    HighlightAttributes IdentifierAttributes() const { return Attributes(IdentifierStyle); }
    HighlightAttributes KeyAttributes() const { return Attributes(KeyStyle); }
    HighlightAttributes NumberAttributes() const { return Attributes(NumberStyle); }
    HighlightAttributes SpaceAttributes() const { return Attributes(SpaceStyle); }
    HighlightAttributes StringAttributes() const { return Attributes(StringStyle); }
    HighlightAttributes SymbolAttributes() const { return Attributes(SymbolStyle); }
    void SetAsmAttributes(const HighlightAttributes& a) { SetAttributes(AsmStyle, a); }
    void SetCommentAttributes(const HighlightAttributes& a) { SetAttributes(CommentStyle, a); }
    void SetIdentifierAttributes(const HighlightAttributes& a) { SetAttributes(IdentifierStyle, a); }
    void SetKeyAttributes(const HighlightAttributes& a) { SetAttributes(KeyStyle, a); }
    void SetNumberAttributes(const HighlightAttributes& a) { SetAttributes(NumberStyle, a); }
    void SetSpaceAttributes(const HighlightAttributes& a) { SetAttributes(SpaceStyle, a); }
    void SetStringAttributes(const HighlightAttributes& a) { SetAttributes(StringStyle, a); }
    void SetSymbolAttributes(const HighlightAttributes& a) { SetAttributes(SymbolStyle, a); }

    // The script dialog's colours: window backgrounds, window-text foregrounds, comment grey italic, reserved word
    // bold, string red, symbol navy.
    void useDialogColours(const QPalette& palette);

    // Colour settings of other installed editors: there are none to use.
    static bool hasOtherEditorSettings() { return false; }

private:
    QelHighlighterScanner scanner_;
    std::string lineBytes_;
    std::vector<uint8_t> charBytes_;  // UTF-8 bytes of each character of the line
    std::string styles_;              // the styles of the range, one byte per text byte
};

} // namespace lhp
