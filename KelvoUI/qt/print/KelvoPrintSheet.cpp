#include "KelvoUI/qt/print/KelvoPrintSheet.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>
#include <algorithm>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoUI/qt/print/KelvoPrintable.hpp"
#include "KelvoUI/qt/print/PrintPreviewToolbar.hpp"
#include "KelvoUI/qt/print/PrintPreviewView.hpp"
#include "KelvoUI/qt/print/PrintSettingsView.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

namespace {

std::int64_t kpsSeiten(const std::shared_ptr<KelvoPrintable>& printable) {
    return printable ? printable->pageCount() : 0;
}

} // namespace

KelvoPrintSheet::KelvoPrintSheet(std::shared_ptr<KelvoPrintable> printable,
                                 const KelvoPrintSettings& settings, OnPrint onPrint, QWidget* fenster)
    : KelvoSheet(QString::fromStdString(L10n::resolve("common.print.title")), std::nullopt, std::nullopt,
                 Breite::breit, fenster)
    , printable_(std::move(printable))
    , onPrint_(std::move(onPrint))
    , job_(settings) {
    const std::int64_t seiten = kpsSeiten(printable_);
    auto* zeile = new QWidget;
    auto* spalten = new QHBoxLayout(zeile);
    spalten->setContentsMargins(0, 0, 0, 0);
    spalten->setSpacing(12);

    auto* links = new QVBoxLayout;
    links->setSpacing(6);
    vorschau_ = new PrintPreviewView(printable_, job_.settings, job_.currentPageIndex, job_.zoomPercent);
    vorschau_->setObjectName(QStringLiteral("print.preview"));
    vorschau_->setMinimumSize(280, 360);
    vorschau_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    vorschau_->installEventFilter(this);
    leiste_ = new PrintPreviewToolbar(job_, std::max<std::int64_t>(seiten, 1));
    links->addWidget(vorschau_, 1);
    links->addWidget(leiste_);
    spalten->addLayout(links, 320);

    formular_ = new PrintSettingsView(job_.settings, seiten);
    formular_->setMinimumWidth(260);
    formular_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    spalten->addWidget(formular_, 300, Qt::AlignTop);
    addInhalt(zeile);

    abbrechen_ = new KelvoSheetCancel(QString::fromStdString(L10n::resolve("common.cancel")));
    bestaetigen_ = new KelvoSheetConfirm(QString::fromStdString(L10n::resolve("common.print.title")), true,
                                         [this] { drucken(); });
    bestaetigen_->setObjectName(QStringLiteral("print.confirm"));
    addAktion(abbrechen_);
    addAktion(bestaetigen_);

    connect(leiste_, &PrintPreviewToolbar::jobChanged, this,
            [this](const KelvoPrintJob& job) { setzeJob(job); });
    connect(formular_, &PrintSettingsView::settingsChanged, this, [this](const KelvoPrintSettings& s) {
        KelvoPrintJob job = job_;
        job.settings = s;
        setzeJob(job);
    });
}

void KelvoPrintSheet::setzeJob(const KelvoPrintJob& job) {
    job_ = job;
    vorschau_->setSettings(job_.settings);
    vorschau_->setPageIndex(job_.currentPageIndex);
    vorschau_->setZoomPercent(job_.zoomPercent);
    leiste_->setJob(job_);
}

void KelvoPrintSheet::drucken() {
    // A number typed but not yet left counts.
    formular_->uebernehmeEingaben();
    if (onPrint_) onPrint_(job_.settings);
    accept();
}

void KelvoPrintSheet::showEvent(QShowEvent* event) {
    KelvoPrintJob job = job_;
    job.clampPageIndex(kpsSeiten(printable_));
    setzeJob(job);
    KelvoSheet::showEvent(event);
}

bool KelvoPrintSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == vorschau_ && event->type() == QEvent::Resize) {
        QPainterPath form = stetigesRundRechteck(QRectF(vorschau_->rect()), 6);
        vorschau_->setMask(QRegion(form.toFillPolygon().toPolygon()));
    }
    return KelvoSheet::eventFilter(watched, event);
}

} // namespace kelvo::ui
