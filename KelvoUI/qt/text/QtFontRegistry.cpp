#include "KelvoUI/qt/text/QtFontRegistry.hpp"

#include <QFile>
#include <QFontDatabase>

namespace kelvo::ui {

FontRegistry::Result QtFontRegistry::registerFile(const std::filesystem::path& file) {
    std::lock_guard lock(schranke_);
    if (kennungen_.contains(file.string())) return {Outcome::alreadyRegistered, -1};
    const int kennung = QFontDatabase::addApplicationFont(QFile::decodeName(file.c_str()));
    if (kennung < 0) return {Outcome::failed, -1};
    kennungen_.emplace(file.string(), kennung);
    return {Outcome::registered, 0};
}

bool QtFontRegistry::unregisterFile(const std::filesystem::path& file) {
    std::lock_guard lock(schranke_);
    const auto it = kennungen_.find(file.string());
    if (it == kennungen_.end()) return false;
    QFontDatabase::removeApplicationFont(it->second);
    kennungen_.erase(it);
    return true;
}

} // namespace kelvo::ui
