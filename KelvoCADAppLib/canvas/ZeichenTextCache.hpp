// Text lines of the canvas laid out once and kept from frame to frame: shaping a line costs far more
// than drawing it, and a large plan shows the same labels again in every frame. Lines are keyed by font
// and text, so an edited label is laid out anew and can never show its old text.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPoint>
#include <QPointF>
#include <QRawFont>
#include <QStaticText>
#include <QString>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

class QPainter;

namespace kelvo::app {

class ZeichenTextCache {
public:
    struct Zeile {
        QStaticText text;
        double breite = 0; // horizontal advance in points
        // The line's glyphs where `text` places them, in 1/64 points from its top left, in runs of one
        // font; glyphs with neither outline nor pixels (spaces) left out. Drawn as one call per label,
        // they give the pixels of `text` for a fraction of its cost per call. `glyphenGenau` false when the
        // places could not be taken exactly: the line is then drawn as `text`.
        struct Lauf {
            QRawFont schrift;
            std::vector<quint32> glyphen;
            std::vector<QPoint> orte;
        };
        std::vector<Lauf> laeufe;
        bool glyphenGenau = false;
    };

    // The line in this font, laid out on first use; the reference holds until the next frameEnde().
    const Zeile& zeile(const QFont& font, const QString& text);
    // The lines of a text (split at line breaks, empty ones kept), each as zeile() gives it, the whole
    // found by one look-up: a large plan shows tens of thousands of labels in every frame.
    const std::vector<const Zeile*>& zeilen(const QFont& font, const std::string& text);
    // Ends a frame: lines not used since the previous end are dropped, so the cache holds what the
    // view shows and no more.
    void frameEnde();

    // A room's label kept from frame to frame at the room's place in its list: made by `mache` only when
    // the room's name or area differs from what was kept there, or `fassung` (what else the label is
    // made from: pattern and language) from the last one asked for. A large plan would format tens of
    // thousands of them in every frame.
    template <typename F>
    const std::string& etikett(std::size_t stelle, const std::string& fassung, const std::string& name,
                               double flaeche, F&& mache) {
        if (fassung != etikettFassung_) {
            etiketten_.clear();
            etikettFassung_ = fassung;
        }
        if (stelle >= etiketten_.size()) etiketten_.resize(stelle + 1);
        etikettenBis_ = std::max(etikettenBis_, stelle + 1);
        Etikett& e = etiketten_[stelle];
        // Bit for bit: −0 prints otherwise than 0.
        if (!e.gemacht || e.name != name ||
            std::bit_cast<std::uint64_t>(e.flaeche) != std::bit_cast<std::uint64_t>(flaeche)) {
            e.text = mache();
            e.name = name;
            e.flaeche = flaeche;
            e.gemacht = true;
        }
        return e.text;
    }

    std::size_t anzahl() const;
    // Lines laid out since the cache was made.
    std::uint64_t anzahlGesetzt() const { return gesetzt_; }

private:
    struct Eintrag {
        Zeile zeile;
        std::uint64_t frame = 0;
    };
    struct Text {
        std::vector<Eintrag*> eintraege; // into the font's lines, each used whenever the text is
        std::vector<const Zeile*> zeilen;
        std::uint64_t frame = 0;
    };
    struct Tabelle {
        QFont font;
        std::unordered_map<QString, Eintrag> zeilen; // node-based: a line stays put while others join
        std::unordered_map<std::string, Text> texte;
    };
    // A text asked for, in the order of a frame: the next frame mostly asks for the same texts in the
    // same order, and comparing with the text kept here in a row is far cheaper than hashing it and
    // reaching into the table's scattered nodes.
    struct Schritt {
        const Tabelle* tabelle = nullptr;
        Text* text = nullptr;
        std::size_t von = 0, laenge = 0; // in the frame's run of texts
    };
    struct Folge {
        std::vector<Schritt> schritte;
        std::string texte; // the texts one after another
        void leeren() {
            schritte.clear();
            texte.clear();
        }
    };
    Tabelle& tabelle(const QFont& font);
    Eintrag& eintrag(Tabelle& tabelle, const QString& text);
    Text& suche(Tabelle& tabelle, const std::string& text);
    // One per font, few per frame; a list, so that a table and the lines its texts point to stay put
    // while others come and go.
    std::list<Tabelle> tabellen_;
    std::uint64_t frame_ = 0;
    std::uint64_t gesetzt_ = 0;
    // Lines and texts used in this frame: when that is all of them, the frame's end has nothing to drop.
    std::size_t benutzteZeilen_ = 0, benutzteTexte_ = 0;
    // The texts of the previous frame, what this frame has asked for so far, and how far it has come.
    Folge vorige_, jetzige_;
    std::size_t stelle_ = 0;
    struct Etikett {
        std::string name;
        double flaeche = 0;
        std::string text;
        bool gemacht = false;
    };
    std::vector<Etikett> etiketten_; // by the room's place in its list
    std::string etikettFassung_;
    std::size_t etikettenBis_ = 0; // one past the furthest place asked for in this frame
    // Per font drawn from, whether a glyph without a box of ink has no outline either.
    std::vector<std::pair<QRawFont, std::unordered_map<quint32, bool>>> leer_;
};

// Lines of ZeichenTextCache drawn as their glyphs, one call to Qt per run of a font: at the places
// drawStaticText gives them (the line's places plus its top left in 1/64 points, cut toward zero as Qt cuts
// it), in the same order, so with the same pixels, for a fraction of drawStaticText's cost per call.
class ZeichenGlyphen {
public:
    // Whether a painter places glyphs at its points as they are: neither moved, scaled nor turned.
    static bool moeglich(const QPainter& painter);
    // Adds the line with its top left at `links`, first drawing what was gathered when its font differs;
    // false, adding nothing, when the line must be drawn as its text.
    bool nimm(QPainter& painter, const ZeichenTextCache::Zeile& zeile, const QPointF& links);
    // Draws what was gathered.
    void male(QPainter& painter);

private:
    const QRawFont* schrift_ = nullptr;
    std::vector<quint32> glyphen_;
    std::vector<QPointF> orte_;
    QGlyphRun lauf_; // kept: made anew, it would be an allocation per call
};

} // namespace kelvo::app
