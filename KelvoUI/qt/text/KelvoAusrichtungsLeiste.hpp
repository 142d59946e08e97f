// A row of small buttons, one per offered paragraph alignment, each showing its line pictogram;
// the current alignment's button is marked and a press writes its alignment.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QPainterPath>
#include <QWidget>

#include "KelvoUI/qt/text/KelvoAusrichtung.hpp"

namespace kelvo::ui {

class KelvoAusrichtungsLeiste : public QWidget {
    Q_OBJECT
public:
    // Four text lines laid out for an alignment, for stroking only.
    struct Zeilenbild {
        KelvoAusrichtung art;
        QPainterPath path(const QRectF& rect) const;
        // Strokes the pictogram with a 1-point line (flat ends, mitre joins) in a 13 × 11 frame
        // centred in `rahmen`.
        void zeichne(QPainter& painter, const QRectF& rahmen, const QColor& farbe) const;
    };

    using Lesen = std::function<KelvoAusrichtung()>;
    using Schreiben = std::function<void(KelvoAusrichtung)>;

    // With `ausrichtungen` exactly those buttons in that order; otherwise all nine, the spine pair
    // only with `mitRuecken`.
    KelvoAusrichtungsLeiste(Lesen auswahl, Schreiben waehlen, bool mitRuecken,
                            std::optional<std::vector<KelvoAusrichtung>> ausrichtungen,
                            QWidget* parent = nullptr);

    static std::vector<KelvoAusrichtung>
    knoepfe(bool mitRuecken, const std::optional<std::vector<KelvoAusrichtung>>& ausrichtungen);
    const std::vector<KelvoAusrichtung>& knoepfe() const { return knoepfe_; }
    // The localised name ("panel.a." + case name), resolved at each call.
    static QString name(KelvoAusrichtung art);

    QAbstractButton* knopf(KelvoAusrichtung art) const;
    // Reads the bound alignment again.
    void auffrischen();

private:
    Lesen auswahl_;
    Schreiben waehlen_;
    std::vector<KelvoAusrichtung> knoepfe_;
    std::vector<QAbstractButton*> buttons_;
};

} // namespace kelvo::ui
