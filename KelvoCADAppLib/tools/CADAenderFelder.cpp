#include "KelvoCADAppLib/tools/CADAenderFelder.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/tools/PaletteFeld.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/palettes/ContextToolbar.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace kelvo::app {

using cad::CADAenderParameter;
using cad::CADPoint;
using cad::CADVerformenArt;
using Art = CADVerformenArt;

namespace {

QHBoxLayout* reihe(QWidget* w, int abstand) {
    auto* r = new QHBoxLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(abstand);
    return r;
}

// A corner of the stretch window with one coordinate replaced, the other kept (0 for a new corner).
std::optional<CADPoint> ecke(const std::optional<CADPoint>& alt, std::optional<double> x,
                             std::optional<double> y) {
    const CADPoint p = alt.value_or(CADPoint{0, 0});
    return CADPoint{x.value_or(p.x), y.value_or(p.y)};
}

} // namespace

CADAenderFelder::CADAenderFelder(std::shared_ptr<cad::CADWerkzeugController> controller, Art art,
                                 QWidget* parent)
    : QWidget(parent)
    , controller_(std::move(controller))
    , art_(art) {
    setObjectName(QStringLiteral("verformen.felder.") + QString::fromStdString(std::string(cad::text(art))));
    auto* zeile = reihe(this, 8);
    switch (art) {
    case Art::skalieren: {
        zeile->addWidget(
            gruppe("cad.verformen.feld.faktor", {feld(
                                                    werkzeugText("cad.verformen.feld.faktor"), 2,
                                                    [](const CADAenderParameter& p) { return p.faktor; },
                                                    [](CADAenderParameter& p, double v) { p.faktor = v; })}));
        auto* mitte = new QPushButton(werkzeugText("cad.verformen.bezugMitte"));
        mitte->setObjectName(QStringLiteral("cad.verformen.bezugMitte"));
        connect(mitte, &QPushButton::clicked, this, [this] {
            controller_->aenderParameter.aendere([](CADAenderParameter& p) { p.bezug.reset(); });
        });
        zeile->addWidget(gruppe("cad.verformen.feld.bezug",
                                {feld(
                                     QStringLiteral("X"), 0,
                                     [](const CADAenderParameter& p) { return p.bezug ? p.bezug->x : 0.0; },
                                     [](CADAenderParameter& p, double v) {
                                         p.bezug = CADPoint{v, p.bezug ? p.bezug->y : 0.0};
                                     }),
                                 feld(
                                     QStringLiteral("Y"), 0,
                                     [](const CADAenderParameter& p) { return p.bezug ? p.bezug->y : 0.0; },
                                     [](CADAenderParameter& p, double v) {
                                         p.bezug = CADPoint{p.bezug ? p.bezug->x : 0.0, v};
                                     }),
                                 mitte}));
        break;
    }
    case Art::strecken: {
        const auto a = [](const CADAenderParameter& p) { return p.fensterA.value_or(CADPoint{0, 0}); };
        const auto b = [](const CADAenderParameter& p) { return p.fensterB.value_or(CADPoint{0, 0}); };
        zeile->addWidget(gruppe(
            "cad.verformen.feld.fenster",
            {feld(
                 QStringLiteral("X1"), 0, [a](const CADAenderParameter& p) { return a(p).x; },
                 [](CADAenderParameter& p, double v) { p.fensterA = ecke(p.fensterA, v, std::nullopt); }),
             feld(
                 QStringLiteral("Y1"), 0, [a](const CADAenderParameter& p) { return a(p).y; },
                 [](CADAenderParameter& p, double v) { p.fensterA = ecke(p.fensterA, std::nullopt, v); }),
             feld(
                 QStringLiteral("X2"), 0, [b](const CADAenderParameter& p) { return b(p).x; },
                 [](CADAenderParameter& p, double v) { p.fensterB = ecke(p.fensterB, v, std::nullopt); }),
             feld(
                 QStringLiteral("Y2"), 0, [b](const CADAenderParameter& p) { return b(p).y; },
                 [](CADAenderParameter& p, double v) { p.fensterB = ecke(p.fensterB, std::nullopt, v); })}));
        zeile->addWidget(gruppe(
            "cad.verformen.feld.verschiebung",
            {feld(
                 werkzeugText("cad.verformen.feld.dx"), 0, [](const CADAenderParameter& p) { return p.dx; },
                 [](CADAenderParameter& p, double v) { p.dx = v; }),
             feld(
                 werkzeugText("cad.verformen.feld.dy"), 0, [](const CADAenderParameter& p) { return p.dy; },
                 [](CADAenderParameter& p, double v) { p.dy = v; })}));
        break;
    }
    case Art::versatz:
    case Art::fase: {
        zeile->addWidget(gruppe("cad.verformen.feld.abstand",
                                {feld(
                                    werkzeugText("cad.verformen.feld.abstand"), 0,
                                    [](const CADAenderParameter& p) { return p.abstand; },
                                    [](CADAenderParameter& p, double v) { p.abstand = v; })}));
        if (art == Art::fase) break;
        auto* segment = new QWidget;
        auto* segReihe = reihe(segment, 0);
        auto* gruppeKnoepfe = new QButtonGroup(segment);
        for (const bool links : {true, false}) {
            auto* k = new QToolButton;
            const char* schluessel = links ? "cad.verformen.seite.links" : "cad.verformen.seite.rechts";
            k->setText(werkzeugText(schluessel));
            k->setObjectName(QString::fromLatin1(schluessel));
            k->setCheckable(true);
            gruppeKnoepfe->addButton(k);
            segReihe->addWidget(k);
            connect(k, &QToolButton::clicked, this, [this, links] {
                controller_->aenderParameter.aendere([links](CADAenderParameter& p) { p.links = links; });
            });
            (links ? links_ : rechts_) = k;
        }
        gruppeKnoepfe->setExclusive(true);
        zeile->addWidget(new ui::ContextToolbarField(werkzeugText("cad.verformen.seite"), segment));
        break;
    }
    case Art::abrunden:
        zeile->addWidget(
            gruppe("cad.verformen.feld.radius", {feld(
                                                    werkzeugText("cad.verformen.feld.radius"), 0,
                                                    [](const CADAenderParameter& p) { return p.radius; },
                                                    [](CADAenderParameter& p, double v) { p.radius = v; })}));
        break;
    case Art::trimmen: {
        ende_ = new QComboBox;
        ende_->setObjectName(QStringLiteral("cad.verformen.ende"));
        ende_->addItem(werkzeugText("cad.verformen.ende.kuerzer"));
        ende_->addItem(werkzeugText("cad.verformen.ende.start"));
        ende_->addItem(werkzeugText("cad.verformen.ende.ende"));
        ende_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        connect(ende_, &QComboBox::activated, this, [this](int i) {
            controller_->aenderParameter.aendere([i](CADAenderParameter& p) {
                p.entferneEnde = i == 1   ? std::optional(cad::WandAnkerEnde::start)
                                 : i == 2 ? std::optional(cad::WandAnkerEnde::ende)
                                          : std::nullopt;
            });
        });
        zeile->addWidget(new ui::ContextToolbarField(werkzeugText("cad.verformen.ende"), ende_));
        break;
    }
    case Art::verlaengern:
        break;
    }

    anwenden_ = new QPushButton(werkzeugText("cad.verformen.anwenden"));
    anwenden_->setObjectName(QStringLiteral("cad.verformen.anwenden"));
    ui::kelvoTooltip(anwenden_, werkzeugText("cad.verformen.hinweis." + std::string(cad::text(art))));
    // The controller records the outcome in its last refusal, which the error line shows.
    connect(anwenden_, &QPushButton::clicked, this, [this] { controller_->wendeAenderungAn(); });
    zeile->addWidget(anwenden_);

    fehler_ = new QLabel;
    fehler_->setObjectName(QStringLiteral("verformen.fehlerzeile"));
    fehler_->setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
    fehler_->setWordWrap(false);
    QPalette rot = fehler_->palette();
    rot.setColor(QPalette::WindowText, QColor(255, 59, 48));
    fehler_->setPalette(rot);
    zeile->addWidget(fehler_);
    zeile->addStretch(1);

    bruecke_ = new CADControllerBruecke(*controller_, this);
    connect(bruecke_, &CADControllerBruecke::geaendert, this, &CADAenderFelder::aktualisieren);
    aktualisieren();
}

PaletteFeld* CADAenderFelder::feld(const QString& titel, int stellen, Leser lesen, Schreiber schreiben) {
    auto* f = new PaletteFeld(
        titel, QString(),
        [this, schreiben](double v) {
            controller_->aenderParameter.aendere([&](CADAenderParameter& p) { schreiben(p, v); });
        },
        false);
    felder_.push_back({f, stellen, std::move(lesen)});
    felderListe_.push_back(f);
    return f;
}

QWidget* CADAenderFelder::gruppe(const char* labelSchluessel, const std::vector<QWidget*>& inhalt) {
    auto* box = new QWidget;
    auto* r = reihe(box, 4);
    for (QWidget* w : inhalt)
        r->addWidget(w);
    return new ui::ContextToolbarField(werkzeugText(labelSchluessel), box);
}

QString CADAenderFelder::fehlerText(const std::string& grund, const std::optional<std::string>& typ) {
    if (grund == "cad.verformen.fehler.typ") return werkzeugText(grund, typ.value_or(std::string()));
    return werkzeugText(grund);
}

void CADAenderFelder::aktualisieren() {
    const CADAenderParameter& p = controller_->aenderParameter();
    for (const Feld& f : felder_)
        f.feld->setText(festkomma(f.lesen(p), f.stellen));
    if (links_) {
        links_->setChecked(p.links);
        rechts_->setChecked(!p.links);
    }
    if (ende_)
        ende_->setCurrentIndex(!p.entferneEnde ? 0 : *p.entferneEnde == cad::WandAnkerEnde::start ? 1 : 2);
    const auto& grund = controller_->aenderLetzterGrund();
    fehler_->setVisible(grund.has_value());
    fehler_->setText(grund ? fehlerText(*grund, controller_->aenderLetzterTyp()) : QString());
}

} // namespace kelvo::app
