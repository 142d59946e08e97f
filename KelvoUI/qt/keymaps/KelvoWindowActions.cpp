// Gives the observable window actions their meta object.
#include "KelvoWindowActions.hpp"
