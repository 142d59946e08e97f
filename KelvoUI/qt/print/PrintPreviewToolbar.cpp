#include "KelvoUI/qt/print/PrintPreviewToolbar.hpp"

#include <QHBoxLayout>
#include <algorithm>
#include <limits>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoIconButton.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"

namespace kelvo::ui {

namespace {

constexpr DesignTokens::FontToken pptSchrift{DesignTokens::FontToken::Familie::sans,
                                             DesignTokens::Typography::caption.pixelSize,
                                             DesignTokens::FontToken::Gewicht::regular, true};

} // namespace

PrintPreviewToolbar::PrintPreviewToolbar(const KelvoPrintJob& job, std::int64_t pageCount, QWidget* parent)
    : QWidget(parent)
    , job_(job)
    , pageCount_(std::max<std::int64_t>(pageCount, 1)) {
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(6);
    const auto knopf = [this](KelvoGlyph glyph, std::string_view key, std::function<void()> aktion) {
        auto* k = new KelvoIconButton(glyph, false, key, std::nullopt, false, std::move(aktion), this);
        k->setObjectName(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
        return k;
    };
    vorige_ = knopf(KelvoGlyph::caretLeft, "common.print.previousPage",
                    [this] { aendere(&KelvoPrintJob::showPreviousPage); });
    seitenText_ = new KelvoThemaText(QString(), pptSchrift, KelvoThemaText::Rolle::textSecondary, this);
    naechste_ = knopf(KelvoGlyph::caretRight, "common.print.nextPage", [this] {
        job_.showNextPage(pageCount_);
        zeige();
        emit jobChanged(job_);
    });
    kleiner_ = knopf(KelvoGlyph::magnifyingGlassMinus, "common.print.zoomOut",
                     [this] { aendere(&KelvoPrintJob::zoomOut); });
    zoomText_ = new KelvoThemaText(QString(), pptSchrift, KelvoThemaText::Rolle::textSecondary, this);
    zoomText_->setFixedWidth(44);
    zoomText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    groesser_ = knopf(KelvoGlyph::magnifyingGlassPlus, "common.print.zoomIn",
                      [this] { aendere(&KelvoPrintJob::zoomIn); });
    zurueck_ = knopf(KelvoGlyph::arrowsOut, "common.print.zoomReset",
                     [this] { aendere(&KelvoPrintJob::resetZoom); });
    zeile->addWidget(vorige_, 0, Qt::AlignVCenter);
    zeile->addWidget(seitenText_, 0, Qt::AlignVCenter);
    zeile->addWidget(naechste_, 0, Qt::AlignVCenter);
    zeile->addStretch(1);
    zeile->addWidget(kleiner_, 0, Qt::AlignVCenter);
    zeile->addWidget(zoomText_, 0, Qt::AlignVCenter);
    zeile->addWidget(groesser_, 0, Qt::AlignVCenter);
    zeile->addWidget(zurueck_, 0, Qt::AlignVCenter);
    zeige();
}

void PrintPreviewToolbar::setJob(const KelvoPrintJob& job) {
    job_ = job;
    zeige();
}

void PrintPreviewToolbar::setPageCount(std::int64_t pageCount) {
    pageCount_ = std::max<std::int64_t>(pageCount, 1);
    zeige();
}

void PrintPreviewToolbar::aendere(void (KelvoPrintJob::*schritt)()) {
    (job_.*schritt)();
    zeige();
    emit jobChanged(job_);
}

void PrintPreviewToolbar::zeige() {
    const std::int64_t seite = job_.currentPageIndex < std::numeric_limits<std::int64_t>::max()
                                   ? job_.currentPageIndex + 1
                                   : job_.currentPageIndex;
    seitenText_->setText(
        QString::fromStdString(L10n::string("common.print.pageIndicator", seite, pageCount_)));
    zoomText_->setText(QString::number(job_.zoomPercent) + QStringLiteral(" %"));
    vorige_->setEnabled(job_.currentPageIndex >= 1);
    naechste_->setEnabled(job_.currentPageIndex < pageCount_ - 1);
    kleiner_->setEnabled(job_.zoomPercent > KelvoPrintJob::minPreviewZoom);
    groesser_->setEnabled(job_.zoomPercent < KelvoPrintJob::maxPreviewZoom);
    zurueck_->setEnabled(job_.zoomPercent != 100);
}

} // namespace kelvo::ui
