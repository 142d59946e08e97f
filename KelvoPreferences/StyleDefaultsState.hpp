// The host's default paragraph, character and table styles as the settings window shows them: a
// summary of their names, read and reset through two actions the host supplies.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "KelvoReactiveKit/Published.hpp"

namespace kelvo::preferences {

struct StyleDefaultsSummary {
    StyleDefaultsSummary(std::vector<std::string> paragraphNames, std::vector<std::string> characterNames,
                         std::vector<std::string> tableNames)
        : paragraphNames(std::move(paragraphNames))
        , characterNames(std::move(characterNames))
        , tableNames(std::move(tableNames)) {}

    std::vector<std::string> paragraphNames;
    std::vector<std::string> characterNames;
    std::vector<std::string> tableNames;

    bool operator==(const StyleDefaultsSummary&) const = default;
};

// The names in list order, joined with ", "; empty for an empty list.
std::string joinedStyleNames(const std::vector<std::string>& names);

// Main thread only; both actions are called synchronously.
class StyleDefaultsState {
public:
    using Load = std::function<StyleDefaultsSummary()>;
    // True when the host's styles are back at the standard set.
    using Reset = std::function<bool()>;

    // Reads the first summary at once.
    StyleDefaultsState(Load load, Reset reset);
    StyleDefaultsState(const StyleDefaultsState&) = delete;
    StyleDefaultsState& operator=(const StyleDefaultsState&) = delete;

    const StyleDefaultsSummary& summary() const { return summary_.value(); }
    bool resetFailed() const { return resetFailed_.value(); }
    reactive::Published<StyleDefaultsSummary>& summaryPublisher() { return summary_; }
    reactive::Published<bool>& resetFailedPublisher() { return resetFailed_; }

    void reload();
    // Sets resetFailed on every call; only a successful reset reads the summary again.
    bool resetToStandard();

private:
    Load load_;
    Reset reset_;
    reactive::Published<StyleDefaultsSummary> summary_;
    reactive::Published<bool> resetFailed_{false};
};

} // namespace kelvo::preferences
