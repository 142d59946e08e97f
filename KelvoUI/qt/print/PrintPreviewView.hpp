// One page of a printable as it comes out on paper: the white sheet in the chosen size and
// orientation with the content scaled and centred as printing does it, at a zoom level. At 100 % or
// less the page sits centred in the view; above, it scrolls. The picture is made afresh for each
// change of settings, page, zoom or size, one pixel per point.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QImage>
#include <QSizeF>
#include <QWidget>

#include "KelvoUI/qt/print/KelvoPrintSettings.hpp"

class QLabel;
class QScrollArea;
class QStackedLayout;

namespace kelvo::ui {

class KelvoPrintable;
class KelvoThemaText;

class PrintPreviewView : public QWidget {
    Q_OBJECT
public:
    PrintPreviewView(std::shared_ptr<KelvoPrintable> printable, KelvoPrintSettings settings,
                     std::int64_t pageIndex, std::int64_t zoomPercent, QWidget* parent = nullptr);

    const KelvoPrintSettings& settings() const { return settings_; }
    std::int64_t pageIndex() const { return pageIndex_; }
    std::int64_t zoomPercent() const { return zoomPercent_; }
    void setSettings(const KelvoPrintSettings& settings);
    void setPageIndex(std::int64_t pageIndex);
    void setZoomPercent(std::int64_t zoomPercent);

    // The page picture for an area of `bereich` points: the paper fitted within the area less 16 on
    // each axis (at least 1), times the zoom; none without pages or for a page of empty size. The
    // page index is clamped to the pages there are.
    static std::optional<QImage> renderPreview(KelvoPrintable& printable, const KelvoPrintSettings& settings,
                                               std::int64_t pageIndex, std::int64_t zoomPercent,
                                               QSizeF bereich);

    // What is shown: the picture (centred or in the scroll area) or the no-preview text.
    QLabel* mittigesBild() const { return mittig_; }
    QLabel* rollendesBild() const { return gerollt_; }
    QScrollArea* rollbereich() const { return rollen_; }
    KelvoThemaText* hinweis() const { return hinweis_; }
    // The picture last shown; none while the text shows.
    const std::optional<QImage>& bild() const { return bild_; }

    // Tall enough for a page, low enough that the standard sheet (at most 560 high) need not scroll.
    QSize sizeHint() const override { return {320, 360}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void neuZeichnen();

    std::shared_ptr<KelvoPrintable> printable_;
    KelvoPrintSettings settings_;
    std::int64_t pageIndex_;
    std::int64_t zoomPercent_;
    std::optional<QImage> bild_;
    QStackedLayout* stapel_;
    KelvoThemaText* hinweis_;
    QLabel* mittig_;
    QScrollArea* rollen_;
    QLabel* gerollt_;
};

} // namespace kelvo::ui
