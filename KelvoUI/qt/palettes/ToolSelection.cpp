#include "KelvoUI/qt/palettes/ToolSelection.hpp"

namespace kelvo::ui {

void ToolSelection::setId(const std::string& id) {
    // A copy: a receiver may write again while the signal runs.
    const std::string neu = id;
    const bool anders = neu != id_;
    id_ = neu;
    emit geschrieben(neu);
    if (anders) emit geaendert(neu);
}

} // namespace kelvo::ui
