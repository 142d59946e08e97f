// Lines over one page: the margin area, the gaps between text columns and the page's guides. It takes
// no input (every mouse event goes to what lies beneath) and keeps no state beyond what the host last
// gave it. Page points map one to one onto widget pixels from the page origin; nothing is clipped to
// the page, so a host that wants lines off the page drawn gives the widget room around the page.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include "KelvoUI/qt/canvas/Guide.hpp"
#include "KelvoUI/qt/canvas/MarginSettings.hpp"

class QPainter;

namespace kelvo::ui {

class GuideOverlay : public QWidget {
    Q_OBJECT
public:
    struct Inhalt {
        std::vector<Guide> guides;
        QSizeF pageSize;
        std::optional<MarginSettings> margins;
        bool showsGuides;
        bool showsMargins;
        // Replace the computed margin rectangle when not empty.
        std::vector<QRectF> marginRects;
        // Every field given: what to draw is the host's choice alone.
        Inhalt(std::vector<Guide> guides, QSizeF pageSize, std::optional<MarginSettings> margins,
               bool showsGuides, bool showsMargins, std::vector<QRectF> marginRects)
            : guides(std::move(guides))
            , pageSize(pageSize)
            , margins(std::move(margins))
            , showsGuides(showsGuides)
            , showsMargins(showsMargins)
            , marginRects(std::move(marginRects)) {}
    };

    // The desktop's purple at 45 % and 25 % opacity.
    static QColor marginColor();
    static QColor columnColor();

    // Sized to the page, the page at the widget's top-left corner.
    explicit GuideOverlay(Inhalt inhalt, QWidget* parent = nullptr);

    const Inhalt& inhalt() const { return inhalt_; }
    // A new page size resizes the widget to it, as the constructor does.
    void setInhalt(Inhalt inhalt);
    // Where the page's top-left corner lies in the widget, (0, 0) unless set. A widget's painting is
    // clipped to its own rectangle, so lines off the page show only where a host gives the widget room
    // around the page and moves the page inside it.
    QPointF seitenUrsprung() const { return ursprung_; }
    void setSeitenUrsprung(const QPointF& ursprung);

    // The computed content rectangle: none without margins or when it has no area.
    static std::optional<QRectF> randRechteck(const QSizeF& pageSize, const MarginSettings& margins);
    // The x of each column divider, left to right; a stored column count below 2 gives none.
    static std::vector<double> trennerX(const QSizeF& pageSize, const MarginSettings& margins);
    // Draws everything at page coordinates from the painter's origin, back to front.
    static void zeichne(QPainter& painter, const Inhalt& inhalt);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Inhalt inhalt_;
    QPointF ursprung_;
};

} // namespace kelvo::ui
