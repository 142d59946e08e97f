/*
 * Keeps the hook in a function-local static, created empty on first use.
 */
#include "KelvoUI/qt/palettes/KelvoWerkzeugleisteBeobachter.hpp"

namespace kelvo::ui {

KelvoWerkzeugleistenHaken& KelvoWerkzeugleisteBeobachter::globalHook() {
    static KelvoWerkzeugleistenHaken haken;
    return haken;
}

} // namespace kelvo::ui
