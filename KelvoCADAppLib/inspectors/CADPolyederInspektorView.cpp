#include "KelvoCADAppLib/inspectors/CADPolyederInspektorView.hpp"

#include "KelvoCAD/geometry/CADPolyederGeometrie.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/qt/controls/KelvoFieldRow.hpp"
#include "KelvoUI/qt/controls/KelvoSegmentRow.hpp"
#include "KelvoUI/qt/palettes/KelvoDezimalText.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>

namespace kelvo::app {

using cad::CADTopoModus;

namespace {

constexpr std::array<CADTopoModus, 3> modi{CADTopoModus::knoten, CADTopoModus::kante, CADTopoModus::flaeche};

QWidget* zeile(int abstand) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(abstand);
    return w;
}

QPushButton* knopf(const QString& text) {
    auto* b = new QPushButton(text);
    b->setAccessibleName(text);
    return b;
}

// A mode's face: its text padded 8 left and right and 4 above and below on a capsule with continuous
// corners (the shared path, radius half the height).
class ModusKapsel : public QPushButton {
public:
    explicit ModusKapsel(const QString& text)
        : QPushButton(text) {}
    void setzeFuellung(const QColor& fuellung) {
        fuellung_ = fuellung;
        update();
    }
    QSize sizeHint() const override {
        const QFontMetrics m(font());
        return {m.horizontalAdvance(text()) + 2 * 8, m.height() + 2 * 4};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fuellung_);
        p.drawPath(ui::stetigesRundRechteck(QRectF(rect()), height() / 2.0));
        p.setPen(palette().color(QPalette::ButtonText));
        p.setFont(font());
        p.drawText(rect().adjusted(8, 4, -8, -4), Qt::AlignCenter, text());
    }

private:
    QColor fuellung_;
};

// The platform's red of the theme in force, taken again whenever the theme above it changes.
class RotText : public QLabel {
public:
    RotText() {
        setObjectName(QStringLiteral("kelvocad.polyeder.grund"));
        setWordWrap(true);
        setContentsMargins(6, 0, 6, 0);
        setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
        faerben();
    }

protected:
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) faerben();
    }

private:
    void faerben() {
        const QColor rot = ui::qColor(ui::PlattformFarben::fuer(ui::kelvoTheme(this)).rot);
        if (palette().color(QPalette::WindowText) == rot) return;
        QPalette p = palette();
        p.setColor(QPalette::WindowText, rot);
        setPalette(p);
    }
};

QLabel* rotText() {
    return new RotText;
}

} // namespace

CADPolyederInspektorView::CADPolyederInspektorView(cad::CADWerkzeugController& controller,
                                                   const UUID& polyederId, QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , polyederId_(polyederId) {
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    // The topology mode, choice and refusal change without the document: follow every change.
    auto* bruecke = new CADControllerBruecke(controller_, this);
    connect(bruecke, &CADControllerBruecke::geaendert, this, &CADPolyederInspektorView::aktualisiere);
    aktualisiere();
}

std::optional<cad::CADPolyeder> CADPolyederInspektorView::polyeder() const {
    const auto* p =
        cad::CADElementArt<cad::CADAuswahl::Art::polyeder>::finde(controller_.dokument(), polyederId_);
    return p ? std::optional<cad::CADPolyeder>(*p) : std::nullopt;
}

QString CADPolyederInspektorView::volumenText(double mm3) {
    const double m3 = mm3 / 1e9;
    if (!std::isfinite(m3)) return QStringLiteral("0 m³");
    // Two decimals with a decimal comma whatever the interface language or the process locale, never
    // grouped.
    char puffer[400];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, m3, std::chars_format::fixed, 2);
    if (fehler != std::errc()) return QStringLiteral("0 m³");
    std::string t(puffer, ende);
    std::replace(t.begin(), t.end(), '.', ',');
    return QString::fromStdString(t) + QStringLiteral(" m³");
}

std::optional<double> CADPolyederInspektorView::gelesenesMass() const {
    std::string t = (massFeld_ ? massFeld_->text() : massText_).toStdString();
    std::replace(t.begin(), t.end(), ',', '.');
    // Only a plain finite number: "1e999" and "inf" are refused like any unreadable text.
    const auto wert = ui::leseDezimal(t);
    if (!wert || *wert == 0) return std::nullopt;
    return wert;
}

void CADPolyederInspektorView::wendeVerschiebungAn() {
    const auto d = gelesenesMass();
    const auto a = controller_.topoAuswahl();
    if (!d || !a || !polyeder()) return;
    if (a->art == CADTopoModus::knoten)
        controller_.dreiDVerschiebeTopoKnoten(polyederId_, a->index, achse_, *d);
    else if (a->art == CADTopoModus::kante)
        controller_.dreiDVerschiebeTopoKante(polyederId_, a->index, achse_, *d);
}

void CADPolyederInspektorView::wendeExtrusionAn() {
    const auto d = gelesenesMass();
    const auto a = controller_.topoAuswahl();
    if (!d || !a || a->art != CADTopoModus::flaeche || !polyeder()) return;
    controller_.topoExtrudiereFlaeche(polyederId_, a->index, *d);
}

void CADPolyederInspektorView::aktualisiere() {
    const auto p = polyeder();
    Zustand z{p.has_value(), controller_.topoAuswahl()};
    if (gebautFuer_ != z) {
        gebautFuer_ = z;
        baue();
    }
    if (p) werteZeigen(*p);
}

void CADPolyederInspektorView::baue() {
    if (massFeld_) massText_ = massFeld_->text();
    if (inhalt_) {
        inhalt_->hide();
        inhalt_->deleteLater();
    }
    statistik_ = nullptr;
    modusKnoepfe_ = {};
    achsenWahl_ = nullptr;
    massFeld_ = nullptr;
    anwendenKnopf_ = extrudierenKnopf_ = teilenKnopf_ = loeschenKnopf_ = duplizierenKnopf_ = nullptr;
    auswahlHinweis_ = grund_ = nullptr;
    leer_ = nullptr;
    sektion_ = nullptr;
    inhalt_ = new QWidget(this);
    auto* stapel = new QVBoxLayout(inhalt_);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    layout()->addWidget(inhalt_);

    const auto p = polyeder();
    if (!p) {
        leer_ = new ui::SidebarEmptyState(QStringLiteral("—"));
        stapel->addWidget(leer_, 0, Qt::AlignLeft);
        return;
    }
    auto* spalte = new QWidget;
    auto* s = new QVBoxLayout(spalte);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(0);
    s->addWidget(new ui::SidebarEmptyState(inspektorText("cad.polyeder.hinweisNichtParametrisch")));
    statistik_ = new ui::SidebarEmptyState(QString());
    statistik_->setObjectName(QStringLiteral("kelvocad.polyeder.statistik"));
    s->addWidget(statistik_);

    auto* modusZeile = zeile(6);
    for (const auto m : modi) {
        auto* b = new ModusKapsel(inspektorText(cad::topoModusSchluessel(m)));
        b->setAccessibleName(b->text());
        b->setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
        connect(b, &QPushButton::clicked, this, [this, m] {
            controller_.topoModusSetzen(controller_.topoModus() == m ? std::nullopt : std::optional(m));
        });
        modusKnoepfe_[static_cast<int>(m)] = b;
        modusZeile->layout()->addWidget(b);
    }
    static_cast<QHBoxLayout*>(modusZeile->layout())->addStretch(1);
    s->addWidget(modusZeile);

    const auto auswahl = controller_.topoAuswahl();
    if (!auswahl) {
        auswahlHinweis_ = new ui::SidebarEmptyState(inspektorText("cad.topo.auswahlHinweis"));
        s->addWidget(auswahlHinweis_);
    } else {
        const QString massTitel = inspektorText("cad.topo.aktion.mass");
        massFeld_ = new QLineEdit(massText_);
        massFeld_->setObjectName(QStringLiteral("kelvocad.polyeder.mass"));
        massFeld_->setAccessibleName(massTitel);
        massFeld_->setAlignment(Qt::AlignRight);
        auto* reihe = zeile(6);
        reihe->layout()->addWidget(massFeld_);
        if (auswahl->art == CADTopoModus::flaeche) {
            extrudierenKnopf_ = knopf(inspektorText("cad.topo.aktion.extrudieren"));
            reihe->layout()->addWidget(extrudierenKnopf_);
            connect(massFeld_, &QLineEdit::returnPressed, this, &CADPolyederInspektorView::wendeExtrusionAn);
            connect(extrudierenKnopf_, &QPushButton::clicked, this,
                    &CADPolyederInspektorView::wendeExtrusionAn);
            s->addWidget(new ui::KelvoFieldRow(massTitel, std::nullopt, std::nullopt, reihe));
        } else {
            std::vector<ui::KelvoAuswahl> achsen;
            for (const auto a : {cad::CADDreiDAchse::x, cad::CADDreiDAchse::y, cad::CADDreiDAchse::z})
                achsen.push_back({QString::fromLatin1(cad::text(a).data()).toUpper(), static_cast<int>(a)});
            achsenWahl_ = new ui::KelvoSegmentRow(inspektorText("cad.topo.aktion.achse"), achsen,
                                                  static_cast<int>(achse_));
            connect(achsenWahl_, &ui::KelvoSegmentRow::selectionChanged, this,
                    [this](const QVariant& v) { achse_ = static_cast<cad::CADDreiDAchse>(v.toInt()); });
            anwendenKnopf_ = knopf(inspektorText("cad.topo.aktion.anwenden"));
            reihe->layout()->addWidget(anwendenKnopf_);
            connect(massFeld_, &QLineEdit::returnPressed, this,
                    &CADPolyederInspektorView::wendeVerschiebungAn);
            connect(anwendenKnopf_, &QPushButton::clicked, this,
                    &CADPolyederInspektorView::wendeVerschiebungAn);
            auto* achsenSpalte = new QWidget;
            auto* as = new QVBoxLayout(achsenSpalte);
            as->setContentsMargins(0, 0, 0, 0);
            as->setSpacing(2);
            as->addWidget(achsenWahl_);
            as->addWidget(new ui::KelvoFieldRow(massTitel, std::nullopt, std::nullopt, reihe));
            s->addWidget(achsenSpalte);
        }
        auto* aktionen = zeile(6);
        if (auswahl->art == CADTopoModus::kante) {
            teilenKnopf_ = knopf(inspektorText("cad.topo.aktion.teilen"));
            const int kante = auswahl->index;
            connect(teilenKnopf_, &QPushButton::clicked, this,
                    [this, kante] { controller_.topoTeileKante(polyederId_, kante, 0.5); });
            aktionen->layout()->addWidget(teilenKnopf_);
        }
        loeschenKnopf_ = knopf(inspektorText("cad.topo.aktion.loeschen"));
        connect(loeschenKnopf_, &QPushButton::clicked, this, [this] { controller_.topoLoescheAuswahl(); });
        aktionen->layout()->addWidget(loeschenKnopf_);
        static_cast<QHBoxLayout*>(aktionen->layout())->addStretch(1);
        s->addWidget(aktionen);
        grund_ = rotText();
        s->addWidget(grund_);
    }

    duplizierenKnopf_ = knopf(inspektorText("cad.topo.aktion.duplizieren"));
    connect(duplizierenKnopf_, &QPushButton::clicked, this, [this] {
        const double g = controller_.rasterSchrittMm();
        controller_.topoDuplizierePolyeder(polyederId_, {g, g, 0});
    });
    auto* dupZeile = zeile(0);
    dupZeile->layout()->setContentsMargins(6, 0, 6, 0);
    dupZeile->layout()->addWidget(duplizierenKnopf_);
    static_cast<QHBoxLayout*>(dupZeile->layout())->addStretch(1);
    s->addWidget(dupZeile);

    sektion_ = new ui::InspectorSection(QString::fromStdString(p->name), true, "", nullptr, spalte);
    stapel->addWidget(sektion_);
}

void CADPolyederInspektorView::werteZeigen(const cad::CADPolyeder& p) {
    if (sektion_) sektion_->setTitle(QString::fromStdString(p.name));
    if (statistik_)
        statistik_->setText(inspektorText(
            "cad.polyeder.statistik", std::to_string(p.vertices.size()), std::to_string(p.facetten.size()),
            std::to_string(cad::CADPolyederGeometrie::topologie(p).kanten.size()),
            volumenText(cad::CADPolyederGeometrie::volumen(p)).toStdString()));
    const auto modus = controller_.topoModus();
    const auto theme = ui::kelvoTheme(this);
    for (const auto m : modi) {
        auto* b = modusKnoepfe_[static_cast<int>(m)];
        if (!b) continue;
        const bool an = modus == m;
        // Only the fill marks the active mode: a plain button, with no checked state to report.
        b->setProperty("hervorgehoben", an);
        // The accent colour at a quarter for the active mode, the secondary text colour at 0.12 for the
        // others.
        QColor fuellung = ui::qColor(an ? theme.accent : theme.textSecondary);
        fuellung.setAlphaF(an ? 0.25F : 0.12F);
        static_cast<ModusKapsel*>(b)->setzeFuellung(fuellung);
    }
    if (grund_) {
        const auto g = controller_.topoLetzterGrund();
        grund_->setText(g ? inspektorText(*g) : QString());
        grund_->setVisible(g.has_value());
    }
}

} // namespace kelvo::app
