// What other views hold to drive a rich-text editor: they read its selection, follow the paragraph
// style at the caret, and format the selection. The link to the editor is weak: once the editor is
// gone, every query answers for a missing view and every operation does nothing.
#pragma once

#include <cstdint>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QSizeF>

#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/text/AttributedText.hpp"
#include "KelvoUI/text/CharacterStyle.hpp"
#include "KelvoUI/text/ParagraphStyle.hpp"
#include "KelvoUI/text/TextScript.hpp"

namespace kelvo::ui {

class KelvoTextEditor;

class KelvoTextEditorController : public QObject {
    Q_OBJECT
public:
    explicit KelvoTextEditorController(QObject* parent = nullptr);

    // Set by the editor; the editor made last wins.
    KelvoTextEditor* coordinator() const { return coordinator_; }
    void setCoordinator(KelvoTextEditor* editor) { coordinator_ = editor; }

    // Counts selection reports; wraps to 0.
    std::uint64_t selectionRevision() const { return selectionRevision_; }
    const std::optional<UUID>& currentParagraphStyleID() const { return currentParagraphStyleID_; }

    // (notFound, 0) without an editor.
    TextRange selectedRange() const;
    bool hasSelection() const;
    // The text column: its width and unlimited height; none without an editor.
    std::optional<QSizeF> textContainerSize() const;
    bool isTextViewVerticallyResizable() const;

    void apply(TextScript script);
    // None removes the letter spacing.
    void applyLetterSpacing(std::optional<double> points);
    void apply(const CharacterStyle& style);
    void apply(const ParagraphStyle& style);

    // Assigns the id only when it differs; counts every report.
    void publishSelectionState(const std::optional<UUID>& paragraphStyleID);

signals:
    // Sent once the value has changed: Qt's notifications follow a change, they have no form that
    // comes before it.
    void selectionRevisionChanged(quint64 revision);
    void currentParagraphStyleIDChanged();

private:
    QPointer<KelvoTextEditor> coordinator_;
    std::uint64_t selectionRevision_ = 0;
    std::optional<UUID> currentParagraphStyleID_;
};

} // namespace kelvo::ui
