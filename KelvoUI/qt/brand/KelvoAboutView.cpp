#include "KelvoUI/qt/brand/KelvoAboutView.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/brand/AppBrandBackground.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTextfarbe.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#ifndef KELVO_BUILD_NUMBER
// A build that passes no number still compiles; the empty string is what buildNumber() tests for.
#define KELVO_BUILD_NUMBER ""
#endif

namespace kelvo::ui {

namespace {

// The identity's glyph three times its hero size, in its accent colour.
class AboutGlyph : public QWidget {
public:
    AboutGlyph(const AppIdentity& identity, QWidget* parent)
        : QWidget(parent)
        , identity_(identity) {
        // Has to match the 96 handed to zeichne in paintEvent.
        setFixedSize(96, 96);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        KelvoGlyphView::zeichne(painter, identity_.glyph, false, 96, qColor(identity_.accentColor),
                                DesignTokens::Themes::dark());
    }

private:
    AppIdentity identity_;
};

QLabel* text(const std::string& inhalt, const DesignTokens::FontToken& schrift,
             const DesignTokens::KelvoColor& farbe, QWidget* parent) {
    auto* label = new QLabel(QString::fromStdString(inhalt), parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(kelvoFont(schrift));
    setKelvoTextfarbe(label, qColor(farbe));
    return label;
}

// The build number given to the build (KELVO_BUILD_NUMBER), else "—".
std::string buildNumber() {
    const std::string_view nummer = KELVO_BUILD_NUMBER;
    return nummer.empty() ? std::string("\u2014") : std::string(nummer);
}

} // namespace

KelvoAboutView::KelvoAboutView(AppIdentity identity, QWidget* promotion, QWidget* parent)
    : QWidget(parent)
    , identity_(std::move(identity)) {
    const DesignTokens::Theme& dunkel = DesignTokens::Themes::dark();
    // Set before rect() is read below, which gives the background its 800 × 600.
    setFixedSize(breite, hoehe);

    hintergrund_ = new AppBrandBackground(identity_, AppBrandBackground::Style::waves, 0.4, this);
    setKelvoTheme(hintergrund_, dunkel);
    hintergrund_->setGeometry(rect());

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(24, 24, 24, 24);
    spalte->setSpacing(12);
    spalte->addStretch(1);

    const QIcon appIcon = QApplication::windowIcon();
    if (!appIcon.isNull()) {
        auto* bild = new QLabel(this);
        bild->setFixedSize(128, 128);
        // QIcon may return a pixmap smaller than asked for, so it is scaled to the exact device
        // size: at a pixel ratio of 1.5 that is 192 × 192, shown in the 128 × 128 label.
        bild->setPixmap(appIcon.pixmap(QSize(128, 128), devicePixelRatioF())
                            .scaled(QSize(128, 128) * devicePixelRatioF(), Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation));
        bild->setScaledContents(true);
        icon_ = bild;
    } else {
        icon_ = new AboutGlyph(identity_, this);
    }
    spalte->addWidget(icon_, 0, Qt::AlignHCenter);

    titel_ = text(identity_.name,
                  {DesignTokens::FontToken::Familie::sans, 34, DesignTokens::FontToken::Gewicht::semibold},
                  dunkel.textPrimary, this);
    spalte->addWidget(titel_, 0, Qt::AlignHCenter);

    auto* versionszeile = new QHBoxLayout;
    versionszeile->setSpacing(6);
    version_ = text(L10n::string("about.version", std::string(KelvoAbout::version)),
                    DesignTokens::Typography::body, dunkel.textSecondary, this);
    auto* punkt = text(L10n::resolve("\u00B7"), DesignTokens::Typography::body, dunkel.textSecondary, this);
    build_ = text(L10n::string("about.build", buildNumber()), DesignTokens::Typography::body,
                  dunkel.textSecondary, this);
    versionszeile->addWidget(version_, 0, Qt::AlignVCenter);
    versionszeile->addWidget(punkt, 0, Qt::AlignVCenter);
    versionszeile->addWidget(build_, 0, Qt::AlignVCenter);
    spalte->addLayout(versionszeile);
    // setAlignment finds the row only once it is in the column, so this follows addLayout.
    spalte->setAlignment(versionszeile, Qt::AlignHCenter);

    // The key is built from the id: an id of draw looks up about.description.draw, so changing an
    // id also changes which text is found.
    beschreibung_ = text(L10n::resolve("about.description." + identity_.id), DesignTokens::Typography::body,
                         dunkel.textPrimary, this);
    // Lines break where the width below reaches its limit: text measuring 300 gives a label of
    // 302, text measuring 700 gives min(520, 702) = 520 and wraps.
    beschreibung_->setWordWrap(true);
    beschreibung_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // As wide as the text on one line, at most 520; the height follows the wrapped lines.
    beschreibung_->setFixedWidth(
        std::min(520, beschreibung_->fontMetrics().horizontalAdvance(beschreibung_->text()) + 2));
    beschreibung_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    spalte->addWidget(beschreibung_, 0, Qt::AlignHCenter);

    if (promotion != nullptr) {
        // As a child the promotion is deleted with the view, so its pointer must not be used
        // beyond that.
        promotion->setParent(this);
        spalte->addWidget(promotion, 0, Qt::AlignHCenter);
    }
    spalte->addStretch(1);

    copyright_ =
        text(L10n::resolve("about.copyright"), DesignTokens::Typography::caption, dunkel.textSecondary, this);
    copyright_->setContentsMargins(0, 0, 0, 12);
    spalte->addWidget(copyright_, 0, Qt::AlignHCenter);
    // Widgets created later stack above earlier ones; lowering the background puts it beneath its
    // siblings whatever the order above.
    hintergrund_->lower();
}

// hintergrund_ is set by the time this runs, because Qt holds back a resize made before the first
// show until the widget is shown.
void KelvoAboutView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    hintergrund_->setGeometry(rect());
}

} // namespace kelvo::ui
