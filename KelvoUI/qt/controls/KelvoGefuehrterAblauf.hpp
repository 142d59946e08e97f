// A fixed sequence of steps and the position in it: moving on needs the current step fulfilled,
// going back never does. Finishing leaves the position on the last step.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoUI/qt/controls/KelvoGefuehrterSchritt.hpp"

namespace kelvo::ui {

class KelvoGefuehrterAblaufError : public KelvoError {
public:
    enum class Kind { keineSchritte };
    KelvoGefuehrterAblaufError(Kind kind, const std::string& message, std::string context = {})
        : KelvoError("gefuehrterAblauf", kind, message, std::move(context))
        , kind(kind) {}
    Kind kind;
};

class KelvoGefuehrterAblauf {
public:
    // Throws keineSchritte for an empty list.
    explicit KelvoGefuehrterAblauf(std::vector<KelvoGefuehrterSchritt> schritte);

    const std::vector<KelvoGefuehrterSchritt>& schritte() const { return schritte_; }
    // An empty list is refused (keineSchritte) and nothing changes; a list too short for the position
    // moves it to the new last step, so the current step always exists.
    void setSchritte(std::vector<KelvoGefuehrterSchritt> schritte);

    std::size_t index() const { return index_; }
    const KelvoGefuehrterSchritt& aktuell() const { return schritte_[index_]; }
    bool istLetzter() const { return index_ + 1 == schritte_.size(); }
    bool kannZurueck() const { return index_ > 0; }
    bool kannWeiter() const { return aktuell().erfuellt; }
    // "ui.guided.stepOf" filled with the 1-based position and the number of steps.
    std::string fortschritt() const;

    // True exactly when the fulfilled last step is finished; otherwise moves on when it may.
    bool weiter();
    void zurueck();

    bool operator==(const KelvoGefuehrterAblauf&) const = default;

private:
    std::vector<KelvoGefuehrterSchritt> schritte_;
    std::size_t index_ = 0;
};

} // namespace kelvo::ui
