/*
 * Drives a KelvoTextEditor through its Qt view and its controller, and compares three things: the
 * text the caller holds, the text read back from the QTextDocument, and the callbacks heard on the
 * way. Aufrufer plays the caller. Its werte() hands the editor a binding and callbacks that write
 * into the same object, so an edit shows up there at once. Text set by the caller reaches the view
 * only through aktualisieren(). The first test covers the conversion between attributed text and
 * document without an editor, and the last one saves pictures and inspects their pixels.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>
#include <set>
#include <type_traits>
#include <vector>

#include "KelvoUI/qt/text/AttributedTextQt.hpp"
#include "KelvoUI/qt/text/KelvoTextEditor.hpp"
#include "KelvoUI/qt/text/KelvoTextEditorController.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/text/TextEditorFormatting.hpp"
#include "KelvoUI/text/tests/LeereStile.hpp"

namespace kelvo_text_editor_tests {

using namespace kelvo::ui;
using kelvo::UUID;

// The text binding and the editable flag must be given; the last four may be left out.
static_assert(!std::is_default_constructible_v<KelvoTextEditor::Werte>);
static_assert(!std::is_constructible_v<KelvoTextEditor::Werte, KelvoTextEditor::Bindung>);
static_assert(std::is_constructible_v<KelvoTextEditor::Werte, KelvoTextEditor::Bindung, bool>);

namespace {

// Sets the font and leaves every other attribute as a default TextAttributes has it. Comparing
// with schrift(n) therefore also proves that no weight, underline or paragraph setting slipped in.
TextAttributes schrift(double groesse) {
    TextAttributes a;
    a.font = TextFont::of("DejaVu Sans", groesse);
    return a;
}

// Each call generates a new id, so two calls give two different styles even though all other
// values agree. A test that compares ids must keep the object it applied.
ParagraphStyle absatzStil() {
    ParagraphStyle p = kelvo::ui::test::schlichterAbsatzStil(kelvo::UUID{}, "", "", 0);
    p.id = UUID::generate();
    p.name = "Body";
    p.fontSize = 16;
    p.alignment = TextAlignment::center;
    p.leftIndent = 20;
    p.firstLineIndent = 5;
    p.rightIndent = 8;
    p.lineHeight = 22;
    p.tabStops = {TabStop{UUID::generate(), 90, TabStop::Alignment::comma, std::nullopt, std::nullopt}};
    return p;
}

// A caller holding the text, with the callbacks it hears.
struct Aufrufer {
    AttributedText text;
    // Counts calls of the binding's setter. It is separate from textAenderungen, which records the
    // change callback, so a test can tell a write to the binding from a report.
    int schreibungen = 0;
    std::vector<AttributedText> textAenderungen;
    std::vector<TextRange> auswahlen;
    std::shared_ptr<KelvoTextEditorController> controller = std::make_shared<KelvoTextEditorController>();

    // The lambdas capture this. The Aufrufer must stay where it is and outlive every editor built
    // from these values, which is why the tests declare it before the editor.
    KelvoTextEditor::Werte werte(std::optional<QSizeF> spalte = std::nullopt) {
        return KelvoTextEditor::Werte(
            {[this] { return text; },
             [this](const AttributedText& t) {
                 // The new text is stored before anything else happens, so a read of the binding
                 // right after the write already returns it.
                 text = t;
                 ++schreibungen;
             }},
            true, controller, [this](TextRange r) { auswahlen.push_back(r); },
            [this](const AttributedText& t) { textAenderungen.push_back(t); }, spalte);
    }
};

// The anchor goes to von and the caret to bis; equal values give a bare caret. textCursor()
// returns a copy, so nothing changes in the view until setTextCursor hands it back.
void waehle(KelvoTextEditor& editor, int von, int bis) {
    QTextCursor c = editor.textView()->textCursor();
    c.setPosition(von);
    c.setPosition(bis, QTextCursor::KeepAnchor);
    editor.textView()->setTextCursor(c);
}

} // namespace

TEST(AttributedTextQtTest, DocumentRoundTripKeepsTextAndAttributes) {
    // Positions are a0 b1, line feeds at 2 and 3, c4 d5, the line separator at 6, e7 and a line
    // feed at 8. The separator breaks a line but not a paragraph, so the document has four blocks:
    // "ab", an empty one, "cd…e" and an empty last one.
    auto text = AttributedText::fromUTF8("ab\n\ncd\u2028e\n", schrift(12));
    TextEditorFormatting::apply(TextScript::superscript, text, {1, 1});
    CharacterStyle c = kelvo::ui::test::leererZeichenStil();
    c.textColorHex = "#336699";
    c.underline = true;
    c.letterSpacing = 1.5;
    TextEditorFormatting::apply(c, text, {4, 2});
    // An empty range still names a paragraph: position 5 lies in the third one, which takes the
    // whole style. It comes after the character attributes, so the round trip has to carry both on
    // the same characters.
    TextEditorFormatting::applyParagraphStyle(absatzStil(), text, {5, 0});
    // A style id that is no UUID, placed on the first line feed, must come back unchanged like any
    // other string.
    text.modifyAttributes(2, 3, [](TextAttributes& a) { a.paragraphStyleID = "kein UUID"; });

    QTextDocument doc;
    setAttributedText(doc, text);
    EXPECT_EQ(doc.blockCount(), 4);
    EXPECT_EQ(attributedText(doc), text);
    for (std::size_t i = 0; i < text.length(); ++i) {
        auto zeichen = text.attributes(i);
        // The per-character read does not deliver paragraph settings, which Qt keeps in the block
        // format, so they are cleared from the expected value. The comparison of the whole text
        // above includes them.
        zeichen.paragraph.reset();
        EXPECT_EQ(textAttributes(doc, static_cast<int>(i)), zeichen) << i;
    }

    // What Qt draws: the raised run smaller and shifted up, the paragraph's Qt settings.
    const QTextBlock absatz = doc.findBlock(5);
    const QTextBlockFormat b = absatz.blockFormat();
    EXPECT_EQ(b.alignment(), Qt::AlignHCenter);
    EXPECT_EQ(b.leftMargin(), 20);
    // Qt counts the first line's indent from the left margin, while the style counts both from the
    // same edge: 5 − 20 = −15.
    EXPECT_EQ(b.textIndent(), -15);
    EXPECT_EQ(b.rightMargin(), 8);
    EXPECT_EQ(b.lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_EQ(b.lineHeight(), 22);
    ASSERT_EQ(b.tabPositions().size(), 1);
    EXPECT_EQ(b.tabPositions()[0].type, QTextOption::DelimiterTab);
    EXPECT_EQ(b.tabPositions()[0].delimiter, QChar(','));
    EXPECT_EQ(b.stringProperty(kelvoParagraphStyleIDProperty).toStdString(),
              *text.attributes(5).paragraphStyleID);
    QTextCursor hoch(&doc);
    // A cursor without a selection reports the format of the character before it, so position 2
    // reads the raised "b" at index 1.
    hoch.setPosition(2);
    const QTextCharFormat f = hoch.charFormat();
    // Sizes are window units; Qt's points are 1/72 inch at the screen's logical resolution.
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // Superscript draws at 0.7 of the size: 12 × 0.7 = 8.4. At 96 dpi Qt holds that as 6.3 points,
    // and 6.3 × 96 / 72 gives 8.4 again.
    EXPECT_DOUBLE_EQ(f.fontPointSize() * dpi / 72, 8.4);
    EXPECT_GT(f.baselineOffset(), 0);
    // The size before the reduction travels in a property of its own, 12 here beside the drawn
    // 8.4.
    EXPECT_EQ(f.doubleProperty(kelvoBaseFontSizeProperty), 12);

    // A format Qt made itself is read from Qt's own properties.
    QTextCharFormat fremd;
    fremd.setProperty(QTextFormat::FontPixelSize, 20);
    fremd.setFontUnderline(true);
    const TextAttributes a = textAttributes(fremd);
    EXPECT_EQ(a.font->pointSize, 20);
    EXPECT_EQ(a.underlineStyle, 1);
    QTextCharFormat inPunkten;
    inPunkten.setFontPointSize(15);
    QFont punkte;
    punkte.setPointSizeF(15);
    // A size in points is turned into pixels as Qt resolves it for the screen; at 96 dpi, 15
    // points become 20.
    EXPECT_DOUBLE_EQ(textAttributes(inPunkten).font->pointSize, QFontInfo(punkte).pixelSize());
    // An empty format yields no attributes at all, not Qt's default font spelled out.
    EXPECT_EQ(textAttributes(QTextCharFormat()), TextAttributes{});
}

TEST(KelvoTextEditorTest, TypingWritesTheBindingOnceAndReportsTheSelection) {
    Aufrufer a;
    a.text = AttributedText::fromUTF8("ab", schrift(12));
    KelvoTextEditor editor(a.werte());
    editor.resize(300, 200);
    editor.show();
    // The vertical scroller is there also for a text that fits; the horizontal one never.
    EXPECT_TRUE(editor.textView()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(editor.textView()->horizontalScrollBar()->isVisible());
    waehle(editor, 2, 2);
    // Placing the caret can report a selection too. Emptying the list leaves only what the key
    // press causes.
    a.auswahlen.clear();
    const auto revision = a.controller->selectionRevision();

    QTest::keyClick(editor.textView(), Qt::Key_C);
    EXPECT_EQ(a.text, AttributedText::fromUTF8("abc", schrift(12))); // the typed letter took the caret's font
    ASSERT_EQ(a.textAenderungen.size(), 1u);
    EXPECT_EQ(a.textAenderungen[0], a.text);
    // One report for one key, and it already carries the caret behind the new letter.
    EXPECT_EQ(a.auswahlen, (std::vector<TextRange>{{3, 0}}));
    EXPECT_GT(a.controller->selectionRevision(), revision);

    // The update that follows the write finds an equal text: no change, the caret stays.
    editor.aktualisieren(a.werte());
    EXPECT_EQ(editor.textView()->textCursor().position(), 3);
    EXPECT_EQ(a.textAenderungen.size(), 1u);
}

TEST(KelvoTextEditorTest, PastedRichTextKeepsWhatTheTextCanHold) {
    Aufrufer a;
    a.text = AttributedText::fromUTF8("ab", schrift(12));
    KelvoTextEditor editor(a.werte());
    waehle(editor, 1, 1);
    // The clipboard takes ownership of the data in setMimeData, so it is not deleted here.
    auto* daten = new QMimeData;
    daten->setHtml(QStringLiteral("<b>fett</b><span style=\"font-size:20pt\">groß</span>"));
    // The same words are offered as plain text as well. The weight and size checked below can only
    // come from the HTML, so they show which of the two was used.
    daten->setText(QStringLiteral("fettgroß"));
    QApplication::clipboard()->setMimeData(daten);
    editor.textView()->paste();

    EXPECT_EQ(a.text.utf8(), "afettgroßb");
    TextAttributes fett = schrift(12);
    fett.font->weight = 700;
    EXPECT_EQ(a.text.attributes(1), fett) << "bold from the source, family and size from the caret";
    // In "afettgroßb" the pasted runs are 1 to 4 and 5 to 8. The second takes its size 20 from the
    // source and its family from the caret; index 9 is the old "b", which keeps size 12.
    EXPECT_EQ(a.text.attributes(5), schrift(20));
    EXPECT_EQ(a.text.attributes(9), schrift(12));
    EXPECT_EQ(a.text, attributedText(*editor.textView()->document()));
}

TEST(KelvoTextEditorTest, UpdatesFromTheCallerReplaceOnlyADifferentText) {
    Aufrufer a;
    a.text = AttributedText::fromUTF8("hello world");
    KelvoTextEditor editor(a.werte());
    // Position 8 lies inside "world". It survives an equal text, but is too far for the later
    // "hi", where the caret must land at the end, 2.
    waehle(editor, 8, 8);

    a.text = AttributedText::fromUTF8("hello world"); // equal, made anew
    editor.aktualisieren();
    EXPECT_EQ(editor.textView()->textCursor().position(), 8);

    a.text = AttributedText::fromUTF8("hi");
    editor.aktualisieren();
    EXPECT_EQ(editor.textView()->toPlainText(), QStringLiteral("hi"));
    EXPECT_EQ(editor.textView()->textCursor().position(), 2);
    EXPECT_FALSE(editor.textView()->textCursor().hasSelection());
    EXPECT_TRUE(a.textAenderungen.empty());
    // Neither the setter nor the change callback runs for a text the caller supplied itself.
    // Otherwise each update would come back to the caller as an edit.
    EXPECT_EQ(a.schreibungen, 0);
    // The caller's text is no edit to undo.
    EXPECT_FALSE(editor.textView()->document()->isUndoAvailable());

    // Only attributes differ: that is a different text too.
    a.text = AttributedText::fromUTF8("hi", schrift(30));
    editor.aktualisieren();
    EXPECT_EQ(attributedText(*editor.textView()->document()), a.text);

    KelvoTextEditor::Werte nurLesen = a.werte();
    // Only the flag differs from the values used before, so the same text stays in place while the
    // view is locked.
    nurLesen.isEditable = false;
    editor.aktualisieren(nurLesen);
    EXPECT_TRUE(editor.textView()->isReadOnly());
    // Read-only still allows selecting with the keyboard, but a typed letter must change nothing.
    EXPECT_TRUE(editor.textView()->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QTest::keyClick(editor.textView(), Qt::Key_X);
    EXPECT_EQ(a.text.utf8(), "hi");
    editor.aktualisieren(a.werte());
    QTest::keyClick(editor.textView(), Qt::Key_X);
    // The "x" lands behind "hi", so the caret has stayed at 2 through the attribute change and the
    // switch to read-only and back.
    EXPECT_EQ(a.text.utf8(), "hix");
}

TEST(KelvoTextEditorTest, FormattingIsOneUndoableEditHeardTwice) {
    Aufrufer a;
    a.text = AttributedText::fromUTF8("x2 y", schrift(12));
    const AttributedText vorher = a.text;
    KelvoTextEditor editor(a.werte());
    waehle(editor, 1, 2);
    a.auswahlen.clear();

    a.controller->apply(TextScript::superscript);
    EXPECT_DOUBLE_EQ(a.text.attributes(1).font->pointSize, 8.4);
    // The raise follows from the original size, not the reduced one: 12 × 0.35 = 4.2.
    EXPECT_DOUBLE_EQ(*a.text.attributes(1).baselineOffset, 4.2);
    // The two change reports carry the same text, so a listener must cope with hearing one
    // formatting step twice. The selection is reported once.
    EXPECT_EQ(a.textAenderungen.size(), 2u);
    EXPECT_EQ(a.textAenderungen[0], a.textAenderungen[1]);
    EXPECT_EQ(a.auswahlen, (std::vector<TextRange>{{1, 1}}));
    EXPECT_EQ(attributedText(*editor.textView()->document()), a.text);

    QTest::keyClick(editor.textView(), Qt::Key_Z, Qt::ControlModifier);
    // A single undo brings back the text with all its attributes, in the binding as well as in the
    // document.
    EXPECT_EQ(a.text, vorher);
    EXPECT_EQ(attributedText(*editor.textView()->document()), vorher);

    // Letter spacing and a character style go the same way; each undoes in one step.
    waehle(editor, 0, 4);
    a.controller->applyLetterSpacing(2);
    CharacterStyle unterstrichen = kelvo::ui::test::leererZeichenStil();
    unterstrichen.underline = true;
    a.controller->apply(unterstrichen);
    EXPECT_EQ(a.text.attributes(3).kern, std::nullopt); // the style has no letter spacing
    EXPECT_EQ(a.text.attributes(3).underlineStyle, 1);
    QTest::keyClick(editor.textView(), Qt::Key_Z, Qt::ControlModifier);
    // Undo takes back the character style alone: the spacing of 2 that the style had cleared
    // returns and the underline goes, which shows that the two calls did not merge into one step.
    EXPECT_EQ(a.text.attributes(3).kern, 2);
    EXPECT_FALSE(a.text.attributes(3).underlineStyle);
}

TEST(KelvoTextEditorTest, BareCaretFormatsOnlyTheParagraph) {
    Aufrufer a;
    a.text = AttributedText::fromUTF8("ab\ncd", schrift(12));
    KelvoTextEditor editor(a.werte());
    waehle(editor, 4, 4);
    a.auswahlen.clear();
    a.textAenderungen.clear();

    CharacterStyle hoch = kelvo::ui::test::leererZeichenStil();
    hoch.isSuperscript = true;
    // With nothing selected, these three calls have no characters to change. They must stay silent
    // as well: no text change and no selection report.
    a.controller->apply(hoch);
    a.controller->apply(TextScript::subscript);
    a.controller->applyLetterSpacing(3);
    EXPECT_TRUE(a.textAenderungen.empty());
    EXPECT_TRUE(a.auswahlen.empty());

    int idMeldungen = 0;
    QObject::connect(a.controller.get(), &KelvoTextEditorController::currentParagraphStyleIDChanged,
                     [&] { ++idMeldungen; });
    const auto revision = a.controller->selectionRevision();
    const ParagraphStyle stil = absatzStil();
    // The expected text is built by applying the same operation to a copy, so the test compares
    // the editor with TextEditorFormatting and does not repeat its rules.
    AttributedText erwartet = a.text;
    TextEditorFormatting::applyParagraphStyle(stil, erwartet, {4, 0});
    a.controller->apply(stil);
    EXPECT_EQ(a.text, erwartet);
    EXPECT_EQ(a.textAenderungen.size(), 2u);
    EXPECT_EQ(a.auswahlen, (std::vector<TextRange>{{4, 0}}));
    EXPECT_EQ(a.controller->currentParagraphStyleID(), stil.id);
    EXPECT_EQ(idMeldungen, 1);
    // The two text reports belong to one selection state, so the revision rises by exactly one.
    EXPECT_EQ(a.controller->selectionRevision(), revision + 1);
    EXPECT_EQ(TextEditorFormatting::paragraphStyleID(0, a.text), std::nullopt);
    // Character 3 is the "c" of the second paragraph; the paragraph style replaced its size 12 by
    // 16.
    EXPECT_EQ(a.text.attributes(3).font->pointSize, 16);

    // Moving into the other paragraph publishes no style; back again publishes it.
    waehle(editor, 1, 1);
    EXPECT_EQ(a.controller->currentParagraphStyleID(), std::nullopt);
    waehle(editor, 5, 5);
    EXPECT_EQ(a.controller->currentParagraphStyleID(), stil.id);
    // One signal from applying the style, one on leaving the paragraph and one on coming back.
    EXPECT_EQ(idMeldungen, 3);

    // The first paragraph with its line feed: the document agrees with the same operation on the text.
    waehle(editor, 0, 4);
    ParagraphStyle zweiter = absatzStil();
    zweiter.lineHeight.reset();
    // Range {0, 4} covers "ab", the line feed and "c", so it touches both paragraphs. It is
    // applied on top of the first style already in the expected text, as it is in the editor.
    TextEditorFormatting::applyParagraphStyle(zweiter, erwartet, {0, 4});
    a.controller->apply(zweiter);
    EXPECT_EQ(a.text, erwartet);
    EXPECT_EQ(attributedText(*editor.textView()->document()), erwartet);
}

TEST(KelvoTextEditorTest, TextKeptAcrossEditsEqualsAFreshReadOfTheDocument) {
    // The editor reads back only the blocks around each change; after every kind of edit the text
    // it hands out must equal the whole document read anew.
    Aufrufer a;
    a.text = AttributedText::fromUTF8("first line\nsecond line\nthird\n\nfifth", schrift(12));
    KelvoTextEditor editor(a.werte());
    editor.resize(300, 200);
    QTextEdit& view = *editor.textView();
    // Bound once, so every check relies on the editor keeping the same QTextDocument, also when
    // the caller's text replaces the content further down.
    const QTextDocument& doc = *view.document();
    int schritt = 0;
    const auto pruefe = [&] {
        // Counted before the comparison, so a failure names the edit that caused it, starting at
        // 1.
        ++schritt;
        EXPECT_EQ(a.text, attributedText(doc)) << "step " << schritt;
    };
    // Checks after each key, so a mismatch is caught at the key where it first appears and not at
    // the end of a series.
    const auto taste = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(&view, k, m);
        pruefe();
    };

    waehle(editor, 5, 5);
    QTest::keyClicks(&view, QStringLiteral("xy"));
    pruefe();
    taste(Qt::Key_Return); // splits the paragraph
    // The text now begins "firstxy", line feed, " line", line feed, "second line". Deleting 3 to
    // 15 takes both line feeds and leaves "firecond line".
    waehle(editor, 3, 15);
    taste(Qt::Key_Delete); // across a line feed
    waehle(editor, 8, 8);
    taste(Qt::Key_Backspace);
    waehle(editor, static_cast<int>(a.text.length()), static_cast<int>(a.text.length()));
    taste(Qt::Key_Return); // a final line feed
    QTest::keyClicks(&view, QStringLiteral("end"));
    pruefe();

    waehle(editor, 2, 12);
    a.controller->apply(TextScript::superscript);
    pruefe();
    waehle(editor, 14, 14);
    a.controller->apply(absatzStil());
    pruefe();
    CharacterStyle farbe = kelvo::ui::test::leererZeichenStil();
    farbe.textColorHex = "#AA3300";
    waehle(editor, 0, static_cast<int>(a.text.length()));
    a.controller->apply(farbe);
    pruefe();
    // Typing over a selection that spans paragraphs of different settings.
    waehle(editor, 6, 20);
    QTest::keyClicks(&view, QStringLiteral("Q"));
    pruefe();

    for (int i = 0; i < 8; ++i)
        taste(Qt::Key_Z, Qt::ControlModifier);
    for (int i = 0; i < 4; ++i)
        taste(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);

    // A text from the caller replaces everything; editing goes on from it.
    a.text = AttributedText::fromUTF8("new\ntext", schrift(14));
    editor.aktualisieren();
    // Position 4 is the start of "text", so Backspace removes the line feed at 3.
    waehle(editor, 4, 4);
    taste(Qt::Key_Backspace); // joins the two paragraphs
    taste(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(a.text.utf8(), "new\ntext");
}

TEST(KelvoTextEditorTest, ControllerWithoutEditorAndWithTwoEditors) {
    KelvoTextEditorController allein;
    EXPECT_EQ(allein.selectedRange(), (TextRange{TextRange::notFound, 0}));
    EXPECT_FALSE(allein.hasSelection());
    EXPECT_EQ(allein.textContainerSize(), std::nullopt);
    EXPECT_FALSE(allein.isTextViewVerticallyResizable());
    // Without an editor the call must return without effect or crash.
    allein.apply(TextScript::superscript); // does nothing

    allein.publishSelectionState(std::nullopt);
    const UUID id = UUID::generate();
    int idMeldungen = 0;
    QObject::connect(&allein, &KelvoTextEditorController::currentParagraphStyleIDChanged,
                     [&] { ++idMeldungen; });
    allein.publishSelectionState(id);
    allein.publishSelectionState(id);
    // The signal was connected after the first publish. Of the two that follow, only one changes
    // the id; the revision counts all three publishes, changed or not.
    EXPECT_EQ(idMeldungen, 1);
    EXPECT_EQ(allein.selectionRevision(), 3u);

    Aufrufer a;
    a.text = AttributedText::fromUTF8("first");
    Aufrufer b;
    b.text = AttributedText::fromUTF8("second");
    // Both editors share one controller. The one built last takes it over, so erster exists but is
    // not driven inside the block.
    b.controller = a.controller;
    auto erster = std::make_unique<KelvoTextEditor>(a.werte(QSizeF(300, 50)));
    {
        KelvoTextEditor zweiter(b.werte());
        EXPECT_EQ(a.controller->coordinator(), &zweiter);
        waehle(zweiter, 0, 6);
        EXPECT_TRUE(a.controller->hasSelection());
        EXPECT_EQ(a.controller->selectedRange(), (TextRange{0, 6}));
    }
    // The editor the controller drove is gone.
    EXPECT_EQ(a.controller->selectedRange(), (TextRange{TextRange::notFound, 0}));
    EXPECT_EQ(a.controller->textContainerSize(), std::nullopt);

    // A column of 300: the width counts, the height does not.
    a.controller->setCoordinator(erster.get());
    const auto groesse = a.controller->textContainerSize();
    ASSERT_TRUE(groesse);
    EXPECT_EQ(groesse->width(), 300);
    // The height 50 given for the column is ignored: text may grow downwards without limit.
    EXPECT_EQ(groesse->height(), std::numeric_limits<double>::max());
    EXPECT_EQ(erster->textView()->lineWrapMode(), QTextEdit::FixedPixelWidth);
    EXPECT_EQ(erster->textView()->lineWrapColumnOrWidth(), 300);
}

TEST(KelvoTextEditorTest, PictureInBothThemes) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/text"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    for (const auto& [name, theme] : {std::pair{"text-editor-dark.png", DesignTokens::Themes::dark()},
                                      std::pair{"text-editor-light.png", DesignTokens::Themes::light()}}) {
        Aufrufer a;
        a.text =
            AttributedText::fromUTF8("E = mc2 and H2O\nA centred heading\nPlain text, wrapped in a column of "
                                     "three hundred points so that it takes more than one line.",
                                     schrift(15));
        // The host owns layout and editor. It is declared after the Aufrufer and so destroyed
        // first, while the callbacks' target still exists.
        QWidget host;
        setKelvoTheme(&host, theme);
        host.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&host);
        auto* editor = new KelvoTextEditor(a.werte(QSizeF(300, 0)), &host);
        layout->addWidget(editor);
        host.resize(360, 200);
        host.show();
        // The "2" of "H2O" is at 13. Further down, 0 to 7 is "E = mc2", 6 to 7 its "2", and 20
        // lies within the heading, which starts at 16.
        waehle(*editor, 13, 14);
        a.controller->apply(TextScript::subscript);
        // The style first: a character style without script sets its range back to normal.
        waehle(*editor, 0, 7);
        CharacterStyle blau = kelvo::ui::test::leererZeichenStil();
        blau.textColorHex = "#2563EB";
        blau.underline = true;
        a.controller->apply(blau);
        waehle(*editor, 6, 7);
        a.controller->apply(TextScript::superscript);
        waehle(*editor, 20, 20);
        ParagraphStyle titel = absatzStil();
        titel.fontSize = 20;
        titel.fontWeight = 700;
        titel.lineHeight.reset();
        a.controller->apply(titel);
        waehle(*editor, 0, 0);

        const QImage bild = host.grab().toImage();
        ASSERT_TRUE(bild.save(ordner.filePath(QString::fromLatin1(name))));
        // The coloured run is drawn in its colour; the rest in the theme's text colour.
        std::set<QRgb> farben;
        int blaue = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                farben.insert(c.rgb());
                // The run's #2563EB is red 37, green 99, blue 235 and passes all three limits.
                // Smoothed glyph edges blend with the background and may fail them, so the test
                // asks only for more than 20 such pixels.
                blaue += c.blue() > 200 && c.red() < 80 && c.green() < 130;
            }
        EXPECT_GT(blaue, 20) << name;
        // Smoothed text brings many shades; a picture with background alone would have very few.
        EXPECT_GT(farben.size(), 10u) << name;
        // Two pixels in from the corner lies the margin around the editor, so this reads the
        // host's own background.
        EXPECT_EQ(bild.pixelColor(bild.width() - 2, bild.height() - 2), qColor(theme.backgroundPrimary))
            << name;
    }
}

} // namespace kelvo_text_editor_tests
