/*
 * Connects outside views with the linked editor in both directions. Queries read the live cursor
 * of the editor's text view, and the formatting calls go on to the editor, which changes the text
 * itself. The editor then reports back through publishSelectionState, so the stored style id and
 * the revision change on that report and not in the apply calls.
 */
#include "KelvoUI/qt/text/KelvoTextEditorController.hpp"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <limits>

#include "KelvoUI/qt/text/KelvoTextEditor.hpp"

namespace kelvo::ui {

KelvoTextEditorController::KelvoTextEditorController(QObject* parent)
    : QObject(parent) {}

TextRange KelvoTextEditorController::selectedRange() const {
    if (!coordinator_) return {TextRange::notFound, 0};
    const QTextCursor c = coordinator_->textView()->textCursor();
    // Start and end are ordered whatever way the user dragged: anchor 7 and caret 3 give location
    // 3, length 4.
    return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

bool KelvoTextEditorController::hasSelection() const {
    return coordinator_ && coordinator_->textView()->textCursor().hasSelection();
}

std::optional<QSizeF> KelvoTextEditorController::textContainerSize() const {
    if (!coordinator_) return std::nullopt;
    const QTextEdit* view = coordinator_->textView();
    // The fixed width comes back unrounded, while the view wraps at its whole-pixel part: 200.7 is
    // returned, 200 is used for wrapping.
    const double breite = coordinator_->fixeSpalte() ? coordinator_->werte().containerSize->width()
                                                     : view->document()->textWidth();
    return QSizeF(breite, std::numeric_limits<double>::max());
}

bool KelvoTextEditorController::isTextViewVerticallyResizable() const {
    // The text area grows downwards and scrolls in every set-up.
    return coordinator_ != nullptr;
}

void KelvoTextEditorController::apply(TextScript script) {
    if (coordinator_) coordinator_->applyScriptToSelection(script);
}

void KelvoTextEditorController::applyLetterSpacing(std::optional<double> points) {
    if (coordinator_) coordinator_->applyLetterSpacingToSelection(points);
}

void KelvoTextEditorController::apply(const CharacterStyle& style) {
    if (coordinator_) coordinator_->applyCharacterStyleToSelection(style);
}

void KelvoTextEditorController::apply(const ParagraphStyle& style) {
    if (coordinator_) coordinator_->applyParagraphStyleToParagraph(style);
}

void KelvoTextEditorController::publishSelectionState(const std::optional<UUID>& paragraphStyleID) {
    // Two empty ids compare equal, so moving between paragraphs without a style sends no id
    // signal.
    if (paragraphStyleID != currentParagraphStyleID_) {
        currentParagraphStyleID_ = paragraphStyleID;
        emit currentParagraphStyleIDChanged();
    }
    // Counted after the id signal: a slot on currentParagraphStyleIDChanged still reads the old
    // revision.
    ++selectionRevision_; // unsigned: wraps to 0
    emit selectionRevisionChanged(selectionRevision_);
}

} // namespace kelvo::ui
