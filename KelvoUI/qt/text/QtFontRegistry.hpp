// The application's font registry: files go into Qt's font database as application fonts, so text of
// this program (and the font pickers' families) can use them at once.
#pragma once

#include "KelvoUI/design/fonts/FontRegistry.hpp"

#include <map>
#include <mutex>
#include <string>

namespace kelvo::ui {

// Qt's font database wants the GUI thread; register and unregister there.
class QtFontRegistry : public FontRegistry {
public:
    Result registerFile(const std::filesystem::path& file) override;
    bool unregisterFile(const std::filesystem::path& file) override;

private:
    std::mutex schranke_;
    std::map<std::string, int> kennungen_; // path → Qt's application font id
};

} // namespace kelvo::ui
