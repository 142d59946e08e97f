#include "KelvoUI/qt/windows/KelvoDocumentInfoSheet.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "KelvoUI/localisation/GraphemeText.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoUI/qt/controls/KelvoTrennlinie.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/windows/KelvoTimestampFormatter.hpp"

namespace kelvo::ui {

namespace {

QString qt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString text(const char* key) {
    return qt(L10n::resolve(key));
}

QLabel* beschriftung(const QString& inhalt, bool sekundaer, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Document texts are never rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(inhalt);
    label->setFont(kelvoFont(DesignTokens::Typography::caption));
    if (sekundaer) label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// The 96 × 120 box: the thumbnail fitted with its aspect ratio kept, else the file glyph.
class Vorschaubild : public QWidget {
public:
    Vorschaubild(const std::optional<QImage>& bild, QWidget* parent)
        : QWidget(parent)
        , bild_(bild) {
        setFixedSize(96, 120);
        setObjectName(QStringLiteral("kelvo.info.vorschaubild"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = kelvoTheme(this);
        QPainter painter(this);
        painter.fillRect(rect(), qColor(theme.backgroundTertiary));
        if (bild_ && !bild_->isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            const QSizeF groesse = QSizeF(bild_->size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
            const QRectF ziel(QPointF((width() - groesse.width()) / 2, (height() - groesse.height()) / 2),
                              groesse);
            painter.drawImage(ziel, *bild_);
        } else {
            const double seite = DesignTokens::Layout::punkte(DesignTokens::Layout::GlyphSize::hero);
            painter.save();
            painter.translate((width() - seite) / 2, (height() - seite) / 2);
            KelvoGlyphView::zeichne(painter, KelvoGlyph::file, false, seite, qColor(theme.textSecondary),
                                    theme);
            painter.restore();
        }
        painter.setPen(QPen(qColor(theme.separator), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    }

private:
    std::optional<QImage> bild_;
};

QString verbunden(const std::vector<std::string>& teile) {
    QStringList liste;
    for (const auto& t : teile)
        liste << qt(t);
    return liste.join(QStringLiteral(", "));
}

} // namespace

KelvoDocumentInfoSheet::KelvoDocumentInfoSheet(KelvoDocumentInfo info, OnSave onSave, QWidget* fenster)
    : KelvoSheet(text("document.info.title"), std::nullopt, std::nullopt, Breite::breit, fenster)
    , info_(std::move(info))
    , keywordTextAnfang_(verbunden(info_.keywords))
    , onSave_(std::move(onSave)) {
    // Thumbnail column beside the editable fields.
    auto* oben = new QWidget;
    auto* obenZeile = new QHBoxLayout(oben);
    obenZeile->setContentsMargins(0, 0, 0, 0);
    obenZeile->setSpacing(12);
    auto* vorschau = new QVBoxLayout;
    vorschau->setSpacing(4);
    vorschau->addWidget(new Vorschaubild(info_.thumbnail, oben), 0, Qt::AlignHCenter);
    auto* vorschauText = beschriftung(
        text(info_.thumbnail ? "document.info.thumbnail" : "document.info.noThumbnail"), true, oben);
    vorschau->addWidget(vorschauText, 0, Qt::AlignHCenter);
    vorschau->addStretch(1);
    obenZeile->addLayout(vorschau);

    auto* felder = new QVBoxLayout;
    felder->setSpacing(6);
    const auto feldZeile = [&](const char* key, const QString& wert) {
        auto* block = new QVBoxLayout;
        block->setSpacing(2);
        const QString name = text(key);
        block->addWidget(beschriftung(name, true, oben));
        auto* eingabe = new QLineEdit(wert, oben);
        eingabe->setObjectName(QString::fromLatin1(key));
        eingabe->setAccessibleName(name);
        eingabe->setFocusPolicy(Qt::StrongFocus);
        block->addWidget(eingabe);
        felder->addLayout(block);
        return eingabe;
    };
    titel_ = feldZeile("document.info.documentTitle", qt(info_.title));
    autor_ = feldZeile("document.info.author", qt(info_.author));
    beschreibung_ = feldZeile("document.info.description", qt(info_.description));
    stichwoerter_ = feldZeile("document.info.keywords", keywordTextAnfang_);
    felder->addWidget(beschriftung(text("document.info.keywordsHint"), true, oben));
    copyright_ = feldZeile("document.info.copyright", qt(info_.copyright));
    obenZeile->addLayout(felder, 1);
    addInhalt(oben);

    addInhalt(new KelvoTrennlinie);

    auto* fakten = new QWidget;
    fakten->setObjectName(QStringLiteral("kelvo.info.fakten"));
    auto* faktenListe = new QVBoxLayout(fakten);
    faktenListe->setContentsMargins(0, 0, 0, 0);
    faktenListe->setSpacing(4);
    const auto fakt = [&](const char* key, const QString& wert) {
        auto* zeile = new QHBoxLayout;
        zeile->setSpacing(6);
        auto* name = beschriftung(text(key), true, fakten);
        name->setFixedWidth(130);
        zeile->addWidget(name, 0, Qt::AlignTop);
        auto* inhalt = beschriftung(wert, false, fakten);
        inhalt->setObjectName(QString::fromLatin1(key));
        inhalt->setTextInteractionFlags(Qt::TextSelectableByMouse);
        inhalt->setWordWrap(true);
        zeile->addWidget(inhalt, 1, Qt::AlignTop);
        faktenListe->addLayout(zeile);
    };
    fakt("document.info.sourceApp",
         qt(info_.appVersion.empty() ? info_.sourceApp : info_.sourceApp + " " + info_.appVersion));
    fakt("document.info.createdAt", qt(KelvoTimestampFormatter::display(info_.createdAt)));
    fakt("document.info.modifiedAt", qt(KelvoTimestampFormatter::display(info_.modifiedAt)));
    fakt("document.info.aiGenerated",
         text(info_.aiGenerated ? "document.info.aiGenerated.yes" : "document.info.aiGenerated.no"));
    fakt("document.info.documentID", info_.documentID.empty() ? QStringLiteral("—") : qt(info_.documentID));
    if (!info_.importedLayoutNames.empty())
        fakt("document.info.importedLayouts", verbunden(info_.importedLayoutNames));
    addInhalt(fakten);

    addAktion(new KelvoSheetCancel(text("common.cancel")));
    addAktion(new KelvoSheetConfirm(text("common.ok"), true, [this] { bestaetigen(); }));
}

KelvoDocumentInfoSheet* KelvoDocumentInfoSheet::zeigen(QWidget* fenster, KelvoDocumentInfo info,
                                                       OnSave onSave) {
    auto* sheet = new KelvoDocumentInfoSheet(std::move(info), std::move(onSave), fenster);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

std::vector<std::string> KelvoDocumentInfoSheet::parseKeywords(const std::string& text) {
    std::vector<std::string> stichwoerter;
    size_t anfang = 0;
    while (anfang <= text.size()) {
        const size_t ende = std::min(text.find_first_of(",;", anfang), text.size());
        auto stueck =
            GraphemeText::trimmingWhitespaceAndNewlines(std::string_view(text).substr(anfang, ende - anfang));
        if (!stueck.empty()) stichwoerter.push_back(std::move(stueck));
        anfang = ende + 1;
    }
    return stichwoerter;
}

QLineEdit* KelvoDocumentInfoSheet::feld(const QString& key) const {
    return findChild<QLineEdit*>(key);
}

void KelvoDocumentInfoSheet::bestaetigen() {
    info_.title = titel_->text().toStdString();
    info_.author = autor_->text().toStdString();
    info_.description = beschreibung_->text().toStdString();
    info_.copyright = copyright_->text().toStdString();
    // An untouched keyword text keeps the list as it was: a keyword holding "," or ";" would be split.
    if (stichwoerter_->text() != keywordTextAnfang_)
        info_.keywords = parseKeywords(stichwoerter_->text().toStdString());
    if (onSave_) onSave_(info_);
    accept();
}

} // namespace kelvo::ui
