// The signal half of KelvoWertBindung lives here so moc sees the header.
#include "text/KelvoWertBindung.hpp"
