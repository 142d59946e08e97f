/*
 * Keeps one row of controls per shown layer and matches the rows to the document. aktualisiere()
 * does the work: it filters the layers, drops rows that fell out, creates missing ones, restores
 * the order and then writes the values into each row. The row's controls change nothing on screen
 * themselves; they call the controller, and the row follows at the next aktualisiere(). After a
 * run zeilen_ and reihenfolge_ hold the same ids.
 */
#include "KelvoCADAppLib/docks/CADEbenenPanel.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/docks/EbenenNameFeld.hpp"
#include "KelvoCADAppLib/docks/EbenenWerte.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoCADAppLib/tools/CADGlyphKnopf.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo::app {

namespace {

using ui::KelvoGlyph;
constexpr auto klein = ui::DesignTokens::Layout::GlyphSize::status;

// The pointer leads into the document and is meant for immediate use; null means the layer is
// gone.
const cad::Ebene* finde(const cad::CADDocument& d, const UUID& id) {
    const auto it =
        std::find_if(d.ebenen.begin(), d.ebenen.end(), [&](const cad::Ebene& e) { return e.id == id; });
    return it == d.ebenen.end() ? nullptr : &*it;
}

} // namespace

CADEbenenPanel::CADEbenenPanel(cad::CADWerkzeugController& controller, QWidget* parent)
    : QWidget(parent)
    , controller_(controller) {
    spalte_ = new QVBoxLayout(this);
    spalte_->setContentsMargins(6, 0, 6, 0);
    spalte_->setSpacing(2);
    spalte_->setAlignment(Qt::AlignTop);
    aktualisiere();
}

void CADEbenenPanel::setSuchfilter(const QString& filter) {
    // The section passes its search text on whenever the frame asks for the content, so an
    // unchanged text must not cost a refresh.
    if (filter == suchfilter_) return;
    suchfilter_ = filter;
    aktualisiere();
}

const CADEbenenPanel::Zeile* CADEbenenPanel::zeile(const UUID& id) const {
    const auto it = zeilen_.find(id);
    return it == zeilen_.end() ? nullptr : &it->second;
}

// Creates the widgets with empty texts; aktualisiere() fills them in. The callbacks keep the id,
// not the layer, because the document can change while the row lives.
CADEbenenPanel::Zeile CADEbenenPanel::baueZeile(const UUID& id) {
    Zeile z;
    z.flaeche = new QWidget(this);
    auto* reihe = new QHBoxLayout(z.flaeche);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(4);
    reihe->setAlignment(Qt::AlignVCenter);
    z.aktiv = new CADGlyphKnopf(
        KelvoGlyph::circle, klein, 20, {}, [this, id] { controller_.ebeneWaehlen(id); }, z.flaeche);
    z.name = new EbenenNameFeld(
        {},
        [this, id](const QString& text) {
            const cad::Ebene* e = finde(controller_.dokument(), id);
            // Compared with the display name, since that is what the field shows: confirming it
            // unchanged causes no rename.
            if (!e || text.toStdString() == e->anzeigeName()) return;
            controller_.ebeneUmbenennen(id, text.toStdString());
        },
        z.flaeche);
    z.name->setAccessibleName(inspektorText("cad.ebene.name"));
    z.sperre = new CADGlyphKnopf(
        KelvoGlyph::lockOpen, klein, 20, {},
        [this, id] {
            // The state is read at the click, so the button flips what the document holds then,
            // not what it held when the row was built.
            if (const cad::Ebene* e = finde(controller_.dokument(), id))
                controller_.setztEbeneGesperrt(id, !e->gesperrt);
        },
        z.flaeche);
    z.auge = new CADGlyphKnopf(
        KelvoGlyph::eye, klein, 20, {},
        [this, id] {
            if (const cad::Ebene* e = finde(controller_.dokument(), id))
                controller_.setztEbeneSichtbar(id, !e->sichtbar);
        },
        z.flaeche);
    reihe->addWidget(z.aktiv);
    reihe->addWidget(z.name, 1);
    reihe->addWidget(z.sperre);
    reihe->addWidget(z.auge);
    return z;
}

void CADEbenenPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    // This text is set once in baueZeile() and not by aktualisiere(), which renews the button
    // labels.
    for (auto& [id, z] : zeilen_)
        z.name->setAccessibleName(inspektorText("cad.ebene.name"));
    aktualisiere();
}

void CADEbenenPanel::aktualisiere() {
    const cad::CADDocument& d = controller_.dokument();
    const auto aktive = controller_.aktiveEbene();
    // It was decided that case is ignored in the interface language's locale, the language the
    // display names are shown in, not in the process locale.
    const auto liste = EbenenWerte::gefiltert(d.ebenen.flach(), suchfilter_.toStdString(),
                                              ui::L10n::locale().languageCode());

    std::vector<UUID> neu;
    for (const auto& e : liste)
        neu.push_back(e.id);
    // Rows of layers no longer shown go; the others keep their widgets.
    for (auto it = zeilen_.begin(); it != zeilen_.end();) {
        if (std::find(neu.begin(), neu.end(), it->first) == neu.end()) {
            // Deletion waits for the event loop, so the row is hidden now or it would stay visible
            // until then.
            it->second.flaeche->hide();
            it->second.flaeche->deleteLater();
            it = zeilen_.erase(it);
        } else {
            ++it;
        }
    }
    // addWidget() appends, so a new order means taking the surviving rows out and adding them
    // again. From A, B, C to C, A: B is dropped above, A and C are taken out, then C and A are
    // appended. With the order unchanged the layout is left alone.
    if (neu != reihenfolge_) {
        for (const UUID& id : reihenfolge_)
            if (const auto it = zeilen_.find(id); it != zeilen_.end())
                spalte_->removeWidget(it->second.flaeche);
        for (const UUID& id : neu) {
            auto it = zeilen_.find(id);
            if (it == zeilen_.end()) it = zeilen_.emplace(id, baueZeile(id)).first;
            spalte_->addWidget(it->second.flaeche);
            it->second.flaeche->show();
        }
        reihenfolge_ = neu;
    }
    for (const auto& e : liste) {
        // The row exists: ids in the list were either in the old order or got their row just
        // above.
        Zeile& z = zeilen_.at(e.id);
        const std::string name = e.anzeigeName();
        const bool istAktiv = aktive && aktive->id == e.id;
        z.aktiv->setGlyph(istAktiv ? KelvoGlyph::checkCircle : KelvoGlyph::circle);
        z.aktiv->setLabel(inspektorText(istAktiv ? "cad.ebene.istAktiv" : "cad.ebene.aktivieren", name));
        z.name->setName(QString::fromStdString(name));
        // The glyph shows the present state, the label names what a click does: a locked layer
        // shows the closed lock and offers unlocking.
        z.sperre->setGlyph(e.gesperrt ? KelvoGlyph::lock : KelvoGlyph::lockOpen);
        z.sperre->setLabel(inspektorText(e.gesperrt ? "cad.ebene.entsperren" : "cad.ebene.sperren", name));
        z.auge->setGlyph(e.sichtbar ? KelvoGlyph::eye : KelvoGlyph::eyeSlash);
        z.auge->setLabel(inspektorText(e.sichtbar ? "cad.ebene.ausblenden" : "cad.ebene.einblenden", name));
    }
}

} // namespace kelvo::app
