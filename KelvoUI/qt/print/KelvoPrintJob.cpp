#include "print/KelvoPrintJob.hpp"

#include <algorithm>
#include <limits>

namespace kelvo::ui {

std::vector<std::int64_t> KelvoPrintJob::pageIndices(std::int64_t pageCount) const {
    std::vector<std::int64_t> seiten;
    if (pageCount <= 0) return seiten;
    std::int64_t unten = 1;
    std::int64_t oben = pageCount;
    if (settings.pageRange) {
        unten = std::max<std::int64_t>(settings.pageRange->first, 1);
        oben = std::min(settings.pageRange->last, pageCount);
    }
    if (unten > oben) return seiten;
    seiten.reserve(static_cast<size_t>(oben - unten + 1));
    for (std::int64_t seite = unten; seite <= oben; ++seite)
        seiten.push_back(seite - 1);
    return seiten;
}

std::int64_t KelvoPrintJob::copies() const {
    return std::max<std::int64_t>(settings.copies, 1);
}

void KelvoPrintJob::clampPageIndex(std::int64_t pageCount) {
    currentPageIndex =
        std::clamp<std::int64_t>(currentPageIndex, 0, std::max<std::int64_t>(0, pageCount - 1));
}

void KelvoPrintJob::showNextPage(std::int64_t pageCount) {
    if (currentPageIndex < std::numeric_limits<std::int64_t>::max()) ++currentPageIndex;
    clampPageIndex(pageCount);
}

void KelvoPrintJob::showPreviousPage() {
    currentPageIndex = currentPageIndex > 0 ? currentPageIndex - 1 : 0;
}

void KelvoPrintJob::zoomIn() {
    // Compared before adding, so a stored extreme cannot overflow.
    zoomPercent =
        zoomPercent >= maxPreviewZoom - previewZoomStep ? maxPreviewZoom : zoomPercent + previewZoomStep;
}

void KelvoPrintJob::zoomOut() {
    zoomPercent =
        zoomPercent <= minPreviewZoom + previewZoomStep ? minPreviewZoom : zoomPercent - previewZoomStep;
}

void KelvoPrintJob::resetZoom() {
    zoomPercent = 100;
}

} // namespace kelvo::ui
