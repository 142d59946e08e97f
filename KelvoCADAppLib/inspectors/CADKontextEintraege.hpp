// The context menus moved to the tools folder; this name stays for the inspector's includes.
#pragma once

#include "tools/CADKontextEintraege.hpp"
