/*
 * Builds both caption-and-field pairs in the constructor and keeps pointers to them. Typing,
 * scrubbing and committing then happen inside the fields, which this code neither listens to nor
 * updates.
 */
#include "KelvoUI/qt/controls/KelvoNumberPair.hpp"

#include <QHBoxLayout>

#include "KelvoUI/qt/controls/KelvoBeschriftung.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"

namespace kelvo::ui {

KelvoNumberPair::KelvoNumberPair(const QString& firstLabel, double first, const QString& secondLabel,
                                 double second, Einstellungen einstellungen, QWidget* parent)
    : QWidget(parent) {
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(4);
    setFixedHeight(20);
    const QString labels[2] = {firstLabel, secondLabel};
    const std::optional<QString> hilfen[2] = {einstellungen.firstHelp, einstellungen.secondHelp};
    const double werte[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        // The caption stands in only when the help is absent; a help that is present but empty
        // stays empty.
        const QString hilfe = hilfen[i].value_or(labels[i]);
        auto* kuerzel = new KelvoBeschriftung(labels[i], this);
        kuerzel->setFixedWidth(15);
        kuerzel->setAccessibleName(hilfe);
        kelvoTooltip(kuerzel, hilfe);
        // The type has no default constructor, so neutral values come first and the shared ones
        // are assigned by name.
        KelvoNumberField::Einstellungen f(std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt,
                                          std::nullopt, {});
        f.unit = einstellungen.unit;
        f.fixedSuffix = einstellungen.fixedSuffix;
        f.range = einstellungen.range;
        f.scrubStep = 1;
        // Copied, not moved, because the second pass needs it too. The callback takes no argument,
        // so it isn't told which field was committed.
        f.onCommit = einstellungen.onCommit;
        f.accessibilityLabel = hilfe;
        auto* feld = new KelvoNumberField(werte[i], std::move(f), this);
        zeile->addWidget(kuerzel);
        zeile->addWidget(feld, 1);
        kuerzel_[i] = kuerzel;
        felder_[i] = feld;
    }
}

} // namespace kelvo::ui
