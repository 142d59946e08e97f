// Gives the observable window actions their meta object.
#include "KelvoUI/qt/keymaps/KelvoWindowActions.hpp"
