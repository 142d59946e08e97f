// The signal half of KelvoWertBindung lives here so moc sees the header.
#include "KelvoUI/qt/text/KelvoWertBindung.hpp"
