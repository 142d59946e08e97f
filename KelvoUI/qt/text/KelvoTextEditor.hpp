// A rich-text area whose text stays in step with attributed text that the caller holds. Every change
// in the view (typing, each formatting operation) ends with the whole text written into the binding;
// `aktualisieren` puts the binding's text into the view only when it differs from what is shown, so
// a change made here comes back as an equal text and leaves view and caret alone.
//
// Each formatting operation is one undoable edit of the view's document: Qt's document cannot change
// formats without recording them except by switching undo off, which empties the user's whole undo
// history, so the change is kept as a step of its own rather than lost from or wiping the history.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include "KelvoUI/text/AttributedText.hpp"
#include "KelvoUI/text/CharacterStyle.hpp"
#include "KelvoUI/text/ParagraphStyle.hpp"
#include "KelvoUI/text/TextScript.hpp"

class QTextEdit;

namespace kelvo::ui {

class KelvoTextEditorController;

class KelvoTextEditor : public QWidget {
    Q_OBJECT
public:
    struct Bindung {
        std::function<AttributedText()> lesen;
        std::function<void(const AttributedText&)> schreiben;
    };
    // The editor's description; a new one is handed over on every update.
    struct Werte {
        Werte(Bindung attributedText, bool isEditable,
              std::shared_ptr<KelvoTextEditorController> controller = nullptr,
              std::function<void(TextRange)> onSelectionChange = {},
              std::function<void(const AttributedText&)> onTextChange = {},
              std::optional<QSizeF> containerSize = std::nullopt)
            : attributedText(std::move(attributedText))
            , isEditable(isEditable)
            , controller(std::move(controller))
            , onSelectionChange(std::move(onSelectionChange))
            , onTextChange(std::move(onTextChange))
            , containerSize(containerSize) {}

        Bindung attributedText;
        bool isEditable;
        std::shared_ptr<KelvoTextEditorController> controller;
        std::function<void(TextRange)> onSelectionChange;
        std::function<void(const AttributedText&)> onTextChange;
        // The text is laid out in a column of this width; the height plays no part.
        std::optional<QSizeF> containerSize;
    };

    explicit KelvoTextEditor(Werte werte, QWidget* parent = nullptr);
    ~KelvoTextEditor() override;

    // A view update: takes the new description and the binding's current text.
    void aktualisieren(Werte werte);
    void aktualisieren();

    QTextEdit* textView() const { return textView_; }
    const Werte& werte() const { return parent_; }
    bool fixeSpalte() const { return parent_.containerSize.has_value(); }

    // A bare caret changes nothing for the first three; the paragraph style takes the paragraph
    // around the selection's start.
    void applyScriptToSelection(TextScript script);
    void applyLetterSpacingToSelection(std::optional<double> points);
    void applyCharacterStyleToSelection(const CharacterStyle& style);
    void applyParagraphStyleToParagraph(const ParagraphStyle& style);

private:
    void textDidChange();
    void selectionDidChange();
    void publishSelectionState();
    void setzeSpalte();
    void setzeEditierbar();
    // The view's text as attributed text, read in full once and then patched at every change.
    const AttributedText& dokumentText();
    // Keeps the cached text in step with a change of the document: only the blocks around the
    // change are read back.
    void dokumentGeaendert(int position, int entfernt, int hinzu);
    // op changes the text and gives the range whose formats it changed.
    void formatiere(bool brauchtAuswahl,
                    const std::function<std::optional<TextRange>(AttributedText&, TextRange)>& op);

    Werte parent_;
    QTextEdit* textView_ = nullptr;
    QPointer<KelvoTextEditorController> controller_;
    bool formatiert_ = false;
    TextRange gemeldet_;
    std::optional<AttributedText> dokumentText_;
};

} // namespace kelvo::ui
