// Which action of this suite a command of a foreign keyboard-shortcut file stands for: one table per
// import format, from the command's lower-case lookup text to an action id.
#pragma once

#include <string>
#include <unordered_map>

namespace kelvo::ui::KeymapImportTabellen {

using Tabelle = std::unordered_map<std::string, std::string>;

// Built once on first use and never changed, so any thread may read them. Rows for actions of other
// applications of the suite (the photo tools) only map where the importing application has them.
const Tabelle& photoshop();
const Tabelle& illustrator();
const Tabelle& indesign();

} // namespace kelvo::ui::KeymapImportTabellen
