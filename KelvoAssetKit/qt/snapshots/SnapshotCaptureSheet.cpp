#include "KelvoAssetKit/qt/snapshots/SnapshotCaptureSheet.hpp"

#include "KelvoAssetKit/qt/AssetKitTexts.hpp"
#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoUI/qt/controls/KelvoThemaGlyph.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kelvo::assets {

using qttexts::text;
using ui::KelvoThemaText;

namespace snapshot_capture_sheet {

// The note editor inside a rounded 1-point line in the theme's separator colour.
class NoteFrame : public QWidget {
public:
    explicit NoteFrame(QPlainTextEdit* editor) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(3, 3, 3, 3);
        layout->addWidget(editor);
        setMinimumHeight(72);
        setMaximumHeight(120);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ui::qColor(ui::kelvoTheme(this).separator), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
};

} // namespace snapshot_capture_sheet

SnapshotCaptureSheet::SnapshotCaptureSheet(const std::string& documentTitle, const std::string& appName,
                                           OnCapture onCapture, QWidget* fenster)
    : KelvoSheet(text("snapshot.title"), text("snapshot.subtitle", documentTitle, appName), std::nullopt,
                 Breite::mittel, fenster)
    , onCapture_(std::move(onCapture)) {
    setObjectName(QStringLiteral("kelvo.snapshot.sheet"));
    // The camera leads the title row, in the accent.
    if (auto* kopf = findChild<QWidget*>(QStringLiteral("kelvo.sheet.kopf"))) {
        if (auto* zeile = qobject_cast<QHBoxLayout*>(kopf->layout())) {
            auto* kamera =
                new ui::KelvoThemaGlyph(ui::KelvoGlyph::camera, ui::DesignTokens::Layout::GlyphSize::sidebar,
                                        KelvoThemaText::Rolle::accent, QSize(20, 20), kopf);
            kamera->setObjectName(QStringLiteral("kelvo.snapshot.camera"));
            zeile->insertWidget(0, kamera, 0, Qt::AlignVCenter);
        }
    }

    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("kelvo.snapshot.name"));
    name_->setPlaceholderText(text("snapshot.namePlaceholder"));
    name_->setAccessibleName(text("snapshot.namePlaceholder"));
    addInhalt(name_);

    auto* noteBlock = new QWidget;
    auto* noteColumn = new QVBoxLayout(noteBlock);
    noteColumn->setContentsMargins(0, 0, 0, 0);
    noteColumn->setSpacing(4);
    noteColumn->addWidget(new KelvoThemaText(text("snapshot.noteLabel"),
                                             ui::DesignTokens::Typography::caption,
                                             KelvoThemaText::Rolle::textSecondary));
    note_ = new QPlainTextEdit;
    note_->setObjectName(QStringLiteral("kelvo.snapshot.note"));
    note_->setAccessibleName(text("snapshot.noteLabel"));
    note_->setFont(ui::kelvoFont(ui::DesignTokens::Typography::body));
    note_->setFrameShape(QFrame::NoFrame);
    // Tab moves on to the buttons rather than into the note.
    note_->setTabChangesFocus(true);
    noteColumn->addWidget(new snapshot_capture_sheet::NoteFrame(note_));
    addInhalt(noteBlock);

    auto* hint = new KelvoThemaText(text("snapshot.repositoryHint"), ui::DesignTokens::Typography::caption,
                                    KelvoThemaText::Rolle::textSecondary);
    hint->setWordWrap(true);
    addInhalt(hint);

    addAktion(new ui::KelvoSheetCancel(text("snapshot.cancel")));
    capture_ = new ui::KelvoSheetConfirm(text("snapshot.capture"), false, [this] { capture(); });
    capture_->setObjectName(QStringLiteral("kelvo.snapshot.capture"));
    addAktion(capture_);
    connect(note_, &QPlainTextEdit::textChanged, this, [this] {
        capture_->setIstAktiv(SnapshotRequest::acceptsNote(note_->toPlainText().toStdString()));
    });
    name_->setFocus();
}

SnapshotCaptureSheet* SnapshotCaptureSheet::zeigen(QWidget* fenster, const std::string& documentTitle,
                                                   const std::string& appName, OnCapture onCapture) {
    auto* sheet = new SnapshotCaptureSheet(documentTitle, appName, std::move(onCapture), fenster);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

void SnapshotCaptureSheet::capture() {
    const auto request =
        SnapshotRequest::fromInput(name_->text().toStdString(), note_->toPlainText().toStdString());
    if (!request.note || request.note->empty()) return;
    if (onCapture_) onCapture_(request);
    accept();
}

} // namespace kelvo::assets
