/*
 * Paints a template's preview picture or, while it holds none, the template's branded background.
 * Showing the widget, or setting a new template id while it is visible, leads to a request to the
 * provider; the answer stores the picture, ends the busy state and repaints. The held picture and
 * the busy flag decide what is painted. A shared life flag and the id captured with each request
 * decide whether an answer still counts.
 */
#include "KelvoUI/qt/start/TemplatePreviewImage.hpp"

#include <QPainter>
#include <QProgressBar>

#include "KelvoUI/qt/brand/AppBrandBackground.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

// Painting casts the template's background style straight to the brand background's style, so the
// numeric values of both enums must agree.
static_assert(static_cast<int>(AppBrandBackground::Style::dots) ==
                  static_cast<int>(TemplateBackgroundStyle::dots) &&
              static_cast<int>(AppBrandBackground::Style::grid) ==
                  static_cast<int>(TemplateBackgroundStyle::grid));

TemplatePreviewImage::TemplatePreviewImage(Template vorlage, Provider provider, QWidget* parent)
    : QWidget(parent)
    , vorlage_(std::move(vorlage))
    , provider_(std::move(provider))
    , anzeige_(new QProgressBar(this)) {
    anzeige_->setObjectName("vorschauLaeuft");
    anzeige_->setRange(0, 0); // indeterminate
    anzeige_->setTextVisible(false);
    anzeige_->setFixedSize(48, 6);
    anzeige_->hide();
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(1, 1);
}

TemplatePreviewImage::~TemplatePreviewImage() {
    *lebt_ = false;
}

void TemplatePreviewImage::setTemplate(Template vorlage) {
    // Compared before the move below overwrites the old id.
    const bool neu = vorlage.id != vorlage_.id;
    vorlage_ = std::move(vorlage);
    update();
    if (neu && isVisible()) lade();
}

void TemplatePreviewImage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    lade();
}

void TemplatePreviewImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    platziereAnzeige();
}

void TemplatePreviewImage::platziereAnzeige() {
    anzeige_->move((width() - anzeige_->width()) / 2, (height() - anzeige_->height()) / 2);
}

void TemplatePreviewImage::lade() {
    // A new key asks again even while an earlier answer is still out.
    if (!bild_.isNull() || !provider_) return;
    // Set before the call because the provider may answer within it; set afterwards, the busy
    // state would stay on for good.
    laeuft_ = true;
    platziereAnzeige();
    anzeige_->show();
    update();
    // The request holds only a weak reference, so a pending answer does not prolong the flag's
    // life, and no member is touched before the flag is checked.
    std::weak_ptr<bool> lebt = lebt_;
    provider_(vorlage_, [this, lebt, id = vorlage_.id](QImage antwort) {
        const auto gueltig = lebt.lock();
        if (!gueltig || !*gueltig) return;
        // A late answer for an earlier key would show another template's picture.
        if (id != vorlage_.id) return;
        laeuft_ = false;
        anzeige_->hide();
        // A null answer leaves no picture: the background with the glyph stays, and the next
        // showing asks again.
        bild_ = std::move(antwort);
        update();
    });
}

void TemplatePreviewImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!bild_.isNull()) {
        // Whole picture, aspect kept: letterboxed, never cropped.
        const QSize passend = bild_.size().scaled(size(), Qt::KeepAspectRatio);
        // A 400 × 300 picture in a 200 × 200 widget becomes 200 × 150 and starts at y = 25.
        const QRect ziel(QPoint((width() - passend.width()) / 2, (height() - passend.height()) / 2), passend);
        painter.drawImage(ziel, bild_);
        return;
    }
    const AppIdentity identity = vorlage_.identity();
    const DesignTokens::Theme theme = kelvoTheme(this);
    AppBrandBackground::zeichne(painter, QSizeF(size()), identity.accentColor,
                                static_cast<AppBrandBackground::Style>(vorlage_.backgroundStyle), 0.14, theme,
                                layoutDirection());
    // The busy indicator sits in the middle, where the glyph would go.
    if (laeuft_) return;
    const double seite = DesignTokens::Layout::punkte(DesignTokens::Layout::GlyphSize::sidebar);
    painter.translate((width() - seite) / 2.0, (height() - seite) / 2.0);
    KelvoGlyphView::zeichne(painter, KelvoGlyph::file, false, seite, qColor(identity.accentColor), theme);
}

} // namespace kelvo::ui
