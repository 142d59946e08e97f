// Pageable content offered to the print services. The print operation, the preview and the print
// sheet share one object. Sizes are in points; a page of zero or negative width or height is never
// drawn.
#pragma once

#include <cstdint>

#include <QRectF>
#include <QSizeF>

class QPainter;

namespace kelvo::ui {

class KelvoPrintable {
public:
    virtual ~KelvoPrintable() = default;

    virtual std::int64_t pageCount() const = 0;
    // Zero-based index.
    virtual QSizeF pageSize(std::int64_t index) const = 0;
    // Draws one page into rect (0, 0, page width, page height). The painter is already moved and scaled so
    // the page lands centred on the paper, origin top left, y down, one unit a point; its device is at
    // 72 dots per inch, so point-sized fonts come out at their size. Runs under the paper appearance.
    virtual void draw(std::int64_t page, QPainter& painter, const QRectF& rect) = 0;

    // The size of page 0, or zero without pages.
    QSizeF firstPageSize() const { return pageCount() < 1 ? QSizeF(0, 0) : pageSize(0); }
};

} // namespace kelvo::ui
