// Colouring a generated 10,000-line script (Qel and line commands, about 400 KB, with comments, "*" blocks,
// strings and keywords) in a fresh QScintilla editor: the script highlighter against QScintilla's own Pascal lexer
// on the same text, both over the whole text (SCI_COLOURISE). Also timed: the restyle after typing "*" at the start
// of the first line (the rest becomes comment) and after deleting it again. Runs offscreen; prints the medians, the
// ratio and the core count, and exits 1 when the ratio misses its target (3).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qsciscintilla.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "scripting_gui/QELHighlighter.h"
#include "bench_support/PairedRuns.h"

namespace lhp {
namespace {

constexpr int kLines = 10000;

const QString& scriptText()
{
    static const QString text = [] {
        static const char* const pattern[] = {
            "; nastavení výchozích hodnot pro porost",
            "WORLD.ObjectModel.ELEMENT.Name",
            "x : INTEGER := {WORLD.ObjectModel.N.Value + 12.5e2}",
            "IF (x > 10) AND (y <= 20) THEN x := x DIV 2 ELSE x := x MOD 3;",
            "* blok komentáře přes více řádků",
            "  ještě komentář s 'řetězcem' a čísly 1..5",
            "  * konec := bloku; Writeln('hotovo')",
            "FOR i := 1 TO 100 DO BEGIN s := s + 'abc' + \"def\"; END;",
            "(* Pascalský komentář *) CreateElement(TIntegerElement, 'N');",
            "PROCEDURE Zdvoj(VAR x : INTEGER); BEGIN x := x * 2 END;",
        };
        QString all;
        for (int i = 0; i < kLines; ++i) {
            all += QString::fromUtf8(pattern[i % 10]);
            all += QStringLiteral("\r\n");
        }
        return all;
    }();
    return text;
}

struct Editor {
    QsciScintilla editor;
    std::unique_ptr<QsciLexer> lexer;
    explicit Editor(bool pascal)
    {
        editor.setUtf8(true);
        if (pascal)
            lexer = std::make_unique<QsciLexerPascal>();
        else
            lexer = std::make_unique<TQELHighlighter>();
        editor.setLexer(lexer.get());
        editor.setText(scriptText());
    }
    void colouriseAll() { editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L); }
    // What the editor styles after an edit at the top: the first screen.
    void colouriseTop()
    {
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL,
                             editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, 60UL));
    }
};

void colourise(benchmark::State& state, bool pascal)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Editor>(pascal);
        state.ResumeTiming();
        e->colouriseAll();
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * scriptText().toUtf8().size());
}

void BM_QelHighlighter(benchmark::State& state) { colourise(state, false); }
void BM_PascalLexer(benchmark::State& state) { colourise(state, true); }

void BM_QelStarTyped(benchmark::State& state)
{
    Editor e(false);
    e.colouriseAll();
    for (auto _ : state) {
        state.PauseTiming();
        e.editor.insertAt(QStringLiteral("*"), 0, 0);
        state.ResumeTiming();
        e.colouriseTop();
        state.PauseTiming();
        e.editor.setSelection(0, 0, 0, 1);
        e.editor.removeSelectedText();
        e.colouriseAll();
        state.ResumeTiming();
    }
}

void BM_QelStarDeleted(benchmark::State& state)
{
    Editor e(false);
    e.colouriseAll();
    for (auto _ : state) {
        state.PauseTiming();
        e.editor.insertAt(QStringLiteral("*"), 0, 0);
        e.colouriseAll();
        e.editor.setSelection(0, 0, 0, 1);
        e.editor.removeSelectedText();
        state.ResumeTiming();
        e.colouriseTop();
    }
}

BENCHMARK(BM_QelHighlighter)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_PascalLexer)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_QelStarTyped)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_QelStarDeleted)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace
} // namespace lhp

int main(int argc, char** argv)
{
    using namespace lhp;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("text: %d lines, %lld bytes (UTF-8)\n", kLines, static_cast<long long>(scriptText().toUtf8().size()));
    bench::PairCollector collector;
    const int status = bench::runPairs(argc, argv, {{"BM_QelHighlighter", "BM_PascalLexer", 3.0}}, &collector);
    for (const char* name : {"BM_QelStarTyped", "BM_QelStarDeleted"})
        if (collector.cpu.count(name)) std::printf("median CPU time: %s %.2f ms\n", name, collector.cpu.at(name));
    return status;
}
