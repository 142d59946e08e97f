#include "KelvoCADAppLib/canvas/ZeichenTextCache.hpp"

#include <QFontMetricsF>
#include <QTransform>

#include <algorithm>

namespace kelvo::app {

const ZeichenTextCache::Zeile& ZeichenTextCache::zeile(const QFont& font, const QString& text) {
    auto tabelle =
        std::find_if(tabellen_.begin(), tabellen_.end(), [&](const Tabelle& t) { return t.font == font; });
    if (tabelle == tabellen_.end()) {
        tabellen_.push_back({font, {}});
        tabelle = std::prev(tabellen_.end());
    }
    auto it = tabelle->zeilen.find(text);
    if (it == tabelle->zeilen.end()) {
        Eintrag neu;
        neu.zeile.text = QStaticText(text);
        neu.zeile.text.setTextFormat(Qt::PlainText);
        neu.zeile.text.setPerformanceHint(QStaticText::AggressiveCaching);
        neu.zeile.text.prepare(QTransform(), font);
        neu.zeile.breite = QFontMetricsF(font).horizontalAdvance(text);
        it = tabelle->zeilen.emplace(text, std::move(neu)).first;
        ++gesetzt_;
    }
    it->second.frame = frame_;
    return it->second.zeile;
}

void ZeichenTextCache::frameEnde() {
    for (auto& tabelle : tabellen_) {
        std::erase_if(tabelle.zeilen, [this](const auto& eintrag) { return eintrag.second.frame != frame_; });
    }
    std::erase_if(tabellen_, [](const Tabelle& t) { return t.zeilen.empty(); });
    ++frame_;
}

std::size_t ZeichenTextCache::anzahl() const {
    std::size_t n = 0;
    for (const auto& tabelle : tabellen_)
        n += tabelle.zeilen.size();
    return n;
}

} // namespace kelvo::app
