#include "KelvoCADAppLib/inspectors/DachAnbautenSektion.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCAD/model/CADGaube.hpp"
#include "KelvoCAD/model/CADGiebel.hpp"
#include "KelvoCADAppLib/inspectors/InspektorAufbau.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace kelvo::app {

using cad::CADDach;
using cad::CADGaube;
using cad::CADGiebel;
using cad::CADWerkzeugController;

namespace {

// Starting values of new attachments (mm); both sit a quarter of the width across from the ridge.
constexpr double gaubeBreite = 1500, gaubeTiefe = 1500, gaubeHoehe = 1200;
constexpr double fensterBreite = 800, fensterHoehe = 1200;

template <typename E> QString fallName(E wert) {
    const std::string_view t = cad::text(wert);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

QPushButton* loeschKnopf() {
    auto* k = new QPushButton(inspektorText("ux29.cad.anbau.loeschen"));
    k->setObjectName(QStringLiteral("ux29.cad.anbau.loeschen"));
    return k;
}

ui::KelvoThemaText* beschriftung(const QString& text) {
    auto* t = new ui::KelvoThemaText(text, ui::DesignTokens::Typography::caption,
                                     ui::KelvoThemaText::Rolle::standard);
    return t;
}

} // namespace

bool DachAnbautenSektion::kannGiebel(const CADDach& dach) {
    return !dach.polygonUmriss &&
           (dach.form == CADDach::Form::satteldach || dach.form == CADDach::Form::pultdach);
}

DachAnbautenSektion::DachAnbautenSektion(CADWerkzeugController& controller, const CADDach& dach,
                                         QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , dach_(dach) {
    const auto [aussen, inhalt, spalte] = InspektorAufbau::rahmen(this);

    CADWerkzeugController* c = &controller_;
    const UUID dachId = dach.id;
    // The menu reads the roof's width when an entry is chosen, so it follows edits of the roof.
    auto* menue = new QMenu(this);
    const auto eintragAnlegen = [&](const std::string& name, const QString& titel,
                                    std::function<void()> aktion) {
        QAction* a = menue->addAction(titel);
        a->setObjectName(QString::fromStdString(name));
        connect(a, &QAction::triggered, this, std::move(aktion));
        eintraege_[name] = a;
    };
    menue->addSection(inspektorText("ux29.cad.gaube.hinzufuegen"));
    for (const CADGaube::Typ typ : cad::alleFaelle<CADGaube::Typ>()) {
        const std::string fall(cad::text(typ));
        eintragAnlegen("gaube." + fall, inspektorText("ux29.cad.gaube.typ." + fall), [this, c, dachId, typ] {
            c->gaubeAnlegen(dachId, typ, 0, dach_.breite * 0.25, gaubeBreite, gaubeTiefe, gaubeHoehe);
        });
    }
    menue->addSection(inspektorText("ux29.cad.dachfenster.hinzufuegen"));
    eintragAnlegen("dachfenster", inspektorText("ux29.cad.dachfenster.hinzufuegen"), [this, c, dachId] {
        c->dachfensterAnlegen(dachId, 0, dach_.breite * 0.25, fensterBreite, fensterHoehe);
    });
    menue->addSection(inspektorText("ux29.cad.giebel.hinzufuegen"));
    eintragAnlegen("giebel.plus", inspektorText("ux29.cad.giebel.seitePlus"),
                   [c, dachId] { c->giebelAnlegen(dachId, 1, CADGiebel::Stil::putz); });
    eintragAnlegen("giebel.minus", inspektorText("ux29.cad.giebel.seiteMinus"),
                   [c, dachId] { c->giebelAnlegen(dachId, -1, CADGiebel::Stil::putz); });

    hinzufuegen_ = new QToolButton;
    hinzufuegen_->setText(inspektorText("ux29.cad.dachAnbauten.hinzufuegen"));
    hinzufuegen_->setAccessibleName(hinzufuegen_->text());
    hinzufuegen_->setObjectName(QStringLiteral("ux29.cad.dachAnbauten.hinzufuegen"));
    hinzufuegen_->setPopupMode(QToolButton::InstantPopup);
    hinzufuegen_->setMenu(menue);
    auto* menueZeile = new QHBoxLayout;
    menueZeile->setContentsMargins(8, 0, 8, 0);
    menueZeile->addWidget(hinzufuegen_);
    menueZeile->addStretch(1);
    spalte->addLayout(menueZeile);

    leer_ = new ui::KelvoThemaText(inspektorText("ux29.cad.dachAnbauten.leer"),
                                   ui::DesignTokens::Typography::caption,
                                   ui::KelvoThemaText::Rolle::textSecondary);
    leer_->setWordWrap(true);
    leer_->setContentsMargins(8, 0, 8, 0);
    spalte->addWidget(leer_);

    zeilen_ = new QWidget;
    zeilenSpalte_ = new QVBoxLayout(zeilen_);
    zeilenSpalte_->setContentsMargins(0, 0, 0, 0);
    zeilenSpalte_->setSpacing(6);
    spalte->addWidget(zeilen_);

    sektion_ =
        new ui::InspectorSection(inspektorText("ux29.cad.dachAnbauten.titel"), true, "", nullptr, inhalt);
    aussen->addWidget(sektion_);
    aktualisiere(dach);
}

QAction* DachAnbautenSektion::eintrag(const std::string& name) const {
    const auto it = eintraege_.find(name);
    return it == eintraege_.end() ? nullptr : it->second;
}

std::string DachAnbautenSektion::signatur() const {
    const cad::CADDocument& d = controller_.dokument();
    std::string s;
    for (const auto& g : d.gaubenZuDach(dach_.id))
        s += "g" + g.id.uuidString() + g.name + "\n";
    for (const auto& g : cad::giebelZuDach(d, dach_.id))
        s += "G" + g.id.uuidString() + g.name + "\n";
    for (const auto& o : d.dachOeffnungen(dach_.id))
        s += "f" + o.id.uuidString() + "\n";
    return s;
}

void DachAnbautenSektion::aktualisiere(const CADDach& dach) {
    dach_ = dach;
    const bool giebel = kannGiebel(dach);
    eintraege_.at("giebel.plus")->setEnabled(giebel);
    eintraege_.at("giebel.minus")->setEnabled(giebel);
    const std::string neu = signatur();
    // New, removed or renamed attachments make the rows again; other changes refresh them in place, so
    // a field keeps its focus.
    if (neu != signatur_) {
        signatur_ = neu;
        zeilenBauen();
    }
    werteZeigen();
}

void DachAnbautenSektion::zeilenBauen() {
    for (const auto& g : gauben_)
        offen_[g.id] = g.kopf->isChecked();
    gauben_.clear();
    giebel_.clear();
    fenster_.clear();
    while (QLayoutItem* eintrag = zeilenSpalte_->takeAt(0)) {
        if (QWidget* alt = eintrag->widget()) {
            alt->hide();
            alt->deleteLater();
        }
        delete eintrag;
    }

    CADWerkzeugController* c = &controller_;
    const cad::CADDocument& d = controller_.dokument();
    const QString mm = mmSuffix();

    for (const CADGaube& g : d.gaubenZuDach(dach_.id)) {
        GaubenZeile z;
        z.id = g.id;
        const UUID id = g.id;
        auto* gruppe = new QWidget;
        auto* gruppenSpalte = new QVBoxLayout(gruppe);
        gruppenSpalte->setContentsMargins(8, 0, 8, 0);
        gruppenSpalte->setSpacing(4);
        z.kopf = new QToolButton;
        z.kopf->setText(QString::fromStdString(g.name));
        z.kopf->setCheckable(true);
        z.kopf->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        z.kopf->setAutoRaise(true);
        auto* felder = new QWidget;
        auto* felderSpalte = new QVBoxLayout(felder);
        felderSpalte->setContentsMargins(0, 0, 0, 0);
        felderSpalte->setSpacing(4);
        const auto feld = [&](const char* key, double wert, double CADGaube::*mitglied) {
            auto* m = new MMEingabe(
                inspektorText(key), wert,
                [c, id, mitglied](double v) {
                    c->aktualisiereGaube(id, [v, mitglied](CADGaube& x) { x.*mitglied = v; });
                },
                std::nullopt, mm, std::nullopt, 1);
            felderSpalte->addWidget(m);
            return m;
        };
        z.u = feld("ux29.cad.gaube.u", g.uMitte, &CADGaube::uMitte);
        z.w = feld("ux29.cad.gaube.w", g.wMitte, &CADGaube::wMitte);
        z.breite = feld("ux29.cad.gaube.breite", g.breite, &CADGaube::breite);
        z.tiefe = feld("ux29.cad.gaube.tiefe", g.tiefe, &CADGaube::tiefe);
        z.hoehe = feld("ux29.cad.gaube.hoehe", g.hoehe, &CADGaube::hoehe);
        z.loeschen = loeschKnopf();
        connect(z.loeschen, &QPushButton::clicked, this, [c, id] { c->loescheGaube(id); });
        felderSpalte->addWidget(z.loeschen);
        const bool offen = offen_.count(id) ? offen_[id] : false;
        z.kopf->setChecked(offen);
        z.kopf->setArrowType(offen ? Qt::DownArrow : Qt::RightArrow);
        felder->setVisible(offen);
        QToolButton* kopf = z.kopf;
        connect(kopf, &QToolButton::toggled, felder, [kopf, felder](bool an) {
            kopf->setArrowType(an ? Qt::DownArrow : Qt::RightArrow);
            felder->setVisible(an);
        });
        gruppenSpalte->addWidget(z.kopf);
        gruppenSpalte->addWidget(felder);
        zeilenSpalte_->addWidget(gruppe);
        gauben_.push_back(z);
    }

    for (const CADGiebel& g : cad::giebelZuDach(d, dach_.id)) {
        GiebelZeile z;
        z.id = g.id;
        const UUID id = g.id;
        auto* zeile = new QWidget;
        auto* reihe = new QHBoxLayout(zeile);
        reihe->setContentsMargins(8, 0, 8, 0);
        reihe->addWidget(beschriftung(QString::fromStdString(g.name)));
        reihe->addStretch(1);
        z.stil = new QComboBox;
        for (const CADGiebel::Stil s : cad::alleFaelle<CADGiebel::Stil>())
            z.stil->addItem(inspektorText("ux29.cad.giebel.stil." + std::string(cad::text(s))), fallName(s));
        z.stil->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        z.stil->setAccessibleName(QString::fromStdString(g.name) + QLatin1Char(' ') +
                                  inspektorText("ux29.cad.giebel.stil.titel"));
        QComboBox* stil = z.stil;
        connect(stil, &QComboBox::activated, this, [c, id, stil](int index) {
            const auto s = cad::ausText<CADGiebel::Stil>(stil->itemData(index).toString().toStdString());
            if (s) c->aktualisiereGiebel(id, [s = *s](CADGiebel& x) { x.stil = s; });
        });
        reihe->addWidget(z.stil);
        z.loeschen = loeschKnopf();
        connect(z.loeschen, &QPushButton::clicked, this, [c, id] { c->loescheGiebel(id); });
        reihe->addWidget(z.loeschen);
        zeilenSpalte_->addWidget(zeile);
        giebel_.push_back(z);
    }

    for (const auto& o : d.dachOeffnungen(dach_.id)) {
        FensterZeile z;
        z.id = o.id;
        const UUID id = o.id;
        auto* zeile = new QWidget;
        auto* reihe = new QHBoxLayout(zeile);
        reihe->setContentsMargins(8, 0, 8, 0);
        reihe->addWidget(beschriftung(inspektorText("ux29.cad.dachfenster.name")));
        reihe->addStretch(1);
        z.loeschen = loeschKnopf();
        connect(z.loeschen, &QPushButton::clicked, this, [c, id] { c->loescheOeffnung(id); });
        reihe->addWidget(z.loeschen);
        zeilenSpalte_->addWidget(zeile);
        fenster_.push_back(z);
    }
}

void DachAnbautenSektion::werteZeigen() {
    const cad::CADDocument& d = controller_.dokument();
    leer_->setVisible(gauben_.empty() && giebel_.empty() && fenster_.empty());
    for (const auto& z : gauben_) {
        const auto g = cad::gaube(d, z.id);
        if (!g) continue;
        z.u->setWert(g->uMitte);
        z.w->setWert(g->wMitte);
        z.breite->setWert(g->breite);
        z.tiefe->setWert(g->tiefe);
        z.hoehe->setWert(g->hoehe);
    }
    for (const auto& z : giebel_) {
        const auto g = cad::giebel(d, z.id);
        if (!g) continue;
        z.stil->setCurrentIndex(z.stil->findData(fallName(g->stil)));
    }
}

} // namespace kelvo::app
