#include "KelvoUI/qt/print/AufPapier.hpp"

#include "KelvoUI/core/DesignTokens.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

void aufPapier(QWidget* widget) {
    if (widget) setKelvoTheme(widget, DesignTokens::Themes::light());
}

} // namespace kelvo::ui
