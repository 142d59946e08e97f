// One update alert as its presenter gets it: texts already localised, buttons in order, the first one
// the default.
#pragma once

#include <string>
#include <vector>

namespace kelvo::ui {

struct UpdateAlarm {
    enum class Art { update, fehler, info, installationsAngebot, ersetzenFrage };
    Art art = Art::info;
    std::string titel;
    std::string text;
    std::vector<std::string> knoepfe;
    bool operator==(const UpdateAlarm&) const = default;
};

} // namespace kelvo::ui
