// A number field behind a symbol instead of a caption, for dense panels.
#pragma once

#include "KelvoUI/qt/controls/KelvoFieldRow.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"

namespace kelvo::ui {

class KelvoCompactField : public KelvoFieldRow {
    Q_OBJECT
public:
    // Made from all its values in this order; none has a default.
    struct Einstellungen {
        Einstellungen(std::optional<MeasurementUnit> unit, std::optional<QString> fixedSuffix,
                      std::optional<KelvoBereich> range, std::optional<double> step,
                      std::vector<double> presets, std::function<void()> onCommit)
            : unit(unit)
            , fixedSuffix(std::move(fixedSuffix))
            , range(range)
            , step(step)
            , presets(std::move(presets))
            , onCommit(std::move(onCommit)) {}

        std::optional<MeasurementUnit> unit;
        std::optional<QString> fixedSuffix;
        std::optional<KelvoBereich> range;
        std::optional<double> step;
        std::vector<double> presets;
        std::function<void()> onCommit;
    };

    // `label` is the symbol's tooltip and the field's accessible name; the field scrubs by 1.
    KelvoCompactField(const QString& label, const KelvoFieldSymbol& symbol, double points,
                      Einstellungen einstellungen, QWidget* parent = nullptr);

    KelvoNumberField* feld() const { return static_cast<KelvoNumberField*>(content()); }
};

} // namespace kelvo::ui
