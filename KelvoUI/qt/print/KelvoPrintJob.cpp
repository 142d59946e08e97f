/*
 * Turns the settings' page range into pages and steps the preview's page and zoom within their
 * limits. pageIndices and pageIndexCount share kpjGrenzen, so list and count agree. The job does
 * not store the page count, so callers pass the current one.
 */
#include "KelvoUI/qt/print/KelvoPrintJob.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace kelvo::ui {

namespace {

// The 1-based first and last page to print; first above last when there is none.
std::pair<std::int64_t, std::int64_t> kpjGrenzen(const KelvoPrintSettings& settings, std::int64_t pageCount) {
    if (pageCount <= 0) return {1, 0};
    if (!settings.pageRange) return {1, pageCount};
    // Of 10 pages, the range 3 to 99 gives 3 to 10; 12 to 15 gives 12 to 10, which is empty.
    return {std::max<std::int64_t>(settings.pageRange->first, 1),
            std::min(settings.pageRange->last, pageCount)};
}

} // namespace

std::vector<std::int64_t> KelvoPrintJob::pageIndices(std::int64_t pageCount) const {
    const auto [unten, oben] = kpjGrenzen(settings, pageCount);
    std::vector<std::int64_t> seiten;
    if (unten > oben) return seiten;
    seiten.reserve(static_cast<size_t>(oben - unten + 1));
    for (std::int64_t seite = unten; seite <= oben; ++seite)
        seiten.push_back(seite - 1);
    return seiten;
}

std::int64_t KelvoPrintJob::pageIndexCount(std::int64_t pageCount) const {
    const auto [unten, oben] = kpjGrenzen(settings, pageCount);
    return unten > oben ? 0 : oben - unten + 1;
}

std::int64_t KelvoPrintJob::copies() const {
    return std::max<std::int64_t>(settings.copies, 1);
}

void KelvoPrintJob::clampPageIndex(std::int64_t pageCount) {
    // The upper bound is kept at 0 or more, since std::clamp needs ordered bounds even without
    // pages.
    currentPageIndex =
        std::clamp<std::int64_t>(currentPageIndex, 0, std::max<std::int64_t>(0, pageCount - 1));
}

void KelvoPrintJob::showNextPage(std::int64_t pageCount) {
    // The check avoids signed overflow; clamping then keeps the last page in place.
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

// Zoom 40 goes to 25, not 15.
void KelvoPrintJob::zoomOut() {
    zoomPercent =
        zoomPercent <= minPreviewZoom + previewZoomStep ? minPreviewZoom : zoomPercent - previewZoomStep;
}

void KelvoPrintJob::resetZoom() {
    zoomPercent = 100;
}

} // namespace kelvo::ui
