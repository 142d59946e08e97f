#include "KelvoCADAppLib/canvas/ZeichenTextCache.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

namespace kelvo::app {

namespace {

// The glyphs of a line laid out as QStaticText lays out plain text (one line at the origin, its leading
// included, as wide as it likes), from the same layout engine: their places are whole 1/64 points.
bool legeGlyphen(ZeichenTextCache::Zeile& zeile, const QFont& font, const QString& text,
                 const std::function<bool(const QRawFont&, quint32)>& leer) {
    QTextLayout layout(text, font);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return true;
    }
    line.setLeadingIncluded(true);
    line.setLineWidth(INT_MAX / 256); // unbounded, as QStaticText sets it
    line.setPosition(QPointF(0, 0));
    const bool eineZeile = !layout.createLine().isValid();
    layout.endLayout();
    if (!eineZeile) return false;
    // The line's runs in the order it draws them (the layout's own would merge the runs of a font).
    for (const QGlyphRun& run : line.glyphRuns()) {
        ZeichenTextCache::Zeile::Lauf lauf;
        lauf.schrift = run.rawFont();
        const QList<quint32> glyphen = run.glyphIndexes();
        const QList<QPointF> orte = run.positions();
        if (glyphen.size() != orte.size() || !lauf.schrift.isValid()) return false;
        for (qsizetype i = 0; i < glyphen.size(); ++i) {
            const double x = orte[i].x() * 64, y = orte[i].y() * 64;
            if (!(std::abs(x) < (1 << 24) && std::abs(y) < (1 << 24)) || x != std::trunc(x) ||
                y != std::trunc(y))
                return false;
            if (leer(lauf.schrift, glyphen[i])) continue;
            lauf.glyphen.push_back(glyphen[i]);
            lauf.orte.emplace_back(static_cast<int>(x), static_cast<int>(y));
        }
        if (!lauf.glyphen.empty()) zeile.laeufe.push_back(std::move(lauf));
    }
    return true;
}

} // namespace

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
        neu.zeile.glyphenGenau =
            legeGlyphen(neu.zeile, tabelle.font, text, [this](const QRawFont& f, quint32 g) {
                // Nothing to draw: neither a box of ink (a bitmap or colour glyph has one) nor an outline.
                // The box comes from the glyph's kept metrics; the outline is worked out anew, so asked once.
                if (!f.boundingRect(g).isEmpty()) return false;
                auto schrift =
                    std::find_if(leer_.begin(), leer_.end(), [&](const auto& s) { return s.first == f; });
                if (schrift == leer_.end()) schrift = leer_.insert(leer_.end(), {f, {}});
                const auto [it, neu] = schrift->second.try_emplace(g, false);
                if (neu) it->second = f.pathForGlyph(g).isEmpty();
                return it->second;
            });
        // Laid out now only when it will be drawn as itself; a painter turned or scaled lays it out anew.
        if (!neu.zeile.glyphenGenau) {
            neu.zeile.laeufe.clear();
            neu.zeile.text.prepare(QTransform(), tabelle.font);
        }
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

bool ZeichenGlyphen::moeglich(const QPainter& painter) {
    return painter.deviceTransform().type() == QTransform::TxNone;
}

bool ZeichenGlyphen::nimm(QPainter& painter, const ZeichenTextCache::Zeile& zeile, const QPointF& links) {
    if (!zeile.glyphenGenau || !(std::abs(links.x()) < 1 << 24 && std::abs(links.y()) < 1 << 24))
        return false;
    const int x = static_cast<int>(links.x() * 64), y = static_cast<int>(links.y() * 64);
    for (const auto& lauf : zeile.laeufe) {
        if (schrift_ && !(*schrift_ == lauf.schrift)) male(painter);
        schrift_ = &lauf.schrift;
        glyphen_.insert(glyphen_.end(), lauf.glyphen.begin(), lauf.glyphen.end());
        for (const QPoint& ort : lauf.orte)
            orte_.emplace_back((ort.x() + x) * (1.0 / 64), (ort.y() + y) * (1.0 / 64));
    }
    // A few thousand glyphs a call: Qt's copy of their places then stays small, as do ours.
    if (glyphen_.size() >= 4096) male(painter);
    return true;
}

void ZeichenGlyphen::male(QPainter& painter) {
    if (schrift_ && !glyphen_.empty()) {
        lauf_.setRawFont(*schrift_);
        lauf_.setRawData(glyphen_.data(), orte_.data(), static_cast<int>(glyphen_.size()));
        painter.drawGlyphRun(QPointF(0, 0), lauf_);
    }
    glyphen_.clear();
    orte_.clear();
    schrift_ = nullptr;
}

} // namespace kelvo::app
