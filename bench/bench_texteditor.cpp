// One typed character in a 200,000-character text: the key goes to the text view, which reads its
// document back into attributed text and writes it into the binding; then the view update compares
// the binding with the view. The goal is under 5 ms per character.
#include "KelvoUI/qt/text/KelvoTextEditor.hpp"
#include "KelvoUI/text/TextEditorFormatting.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <memory>

using namespace kelvo::ui;

namespace {

struct Umgebung {
    std::unique_ptr<QApplication> app;
    AttributedText text;
    std::unique_ptr<KelvoTextEditor> editor;

    Umgebung() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_texteditor";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);

        // 2,500 paragraphs of 80 characters, every fifth one styled, a raised word in each.
        TextAttributes grund;
        grund.font = TextFont::of("DejaVu Sans", 12);
        const std::u16string zeile(79, u'x');
        for (int i = 0; i < 2500; ++i)
            text.append(zeile + u'\n', grund);
        const ParagraphStyle stil(kelvo::UUID::generate(), "Body", "", 14, 400, std::nullopt, false,
                                  std::nullopt, TextAlignment::leading, 0, 0, 0, 0, 0, {}, {}, std::nullopt,
                                  std::nullopt, {}, {});
        for (std::int64_t p = 0; p < 200000; p += 400) {
            TextEditorFormatting::applyParagraphStyle(stil, text, {p, 0});
            TextEditorFormatting::apply(TextScript::superscript, text, {p + 10, 5});
        }

        KelvoTextEditor::Werte w({[this] { return text; }, [this](const AttributedText& t) { text = t; }},
                                 true);
        editor = std::make_unique<KelvoTextEditor>(std::move(w));
        editor->resize(600, 400);
        editor->show();
        QTextCursor c = editor->textView()->textCursor();
        c.setPosition(100000);
        editor->textView()->setTextCursor(c);
    }
};

void BM_EinZeichenGetippt(benchmark::State& state) {
    // Kept to the end of the process: Qt must not be torn down after its own statics.
    static Umgebung& u = *new Umgebung;
    for (auto _ : state) {
        QKeyEvent taste(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(u.editor->textView(), &taste);
        u.editor->aktualisieren();
    }
    state.counters["Zeichen"] = static_cast<double>(u.text.length());
}
BENCHMARK(BM_EinZeichenGetippt)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
