#include "KelvoUI/qt/controls/KelvoCompactField.hpp"

namespace kelvo::ui {

namespace {

KelvoNumberField* compactFeld(const QString& label, double points, KelvoCompactField::Einstellungen e) {
    KelvoNumberField::Einstellungen f(std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt,
                                      std::nullopt, {});
    f.unit = e.unit;
    f.fixedSuffix = std::move(e.fixedSuffix);
    f.range = e.range;
    f.scrubStep = 1;
    f.onCommit = std::move(e.onCommit);
    f.accessibilityLabel = label;
    f.step = e.step;
    f.presets = std::move(e.presets);
    return new KelvoNumberField(points, std::move(f));
}

} // namespace

KelvoCompactField::KelvoCompactField(const QString& label, const KelvoFieldSymbol& symbol, double points,
                                     Einstellungen einstellungen, QWidget* parent)
    : KelvoFieldRow(label, symbol, std::nullopt, compactFeld(label, points, std::move(einstellungen)),
                    parent) {}

} // namespace kelvo::ui
