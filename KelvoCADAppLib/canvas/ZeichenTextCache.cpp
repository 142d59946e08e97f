#include "KelvoCADAppLib/canvas/ZeichenTextCache.hpp"

#include <QFontMetricsF>
#include <QTransform>

#include <algorithm>

namespace kelvo::app {

ZeichenTextCache::Tabelle& ZeichenTextCache::tabelle(const QFont& font) {
    auto tabelle =
        std::find_if(tabellen_.begin(), tabellen_.end(), [&](const Tabelle& t) { return t.font == font; });
    if (tabelle == tabellen_.end()) {
        tabellen_.push_back({font, {}, {}});
        tabelle = std::prev(tabellen_.end());
    }
    return *tabelle;
}

ZeichenTextCache::Eintrag& ZeichenTextCache::eintrag(Tabelle& tabelle, const QString& text) {
    auto it = tabelle.zeilen.find(text);
    if (it == tabelle.zeilen.end()) {
        Eintrag neu;
        neu.zeile.text = QStaticText(text);
        neu.zeile.text.setTextFormat(Qt::PlainText);
        neu.zeile.text.setPerformanceHint(QStaticText::AggressiveCaching);
        neu.zeile.text.prepare(QTransform(), tabelle.font);
        neu.zeile.breite = QFontMetricsF(tabelle.font).horizontalAdvance(text);
        neu.frame = frame_ - 1;
        it = tabelle.zeilen.emplace(text, std::move(neu)).first;
        ++gesetzt_;
    }
    if (it->second.frame != frame_) {
        it->second.frame = frame_;
        ++benutzteZeilen_;
    }
    return it->second;
}

const ZeichenTextCache::Zeile& ZeichenTextCache::zeile(const QFont& font, const QString& text) {
    return eintrag(tabelle(font), text).zeile;
}

const std::vector<const ZeichenTextCache::Zeile*>& ZeichenTextCache::zeilen(const QFont& font,
                                                                            const std::string& text) {
    Tabelle& t = tabelle(font);
    Text* gefunden = nullptr;
    if (stelle_ < vorige_.schritte.size()) {
        const Schritt& s = vorige_.schritte[stelle_];
        if (s.tabelle == &t && s.laenge == text.size() &&
            std::equal(text.begin(), text.end(), vorige_.texte.begin() + static_cast<std::ptrdiff_t>(s.von)))
            gefunden = s.text;
    }
    ++stelle_;
    if (!gefunden) gefunden = &suche(t, text);
    // A caller that never ends its frames is not followed for ever.
    std::size_t texte = 0;
    for (const auto& tabelle : tabellen_)
        texte += tabelle.texte.size();
    if (jetzige_.schritte.size() < 4 * texte + 1024) {
        jetzige_.schritte.push_back({&t, gefunden, jetzige_.texte.size(), text.size()});
        jetzige_.texte += text;
    }
    Text& x = *gefunden;
    if (x.frame != frame_) {
        x.frame = frame_;
        ++benutzteTexte_;
        for (Eintrag* e : x.eintraege) {
            if (e->frame != frame_) {
                e->frame = frame_;
                ++benutzteZeilen_;
            }
        }
    }
    return x.zeilen;
}

ZeichenTextCache::Text& ZeichenTextCache::suche(Tabelle& t, const std::string& text) {
    auto it = t.texte.find(text);
    if (it == t.texte.end()) {
        Text neu;
        std::size_t von = 0;
        while (true) {
            const std::size_t bis = std::min(text.find('\n', von), text.size());
            Eintrag& e = eintrag(t, QString::fromUtf8(text.data() + von, static_cast<qsizetype>(bis - von)));
            neu.eintraege.push_back(&e);
            neu.zeilen.push_back(&e.zeile);
            if (bis == text.size()) break;
            von = bis + 1;
        }
        neu.frame = frame_ - 1;
        it = t.texte.emplace(text, std::move(neu)).first;
    }
    return it->second;
}

void ZeichenTextCache::frameEnde() {
    // Labels of places far past those this frame asked for belong to rooms gone.
    if (etiketten_.size() > 2 * etikettenBis_ + 64) {
        etiketten_.resize(etikettenBis_);
        etiketten_.shrink_to_fit();
    }
    etikettenBis_ = 0;
    // Every text of this frame's run was used in it, so none of them is dropped below.
    std::swap(vorige_, jetzige_);
    jetzige_.leeren();
    stelle_ = 0;
    std::size_t zeilen = 0, texte = 0;
    for (const auto& tabelle : tabellen_) {
        zeilen += tabelle.zeilen.size();
        texte += tabelle.texte.size();
    }
    const bool alleBenutzt = zeilen == benutzteZeilen_ && texte == benutzteTexte_;
    benutzteZeilen_ = benutzteTexte_ = 0;
    if (alleBenutzt) {
        ++frame_;
        return;
    }
    // Texts first: a text used in this frame has used its lines, so what it points to stays.
    for (auto& tabelle : tabellen_) {
        std::erase_if(tabelle.texte, [this](const auto& text) { return text.second.frame != frame_; });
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
