// Two number fields in one line, each behind a short caption, sharing unit, suffix, range and commit.
// They have no arrows and no presets and scrub by 1.
#pragma once

#include "KelvoUI/qt/controls/KelvoNumberField.hpp"

namespace kelvo::ui {

class KelvoBeschriftung;

class KelvoNumberPair : public QWidget {
    Q_OBJECT
public:
    // Made from all its values in this order; none has a default.
    struct Einstellungen {
        Einstellungen(std::optional<MeasurementUnit> unit, std::optional<QString> fixedSuffix,
                      std::optional<KelvoBereich> range, std::optional<QString> firstHelp,
                      std::optional<QString> secondHelp, std::function<void()> onCommit)
            : unit(unit)
            , fixedSuffix(std::move(fixedSuffix))
            , range(range)
            , firstHelp(std::move(firstHelp))
            , secondHelp(std::move(secondHelp))
            , onCommit(std::move(onCommit)) {}

        std::optional<MeasurementUnit> unit;
        std::optional<QString> fixedSuffix;
        std::optional<KelvoBereich> range;
        // Tooltip and accessible texts; the captions stand in for absent ones.
        std::optional<QString> firstHelp;
        std::optional<QString> secondHelp;
        std::function<void()> onCommit;
    };

    KelvoNumberPair(const QString& firstLabel, double first, const QString& secondLabel, double second,
                    Einstellungen einstellungen, QWidget* parent = nullptr);

    KelvoNumberField* firstField() const { return felder_[0]; }
    KelvoNumberField* secondField() const { return felder_[1]; }
    KelvoBeschriftung* firstCaption() const { return kuerzel_[0]; }
    KelvoBeschriftung* secondCaption() const { return kuerzel_[1]; }

private:
    KelvoNumberField* felder_[2] = {};
    KelvoBeschriftung* kuerzel_[2] = {};
};

} // namespace kelvo::ui
