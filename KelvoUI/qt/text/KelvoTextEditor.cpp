#include "KelvoUI/qt/text/KelvoTextEditor.hpp"

#include <QMimeData>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "KelvoUI/qt/text/AttributedTextQt.hpp"
#include "KelvoUI/qt/text/KelvoTextEditorController.hpp"
#include "KelvoUI/qt/text/TextStyleQt.hpp"
#include "KelvoUI/text/TextEditorFormatting.hpp"

namespace kelvo::ui {

namespace {

TextRange auswahl(const QTextEdit& view) {
    const QTextCursor c = view.textCursor();
    return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

// Rich text pasted or dropped comes in through attributed text: what the text can hold stays, any
// other format of the source is left behind. Plain text takes the caret's format.
class KelvoTextFeld final : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return source->hasHtml() || QTextEdit::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (isReadOnly() || !source->hasHtml()) {
            QTextEdit::insertFromMimeData(source);
            return;
        }
        QTextDocument fremd;
        fremd.setHtml(source->html());
        // What the source leaves open (a font size, a family) is the caret's.
        QTextCharFormat grund = qCharFormat(textAttributes(textCursor().charFormat()));
        grund.clearProperty(kelvoZeichenProperty);
        for (QTextBlock b = fremd.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment stueck = it.fragment();
                QTextCharFormat quelle = stueck.charFormat();
                // The source's point is a unit of the text, as sizes are here; Qt's point is smaller.
                if (quelle.hasProperty(QTextFormat::FontPointSize))
                    quelle.setFontPointSize(quelle.fontPointSize() * qtPunkteJeEinheit());
                QTextCharFormat f = grund;
                f.merge(quelle);
                QTextCursor c(&fremd);
                c.setPosition(stueck.position());
                c.setPosition(stueck.position() + stueck.length(), QTextCursor::KeepAnchor);
                c.setCharFormat(f);
            }
        QTextDocument eigen;
        setAttributedText(eigen, attributedText(fremd));
        textCursor().insertFragment(QTextDocumentFragment(&eigen));
        ensureCursorVisible();
    }
};

} // namespace

KelvoTextEditor::KelvoTextEditor(Werte werte, QWidget* parent)
    : QWidget(parent)
    , parent_(std::move(werte)) {
    if (parent_.controller) parent_.controller->setCoordinator(this);
    controller_ = parent_.controller.get();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    textView_ = new KelvoTextFeld(this);
    textView_->setObjectName(QStringLiteral("kelvo.textEditor"));
    textView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textView_->setFrameShape(QFrame::NoFrame);
    textView_->viewport()->setAutoFillBackground(false);
    textView_->setAutoFillBackground(false);
    // Rich text comes in only through the text field's own conversion.
    textView_->setAcceptRichText(false);
    textView_->setUndoRedoEnabled(true);
    setzeEditierbar();
    textView_->document()->setDocumentMargin(0);
    layout->addWidget(textView_);

    {
        QSignalBlocker still(textView_);
        QTextDocument& doc = *textView_->document();
        doc.setUndoRedoEnabled(false);
        setAttributedText(doc, parent_.attributedText.lesen());
        doc.setUndoRedoEnabled(true);
        textView_->moveCursor(QTextCursor::Start);
    }
    setzeSpalte();

    // Text and format changes both pass here, also those made with the view's signals blocked.
    connect(textView_->document(), &QTextDocument::contentsChange, this, &KelvoTextEditor::dokumentGeaendert);
    connect(textView_, &QTextEdit::textChanged, this, [this] {
        if (!formatiert_) textDidChange();
    });
    connect(textView_, &QTextEdit::cursorPositionChanged, this, &KelvoTextEditor::selectionDidChange);
    connect(textView_, &QTextEdit::selectionChanged, this, &KelvoTextEditor::selectionDidChange);
}

KelvoTextEditor::~KelvoTextEditor() = default;

void KelvoTextEditor::setzeSpalte() {
    if (!parent_.containerSize) return;
    textView_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    textView_->setLineWrapColumnOrWidth(static_cast<int>(parent_.containerSize->width()));
}

void KelvoTextEditor::aktualisieren(Werte werte) {
    parent_ = std::move(werte);
    aktualisieren();
}

void KelvoTextEditor::setzeEditierbar() {
    textView_->setReadOnly(!parent_.isEditable);
    // Read-only text stays selectable, also from the keyboard.
    if (!parent_.isEditable)
        textView_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void KelvoTextEditor::aktualisieren() {
    if (textView_->isReadOnly() == parent_.isEditable) setzeEditierbar();
    if (parent_.containerSize &&
        (textView_->lineWrapMode() != QTextEdit::FixedPixelWidth ||
         textView_->lineWrapColumnOrWidth() != static_cast<int>(parent_.containerSize->width())))
        setzeSpalte();

    QTextDocument& doc = *textView_->document();
    const AttributedText wert = parent_.attributedText.lesen();
    if (dokumentText() == wert) return;
    const int start = textView_->textCursor().selectionStart();
    {
        // Not an edit of the user: nothing is written back and no undo step is kept.
        QSignalBlocker still(textView_);
        doc.setUndoRedoEnabled(false);
        setAttributedText(doc, wert);
        doc.setUndoRedoEnabled(true);
    }
    QTextCursor c = textView_->textCursor();
    c.setPosition(std::min(start, doc.characterCount() - 1));
    textView_->setTextCursor(c);
}

const AttributedText& KelvoTextEditor::dokumentText() {
    if (!dokumentText_) dokumentText_ = attributedText(*textView_->document());
    return *dokumentText_;
}

void KelvoTextEditor::dokumentGeaendert(int position, int entfernt, int hinzu) {
    if (!dokumentText_) return;
    const QTextDocument& doc = *textView_->document();
    const std::size_t laenge = static_cast<std::size_t>(std::max(0, doc.characterCount() - 1));
    const std::size_t alteLaenge = dokumentText_->length();
    // Whole blocks around the change, with the line feeds on either side: a line feed takes the
    // character format of the block after it and the paragraph settings of the block before it.
    const int letzte = std::max(0, doc.characterCount() - 1);
    const QTextBlock vorn = doc.findBlock(std::clamp(position - 1, 0, letzte));
    const QTextBlock hinten = doc.findBlock(std::clamp(position + hinzu, 0, letzte));
    const std::size_t von = static_cast<std::size_t>(std::max(0, vorn.position() - 1));
    const std::size_t bis =
        std::min(laenge, static_cast<std::size_t>(std::max(hinten.position() + hinten.length(), 0)));
    // Beyond the part read, the text is the old one moved by the change in length.
    const auto bisAlt = static_cast<std::int64_t>(bis) - static_cast<std::int64_t>(laenge) +
                        static_cast<std::int64_t>(alteLaenge);
    // A change of most of the text is read again in full only when the text is next asked for.
    if (!vorn.isValid() || !hinten.isValid() || bisAlt < static_cast<std::int64_t>(von) ||
        bisAlt > static_cast<std::int64_t>(alteLaenge) || entfernt > static_cast<int>(alteLaenge / 2) ||
        hinzu > static_cast<int>(laenge / 2)) {
        dokumentText_.reset();
        return;
    }
    dokumentText_->replace(von, static_cast<std::size_t>(bisAlt), attributedText(doc, von, bis));
}

void KelvoTextEditor::textDidChange() {
    // A copy: the caller's write may change the view and with it the cached text.
    const AttributedText kopie = dokumentText();
    if (parent_.attributedText.schreiben) parent_.attributedText.schreiben(kopie);
    if (parent_.onTextChange) parent_.onTextChange(parent_.attributedText.lesen());
}

void KelvoTextEditor::selectionDidChange() {
    if (formatiert_) return;
    // Qt signals a moved caret and a changed selection apart; one change is one report.
    const TextRange sel = auswahl(*textView_);
    if (sel == gemeldet_) return;
    gemeldet_ = sel;
    if (parent_.onSelectionChange) parent_.onSelectionChange(sel);
    publishSelectionState();
}

void KelvoTextEditor::publishSelectionState() {
    if (!controller_) return;
    // The id of the character at the selection's start, held inside the text.
    const QTextDocument& doc = *textView_->document();
    const int n = doc.characterCount() - 1;
    std::optional<UUID> id;
    if (n > 0) {
        const auto a = textAttributes(doc, std::clamp(textView_->textCursor().selectionStart(), 0, n - 1));
        if (a.paragraphStyleID) id = UUID::parse(*a.paragraphStyleID);
    }
    controller_->publishSelectionState(id);
}

void KelvoTextEditor::formatiere(
    bool brauchtAuswahl, const std::function<std::optional<TextRange>(AttributedText&, TextRange)>& op) {
    const TextRange sel = auswahl(*textView_);
    if (brauchtAuswahl && sel.length < 1) return;
    QTextDocument& doc = *textView_->document();
    const AttributedText vorher = dokumentText();
    AttributedText nachher = vorher;
    const std::optional<TextRange> bereich = op(nachher, sel);
    if (bereich && nachher != vorher) {
        formatiert_ = true;
        uebertrageFormate(doc, nachher, static_cast<std::size_t>(bereich->location),
                          static_cast<std::size_t>(bereich->end()));
        formatiert_ = false;
    }
    // As after a typed edit, then once more: the caller hears of the change twice.
    textDidChange();
    if (parent_.attributedText.schreiben) parent_.attributedText.schreiben(AttributedText(dokumentText()));
    if (parent_.onTextChange) parent_.onTextChange(parent_.attributedText.lesen());
    if (parent_.onSelectionChange) parent_.onSelectionChange(sel);
    publishSelectionState();
}

void KelvoTextEditor::applyScriptToSelection(TextScript script) {
    formatiere(true, [&](AttributedText& t, TextRange r) {
        TextEditorFormatting::apply(script, t, r);
        return TextEditorFormatting::clamped(r, t);
    });
}

void KelvoTextEditor::applyLetterSpacingToSelection(std::optional<double> points) {
    formatiere(true, [&](AttributedText& t, TextRange r) {
        TextEditorFormatting::applyLetterSpacing(points, t, r);
        return TextEditorFormatting::clamped(r, t);
    });
}

void KelvoTextEditor::applyCharacterStyleToSelection(const CharacterStyle& style) {
    formatiere(true, [&](AttributedText& t, TextRange r) {
        TextEditorFormatting::apply(style, t, r);
        return TextEditorFormatting::clamped(r, t);
    });
}

void KelvoTextEditor::applyParagraphStyleToParagraph(const ParagraphStyle& style) {
    formatiere(false, [&](AttributedText& t, TextRange r) -> std::optional<TextRange> {
        TextEditorFormatting::applyParagraphStyle(style, t, r);
        return TextEditorFormatting::paragraphRange(r.location, t);
    });
}

} // namespace kelvo::ui
