#include "KelvoAssetKit/qt/snapshots/SnapshotCaptureSheet.hpp"

#include "KelvoAssetKit/qt/AssetKitTexts.hpp"
#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoUI/qt/controls/KelvoThemaGlyph.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <algorithm>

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

constexpr int polster = 12;
constexpr int zeilenAbstand = 9;
constexpr int minimaleBreite = 360;
constexpr int idealeBreite = 420;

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
        painter.drawPath(ui::stetigesRundRechteck(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6));
    }
};

} // namespace snapshot_capture_sheet

SnapshotCaptureSheet::SnapshotCaptureSheet(const std::string& documentTitle, const std::string& appName,
                                           OnCapture onCapture, QWidget* fenster)
    : ui::KelvoEigenesSheet(fenster)
    , onCapture_(std::move(onCapture)) {
    using namespace snapshot_capture_sheet;
    setObjectName(QStringLiteral("kelvo.snapshot.sheet"));
    setWindowTitle(text("snapshot.title"));
    setMinimumWidth(minimaleBreite);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(polster, polster, polster, polster);
    spalte->setSpacing(zeilenAbstand);

    // The camera in the accent, beside the title over the document line.
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(6);
    auto* kamera =
        new ui::KelvoThemaGlyph(ui::KelvoGlyph::camera, ui::DesignTokens::Layout::GlyphSize::sidebar,
                                KelvoThemaText::Rolle::accent, QSize(20, 20));
    kamera->setObjectName(QStringLiteral("kelvo.snapshot.camera"));
    kopf->addWidget(kamera, 0, Qt::AlignVCenter);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    title_ = new KelvoThemaText(text("snapshot.title"), ui::DesignTokens::Typography::headline,
                                KelvoThemaText::Rolle::textPrimary);
    title_->setObjectName(QStringLiteral("kelvo.snapshot.title"));
    subtitle_ =
        new KelvoThemaText(text("snapshot.subtitle", documentTitle, appName),
                           ui::DesignTokens::Typography::caption, KelvoThemaText::Rolle::textSecondary);
    subtitle_->setObjectName(QStringLiteral("kelvo.snapshot.subtitle"));
    // A document title may hold anything: never rich text.
    title_->setTextFormat(Qt::PlainText);
    subtitle_->setTextFormat(Qt::PlainText);
    subtitle_->setWordWrap(true);
    texte->addWidget(title_);
    texte->addWidget(subtitle_);
    kopf->addLayout(texte, 1);
    spalte->addLayout(kopf);

    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("kelvo.snapshot.name"));
    name_->setPlaceholderText(text("snapshot.namePlaceholder"));
    // Qt does not name a field by its placeholder, so the placeholder is given as its name.
    name_->setAccessibleName(text("snapshot.namePlaceholder"));
    spalte->addWidget(name_);

    auto* noteColumn = new QVBoxLayout;
    noteColumn->setSpacing(4);
    noteColumn->addWidget(new KelvoThemaText(text("snapshot.noteLabel"),
                                             ui::DesignTokens::Typography::caption,
                                             KelvoThemaText::Rolle::textSecondary));
    note_ = new QPlainTextEdit;
    note_->setObjectName(QStringLiteral("kelvo.snapshot.note"));
    note_->setAccessibleName(text("snapshot.noteLabel"));
    note_->setFont(ui::kelvoFont(ui::DesignTokens::Typography::body));
    note_->setFrameShape(QFrame::NoFrame);
    noteColumn->addWidget(new NoteFrame(note_));
    spalte->addLayout(noteColumn);

    auto* hint = new KelvoThemaText(text("snapshot.repositoryHint"), ui::DesignTokens::Typography::caption,
                                    KelvoThemaText::Rolle::textSecondary);
    hint->setObjectName(QStringLiteral("kelvo.snapshot.hint"));
    hint->setWordWrap(true);
    spalte->addWidget(hint);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(new ui::KelvoSheetCancel(text("snapshot.cancel")), 0, Qt::AlignVCenter);
    capture_ = new ui::KelvoSheetConfirm(text("snapshot.capture"), false, [this] { capture(); });
    capture_->setObjectName(QStringLiteral("kelvo.snapshot.capture"));
    knoepfe->addWidget(capture_, 0, Qt::AlignVCenter);
    spalte->addLayout(knoepfe);

    connect(note_, &QPlainTextEdit::textChanged, this, [this] {
        capture_->setIstAktiv(SnapshotRequest::acceptsNote(note_->toPlainText().toStdString()));
    });
    name_->setFocus();
}

QSize SnapshotCaptureSheet::sizeHint() const {
    const int breite = std::max(snapshot_capture_sheet::idealeBreite, layout()->minimumSize().width());
    const int hoehe =
        layout()->hasHeightForWidth() ? layout()->heightForWidth(breite) : layout()->sizeHint().height();
    return {breite, hoehe};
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
