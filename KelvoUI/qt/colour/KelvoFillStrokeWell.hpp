// Two overlapping squares, fill at the top left and stroke at the bottom right, one of them the
// target of colour edits, with a swap button and a no-paint button. The colours and the target belong
// to the caller; the well only swaps, clears the target's colour and picks the target.
#pragma once

#include <optional>

#include <QAbstractButton>
#include <QPainterPath>
#include <QWidget>

#include "KelvoUI/colour/KelvoFarbZiel.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoBindung.hpp"

namespace kelvo::ui {

class KelvoFillStrokeWell : public QWidget {
    Q_OBJECT
public:
    // None stands for no paint.
    using Farbe = std::optional<DesignTokens::KelvoColor>;
    static constexpr int feldSeite = 20;
    static constexpr int versatz = 10;

    // The fill colour, the stroke colour and the target, all three required.
    KelvoFillStrokeWell(KelvoBindung<Farbe> fuellung, KelvoBindung<Farbe> kontur,
                        KelvoBindung<KelvoFarbZiel> ziel, QWidget* parent = nullptr);

    // Old stroke to the fill, then old fill to the stroke, also when either is none; the target stays.
    void tauschen();
    // No paint for the target's colour; the other colour is left alone.
    void keine();
    // For callers that change a bound value themselves.
    void aktualisieren();

    QAbstractButton* feld(KelvoFarbZiel ziel) const;
    QAbstractButton* tauschKnopf() const { return tausch_; }
    QAbstractButton* keineKnopf() const { return keine_; }

    // The no-paint marker: top right to bottom left of the rectangle.
    static QPainterPath keineLinie(const QRectF& rechteck);

protected:
    // Labels and tooltips are looked up again in a new interface language.
    void changeEvent(QEvent* event) override;

private:
    void beschriften();

    KelvoBindung<Farbe> fuellung_;
    KelvoBindung<Farbe> kontur_;
    KelvoBindung<KelvoFarbZiel> ziel_;
    QAbstractButton* fuellungFeld_;
    QAbstractButton* konturFeld_;
    QAbstractButton* tausch_;
    QAbstractButton* keine_;
};

} // namespace kelvo::ui
