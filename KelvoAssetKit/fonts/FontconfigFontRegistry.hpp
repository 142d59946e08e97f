// Registers font files with fontconfig's application fonts of this process (the default of programs
// without Qt). fontconfig cannot drop one file, so unregistering rebuilds the set from the rest.
#pragma once

#include "KelvoUI/design/fonts/FontRegistry.hpp"

#include <mutex>
#include <set>
#include <string>

namespace kelvo::assets {

class FontconfigFontRegistry : public ui::FontRegistry {
public:
    Result registerFile(const std::filesystem::path& file) override;
    bool unregisterFile(const std::filesystem::path& file) override;

private:
    std::mutex schranke_;
    std::set<std::string> pfade_;
};

} // namespace kelvo::assets
