#include "KelvoUI/qt/text/TextFlowChainLayout.hpp"

#include <algorithm>

#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>

#include "KelvoUI/qt/text/AttributedTextQt.hpp"
#include "KelvoUI/qt/text/TextStyleQt.hpp"

namespace kelvo::ui {

namespace {

Qt::Alignment qAusrichtung(TextParagraphAlignment a) {
    switch (a) {
    case TextParagraphAlignment::right:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case TextParagraphAlignment::center:
        return Qt::AlignHCenter;
    case TextParagraphAlignment::justified:
        return Qt::AlignJustify;
    case TextParagraphAlignment::natural:
    case TextParagraphAlignment::left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

QString qText(std::u16string_view s) {
    return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

} // namespace

struct TextFlowChainLayout::Zustand {
    AttributedText text;
    std::vector<QSizeF> groessen;

    struct Absatz {
        std::size_t start = 0;
        std::size_t laenge = 0; // without the line feed
        bool mitZeilenumbruch = false;
        TextParagraphAttributes absatz;
        std::unique_ptr<QTextLayout> layout;
    };
    std::vector<Absatz> absaetze;
    struct Zeile {
        std::size_t absatz = 0;
        int zeile = 0;
        QPointF position; // of the line in its container
        LineFragment fragment;
    };
    std::vector<Zeile> zeilen;

    // Where filling goes on: container, y in it, paragraph and the next line of its layout.
    std::size_t container = 0;
    double y = 0;
    std::size_t absatz = 0;
    int naechsteZeile = 0;
    std::int64_t glyphen = 0;
    // A container is filled up when the next line did not fit in it.
    std::vector<bool> voll;
    bool fertig = false;

    void absaetzeSchneiden() {
        const std::u16string& s = text.text();
        std::size_t p = 0;
        while (p < s.size()) {
            const std::size_t lf = s.find(u'\n', p);
            Absatz a;
            a.start = p;
            a.laenge = (lf == std::u16string::npos ? s.size() : lf) - p;
            a.mitZeilenumbruch = lf != std::u16string::npos;
            if (const auto& para = text.attributes(p).paragraph) a.absatz = *para;
            absaetze.push_back(std::move(a));
            p = lf == std::u16string::npos ? s.size() : lf + 1;
        }
    }

    QTextLayout& vorbereiten(Absatz& a) {
        if (a.layout) return *a.layout;
        a.layout =
            std::make_unique<QTextLayout>(qText(std::u16string_view(text.text()).substr(a.start, a.laenge)));
        QFont grund = QGuiApplication::font();
        if (a.laenge > 0 || a.mitZeilenumbruch) {
            if (const auto& f = text.attributes(a.start).font) grund = qFont(*f);
        }
        a.layout->setFont(grund);
        QTextOption option(qAusrichtung(a.absatz.alignment));
        QList<QTextOption::Tab> tabs;
        for (const TabStop::PlattformTab& t : a.absatz.tabStops)
            tabs.append(qTab(t));
        if (!tabs.isEmpty()) option.setTabs(tabs);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        a.layout->setTextOption(option);
        QList<QTextLayout::FormatRange> formate;
        const std::size_t ende = a.start + a.laenge;
        for (std::size_t i = a.start; i < ende;) {
            const AttributedText::Run& r = text.runAt(i);
            const std::size_t bis = std::min(r.end, ende);
            formate.append(
                {static_cast<int>(i - a.start), static_cast<int>(bis - i), qCharFormat(r.attributes())});
            i = bis;
        }
        a.layout->setFormats(formate);
        a.layout->beginLayout();
        return *a.layout;
    }

    // Lays out lines until container `bis` is filled up or the text ends.
    void fuellen(std::size_t bis) {
        while (!fertig && container <= bis && container < groessen.size()) {
            if (absatz >= absaetze.size()) {
                fertig = true;
                break;
            }
            Absatz& a = absaetze[absatz];
            QTextLayout& layout = vorbereiten(a);
            const QSizeF groesse = groessen[container];
            const TextParagraphAttributes& p = a.absatz;
            const bool ersteZeile = naechsteZeile == 0;
            const double links = ersteZeile ? p.firstLineHeadIndent : p.headIndent;
            const double rechts = p.tailIndent <= 0 ? groesse.width() + p.tailIndent : p.tailIndent;
            const double vorher = ersteZeile && absatz > 0 ? p.spacingBefore : 0;

            QTextLine line =
                naechsteZeile < layout.lineCount() ? layout.lineAt(naechsteZeile) : layout.createLine();
            if (!line.isValid()) {
                // The paragraph is done.
                layout.endLayout();
                y += p.spacingAfter;
                ++absatz;
                naechsteZeile = 0;
                continue;
            }
            line.setLineWidth(std::max(0.0, rechts - links));
            double hoehe = line.height();
            if (p.minimumLineHeight > 0) hoehe = std::max(hoehe, p.minimumLineHeight);
            if (p.maximumLineHeight > 0) hoehe = std::min(hoehe, p.maximumLineHeight);
            const double oben = y + vorher;
            if (oben + hoehe > groesse.height() + 1e-9) {
                voll[container] = true;
                ++container;
                y = 0;
                continue;
            }
            line.setPosition(QPointF(links, oben));

            Zeile z;
            z.absatz = absatz;
            z.zeile = line.lineNumber();
            z.position = QPointF(links, oben);
            z.fragment.container = static_cast<int>(container);
            std::int64_t anzahl = 0;
            for (const QGlyphRun& run : line.glyphRuns())
                anzahl += run.glyphIndexes().size();
            z.fragment.glyphs = {glyphen, anzahl};
            glyphen += anzahl;
            const bool letzte = line.textStart() + line.textLength() >= static_cast<int>(a.laenge);
            z.fragment.characters = {static_cast<std::int64_t>(a.start) + line.textStart(),
                                     line.textLength() + (letzte && a.mitZeilenumbruch ? 1 : 0)};
            const QRectF natuerlich = line.naturalTextRect();
            z.fragment.usedRect = QRectF(natuerlich.x(), oben, natuerlich.width(), hoehe);
            zeilen.push_back(std::move(z));
            y = oben + hoehe;
            ++naechsteZeile;
        }
    }

    // Lays out on until the lines reach the character end, as far as the containers go.
    void bis(std::int64_t zeichenEnde) {
        while (!fertig && container < groessen.size() &&
               (zeilen.empty() || zeilen.back().fragment.characters.end() < zeichenEnde)) {
            const std::size_t vorher = zeilen.size();
            const std::size_t c = container;
            fuellen(container);
            if (zeilen.size() == vorher && container == c) break;
        }
    }

    // The lines of one container, after filling up to it.
    std::pair<std::size_t, std::size_t> zeilenVon(std::size_t c) const {
        const auto von = std::lower_bound(zeilen.begin(), zeilen.end(), c, [](const Zeile& z, std::size_t k) {
            return static_cast<std::size_t>(z.fragment.container) < k;
        });
        auto bis = von;
        while (bis != zeilen.end() && static_cast<std::size_t>(bis->fragment.container) == c)
            ++bis;
        return {static_cast<std::size_t>(von - zeilen.begin()),
                static_cast<std::size_t>(bis - zeilen.begin())};
    }
};

TextFlowChainLayout::TextFlowChainLayout(AttributedText text, std::vector<QSizeF> containerSizes)
    : d_(std::make_shared<Zustand>()) {
    d_->text = std::move(text);
    d_->groessen = std::move(containerSizes);
    d_->voll.assign(d_->groessen.size(), false);
    d_->absaetzeSchneiden();
}

const AttributedText& TextFlowChainLayout::text() const {
    return d_->text;
}

const std::vector<QSizeF>& TextFlowChainLayout::containerSizes() const {
    return d_->groessen;
}

void TextFlowChainLayout::ensureLayout(std::int64_t container) const {
    if (container < 0 || static_cast<std::size_t>(container) >= d_->groessen.size()) return;
    d_->fuellen(static_cast<std::size_t>(container));
}

TextRange TextFlowChainLayout::glyphRange(std::int64_t container) const {
    if (container < 0 || static_cast<std::size_t>(container) >= d_->groessen.size())
        return {TextRange::notFound, 0};
    ensureLayout(container);
    const auto [von, bis] = d_->zeilenVon(static_cast<std::size_t>(container));
    if (von == bis) return {TextRange::notFound, 0};
    const std::int64_t start = d_->zeilen[von].fragment.glyphs.location;
    const TextRange letzte = d_->zeilen[bis - 1].fragment.glyphs;
    if (letzte.end() == start) return {TextRange::notFound, 0};
    return {start, letzte.end() - start};
}

TextRange TextFlowChainLayout::characterRange(std::int64_t container) const {
    const TextRange g = glyphRange(container);
    if (g.location == TextRange::notFound || g.length == 0) return {TextRange::notFound, 0};
    // The characters of the lines whose glyphs these are.
    std::int64_t start = TextRange::notFound;
    std::int64_t ende = 0;
    for (const LineFragment& f : lineFragments(g)) {
        start = std::min(start, f.characters.location);
        ende = std::max(ende, f.characters.end());
    }
    return {start, ende - start};
}

bool TextFlowChainLayout::hasOverflow() const {
    if (d_->groessen.empty()) return false;
    ensureLayout(static_cast<std::int64_t>(d_->groessen.size()) - 1);
    if (d_->fertig) return false;
    // Lines are left: do any of them hold a glyph? Measured on a layout of the rest of the text.
    const Zustand& z = *d_;
    if (z.absatz >= z.absaetze.size()) return false;
    for (std::size_t i = z.absatz; i < z.absaetze.size(); ++i) {
        const Zustand::Absatz& a = z.absaetze[i];
        std::size_t von = a.start;
        if (i == z.absatz && a.layout && z.naechsteZeile > 0 && z.naechsteZeile <= a.layout->lineCount()) {
            const QTextLine l = a.layout->lineAt(z.naechsteZeile - 1);
            von = a.start + static_cast<std::size_t>(l.textStart() + l.textLength());
        }
        const std::u16string_view rest =
            std::u16string_view(z.text.text()).substr(von, a.start + a.laenge - von);
        // Every character but a line feed yields glyphs; white space yields its own.
        if (!rest.empty()) return true;
    }
    return false;
}

TextRange TextFlowChainLayout::glyphRange(TextRange characters) const {
    if (characters.location == TextRange::notFound) return {TextRange::notFound, 0};
    d_->bis(characters.end());
    // Lines run in character order: start at the first that ends after the range's start.
    const auto& zeilen = d_->zeilen;
    auto it = std::partition_point(zeilen.begin(), zeilen.end(), [&](const Zustand::Zeile& z) {
        return z.fragment.characters.end() <= characters.location;
    });
    std::int64_t start = TextRange::notFound;
    std::int64_t ende = 0;
    for (; it != zeilen.end() && it->fragment.characters.location < characters.end(); ++it) {
        const TextRange& g = it->fragment.glyphs;
        if (g.length == 0) continue;
        start = std::min(start, g.location);
        ende = std::max(ende, g.end());
    }
    if (start == TextRange::notFound) return {TextRange::notFound, 0};
    return {start, ende - start};
}

std::vector<TextFlowChainLayout::LineFragment> TextFlowChainLayout::lineFragments(TextRange glyphs) const {
    std::vector<LineFragment> ergebnis;
    if (glyphs.location == TextRange::notFound || glyphs.length <= 0) return ergebnis;
    const auto& zeilen = d_->zeilen;
    auto it = std::partition_point(zeilen.begin(), zeilen.end(), [&](const Zustand::Zeile& z) {
        return z.fragment.glyphs.end() <= glyphs.location;
    });
    for (; it != zeilen.end() && it->fragment.glyphs.location < glyphs.end(); ++it) {
        if (it->fragment.glyphs.length > 0) ergebnis.push_back(it->fragment);
    }
    return ergebnis;
}

void TextFlowChainLayout::draw(QPainter& painter, std::int64_t container) const {
    if (container < 0 || static_cast<std::size_t>(container) >= d_->groessen.size()) return;
    ensureLayout(container);
    const auto [von, bis] = d_->zeilenVon(static_cast<std::size_t>(container));
    for (std::size_t i = von; i < bis; ++i) {
        const Zustand::Zeile& z = d_->zeilen[i];
        d_->absaetze[z.absatz].layout->lineAt(z.zeile).draw(&painter, QPointF(0, 0));
    }
}

} // namespace kelvo::ui
