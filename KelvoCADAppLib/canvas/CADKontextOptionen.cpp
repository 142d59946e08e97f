#include "KelvoCADAppLib/canvas/CADKontextOptionen.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADSymbolKatalog.hpp"
#include "KelvoCADAppLib/canvas/ZeichenflaecheView.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <cmath>
#include <string>

namespace kelvo::app {

using cad::CADKontextOption;
namespace DT = ui::DesignTokens;

namespace {

QString name(CADKontextOption option) {
    return QStringLiteral("option.") +
           QString::fromLatin1(cad::text(option).data(), static_cast<qsizetype>(cad::text(option).size()));
}

QString titel(CADKontextOption option) {
    return werkzeugText(cad::CADKontextOptionWerte::titelSchluessel(option));
}

// A strip without scroll bars that still scrolls sideways under the wheel, as wide as its content up
// to the limit.
class SymbolLeiste : public QScrollArea {
public:
    explicit SymbolLeiste(QWidget* parent)
        : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Sideways without a bar: what lies beyond its edges is reached by the wheel, not cut.
        setProperty("kelvo.rolltSeitlich", true);
        setMaximumWidth(CADKontextOptionen::symbolLeisteBreite);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
    }
    QSize sizeHint() const override {
        const QSize inhalt = widget() ? widget()->sizeHint() : QSize();
        return {std::min(inhalt.width(), CADKontextOptionen::symbolLeisteBreite), inhalt.height()};
    }
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void wheelEvent(QWheelEvent* e) override {
        const QPoint d = e->angleDelta();
        const int schritt = d.x() != 0 ? d.x() : d.y();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - schritt / 2);
        e->accept();
    }
};

} // namespace

CADSymbolKnopf::CADSymbolKnopf(const QString& id, const QString& titel, QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName(id);
    setText(titel);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void CADSymbolKnopf::setGetoent(bool getoent) {
    if (getoent_ == getoent) return;
    getoent_ = getoent;
    setProperty("getoent", getoent);
    update();
}

QColor CADSymbolKnopf::tintFarbe() const {
    const auto theme = ui::kelvoTheme(this);
    return ui::qColor(getoent_ ? theme.accent : theme.textSecondary);
}

QSize CADSymbolKnopf::sizeHint() const {
    const QFontMetrics m(font());
    return {m.horizontalAdvance(text()) + 20, m.height() + 10};
}

void CADSymbolKnopf::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = tintFarbe();
    QColor fuellung = tint;
    fuellung.setAlphaF(isDown() ? 0.3 : 0.15);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fuellung);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    painter.setPen(tint);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

CADKontextOptionen::CADKontextOptionen(ZeichenflaecheView& canvas, std::vector<CADKontextOption> optionen,
                                       QWidget* parent)
    : QWidget(parent)
    , canvas_(canvas)
    , controller_(canvas.controller())
    , optionen_(std::move(optionen)) {
    setObjectName(QStringLiteral("kontextOptionen"));
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(9);
    for (const CADKontextOption option : optionen_) {
        QWidget* w = baue(option);
        w->setObjectName(name(option));
        steuerungen_[option] = w;
        zeile->addWidget(w, 0, Qt::AlignVCenter);
    }
    aktualisiere();
}

CADKontextOptionen::~CADKontextOptionen() {
    // A field typed into commits on losing the keyboard; that must happen while the controls exist.
    if (QWidget* fokus = QApplication::focusWidget(); fokus && isAncestorOf(fokus)) fokus->clearFocus();
}

QWidget* CADKontextOptionen::steuerung(CADKontextOption option) const {
    const auto it = steuerungen_.find(option);
    return it == steuerungen_.end() ? nullptr : it->second;
}

CADSymbolKnopf* CADKontextOptionen::symbolKnopf(const QString& id) const {
    for (CADSymbolKnopf* k : symbole_)
        if (k->symbolId() == id) return k;
    return nullptr;
}

QWidget* CADKontextOptionen::baue(CADKontextOption option) {
    auto& c = controller_;
    switch (option) {
    case CADKontextOption::wandDicke:
        return wertZeile(option, c.wandDicke(), QStringLiteral("200"));
    case CADKontextOption::wandHoehe:
        return wertZeile(option, c.wandHoehe(), QStringLiteral("2800"));
    case CADKontextOption::wandKettenzug:
        return schalter(option, c.wandKettenzug(), [&c](bool an) { c.wandKettenzug.setze(an); });
    case CADKontextOption::smartWand:
        return schalter(option, c.smartWandEingeschaltet(), [&c](bool an) { c.smartWandSetzen(an); });
    case CADKontextOption::smartNachruecken:
        return schalter(option, c.smartNachrueckenEingeschaltet(),
                        [&c](bool an) { c.smartNachrueckenSetzen(an); });
    case CADKontextOption::symbolWahl:
        return symbolLeiste();
    case CADKontextOption::bogenAbbrechen:
        return knopf(option, [this] { bogenAbbrechen(controller_, canvas_.zeichenZustand()); });
    case CADKontextOption::spiegelnAbbrechen:
        return knopf(option, [this] { spiegelnAbbrechen(controller_, canvas_.zeichenZustand()); });
    case CADKontextOption::polylinieFertig:
        return knopf(option, [&c] { c.beendePolylinie(false); });
    case CADKontextOption::polylinieSchliessen:
        // The controller closes only from three points; two make an open polyline.
        return knopf(option, [&c] { c.beendePolylinie(true); });
    case CADKontextOption::wandStart:
        return knopf(option, [&c, option] {
            // The tool first, then the stroke state: the wall tool starts without points or typed text.
            if (const auto w = cad::CADKontextOptionWerte::startWerkzeug(option)) c.aktivesWerkzeug.setze(*w);
            c.abbrucheZeichnen();
        });
    }
    return new QWidget(this);
}

QWidget* CADKontextOptionen::wertZeile(CADKontextOption option, double wert, const QString& platzhalter) {
    auto* zeile = new QWidget(this);
    auto* layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    const QString text = titel(option);
    auto* beschriftung = new ui::KelvoThemaText(text, DT::Typography::caption,
                                                ui::KelvoThemaText::Rolle::textSecondary, zeile);
    // The label keeps its whole text; a crowded row squeezes elsewhere.
    beschriftung->setMinimumWidth(beschriftung->sizeHint().width());
    ui::KelvoNumberField::Einstellungen e(std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt,
                                          std::nullopt, {});
    e.accessibilityLabel = text;
    e.onCommit = [this, option] { wertUebernehmen(option); };
    auto* feld = new ui::KelvoNumberField(wert, std::move(e), zeile);
    feld->setObjectName(QStringLiteral("feld"));
    feld->setMaximumWidth(feldBreite);
    feld->eingabe()->setPlaceholderText(platzhalter);
    layout->addWidget(beschriftung);
    layout->addWidget(feld);
    return zeile;
}

void CADKontextOptionen::wertUebernehmen(CADKontextOption option) {
    auto* feld = steuerung(option)->findChild<ui::KelvoNumberField*>(QStringLiteral("feld"));
    auto& ziel = option == CADKontextOption::wandDicke ? controller_.wandDicke : controller_.wandHoehe;
    const double wert = feld->points();
    if (!std::isfinite(wert) || wert <= 0) {
        // A wall needs a thickness and a height: the field goes back to the value in force.
        feld->setPoints(ziel());
        feld->eingabe()->setText(
            ui::KelvoNumberField::anzeigeText(ziel(), std::nullopt, ui::KelvoNumberField::dezimalTrenner()));
        return;
    }
    if (wert != ziel()) ziel.setze(wert);
}

QWidget* CADKontextOptionen::schalter(CADKontextOption option, bool an, std::function<void(bool)> setzen) {
    auto* box = new QCheckBox(titel(option), this);
    box->setFont(ui::kelvoFont(DT::Typography::caption));
    box->setAccessibleName(box->text());
    box->setChecked(an);
    connect(box, &QCheckBox::clicked, this, [setzen = std::move(setzen)](bool neu) { setzen(neu); });
    return box;
}

QWidget* CADKontextOptionen::knopf(CADKontextOption option, std::function<void()> aktion) {
    auto* k = new QPushButton(titel(option), this);
    k->setAccessibleName(k->text());
    k->setFocusPolicy(Qt::TabFocus);
    connect(k, &QPushButton::clicked, this, [this, aktion = std::move(aktion)] {
        aktion();
        gemeldet();
    });
    return k;
}

QWidget* CADKontextOptionen::symbolLeiste() {
    auto* leiste = new SymbolLeiste(this);
    auto* inhalt = new QWidget(leiste);
    inhalt->setAutoFillBackground(false);
    auto* reihe = new QHBoxLayout(inhalt);
    reihe->setContentsMargins(4, 0, 4, 0);
    reihe->setAlignment(Qt::AlignVCenter);
    for (const auto& eintrag : cad::CADSymbolKatalog::eintraege()) {
        const QString anzeige = QString::fromStdString(eintrag.anzeigeName());
        auto* k = new CADSymbolKnopf(QString::fromStdString(eintrag.id), anzeige, inhalt);
        k->setAccessibleName(QStringLiteral("Symbol ") + anzeige);
        connect(k, &QAbstractButton::clicked, this, [this, id = eintrag.id] {
            canvas_.setzeKatalogSymbolId(id);
            aktualisiere();
            gemeldet();
        });
        reihe->addWidget(k);
        symbole_.push_back(k);
    }
    inhalt->adjustSize();
    leiste->setWidget(inhalt);
    leiste->setFixedHeight(inhalt->sizeHint().height());
    return leiste;
}

void CADKontextOptionen::aktualisiere() {
    const bool paletteOffen = canvas_.zeichenZustand().paletteOffen;
    for (const auto& [option, w] : steuerungen_) {
        switch (option) {
        case CADKontextOption::wandDicke:
        case CADKontextOption::wandHoehe: {
            auto* feld = w->findChild<ui::KelvoNumberField*>(QStringLiteral("feld"));
            const double wert =
                option == CADKontextOption::wandDicke ? controller_.wandDicke() : controller_.wandHoehe();
            if (feld->points() != wert) feld->setPoints(wert);
            break;
        }
        case CADKontextOption::wandKettenzug:
        case CADKontextOption::smartWand:
        case CADKontextOption::smartNachruecken: {
            auto* box = static_cast<QCheckBox*>(w);
            const bool an = option == CADKontextOption::wandKettenzug ? controller_.wandKettenzug()
                            : option == CADKontextOption::smartWand
                                ? controller_.smartWandEingeschaltet()
                                : controller_.smartNachrueckenEingeschaltet();
            const QSignalBlocker still(box);
            box->setChecked(an);
            break;
        }
        case CADKontextOption::bogenAbbrechen:
        case CADKontextOption::spiegelnAbbrechen:
            // Ctrl+Escape belongs to the palette while it is open.
            w->setEnabled(!paletteOffen);
            break;
        default:
            break;
        }
    }
    const QString gewaehlt = QString::fromStdString(canvas_.katalogSymbolId());
    for (CADSymbolKnopf* k : symbole_)
        k->setGetoent(k->symbolId() == gewaehlt);
}

void CADKontextOptionen::gemeldet() {
    if (geaendert) geaendert();
}

void CADKontextOptionen::bogenAbbrechen(cad::CADWerkzeugController& controller, ZeichenZustand& zustand) {
    zustand.bogenMitte.reset();
    controller.abbrucheZeichnen();
}

void CADKontextOptionen::spiegelnAbbrechen(cad::CADWerkzeugController& controller, ZeichenZustand& zustand) {
    zustand.spiegelAchseVon.reset();
    zustand.spiegelFixBis.reset();
    zustand.spiegelAchsLaenge.reset();
    controller.endeVorschau(false, [](const cad::CADPoint& p) { return p; });
}

} // namespace kelvo::app
