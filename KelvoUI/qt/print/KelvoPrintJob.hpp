// The state of one print dialog: the settings, the page shown in the preview and its zoom, with the
// rules for stepping through pages and zoom levels and for turning the range into pages to print.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "KelvoUI/qt/print/KelvoPrintSettings.hpp"

namespace kelvo::ui {

struct KelvoPrintJob {
    static constexpr std::int64_t minPreviewZoom = 25;
    static constexpr std::int64_t maxPreviewZoom = 400;
    static constexpr std::int64_t previewZoomStep = 25;

    // Page 0 at 100 %.
    explicit KelvoPrintJob(KelvoPrintSettings settings)
        : settings(std::move(settings)) {}

    KelvoPrintSettings settings;
    // Zero-based.
    std::int64_t currentPageIndex = 0;
    std::int64_t zoomPercent = 100;

    // Zero-based pages to print in order: every page without a range, else the range cut to the
    // pages there are; empty when nothing is left.
    std::vector<std::int64_t> pageIndices(std::int64_t pageCount) const;
    // How many pages pageIndices gives, without making the list.
    std::int64_t pageIndexCount(std::int64_t pageCount) const;
    // The settings' copies, at least 1.
    std::int64_t copies() const;

    void clampPageIndex(std::int64_t pageCount);
    void showNextPage(std::int64_t pageCount);
    void showPreviousPage();
    void zoomIn();
    void zoomOut();
    void resetZoom();

    bool operator==(const KelvoPrintJob&) const = default;
};

} // namespace kelvo::ui
