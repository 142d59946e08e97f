#include "KelvoUI/qt/controls/KelvoLayoutProbe.hpp"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"

namespace kelvo::ui {

namespace {

using Ausreisser = KelvoLayoutProbe::Ausreisser;

QString zahl(double wert) {
    if (wert == 0) wert = 0; // no "-0"
    std::array<char, 32> puffer{};
    const auto ergebnis = std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert);
    return QString::fromLatin1(puffer.data(), static_cast<int>(ergebnis.ptr - puffer.data()));
}

QString klassenName(const QWidget& widget) {
    const QString voll = QString::fromLatin1(widget.metaObject()->className());
    const qsizetype trenner = voll.lastIndexOf(QStringLiteral("::"));
    return trenner < 0 ? voll : voll.mid(trenner + 2);
}

bool hatRollleiste(Qt::ScrollBarPolicy policy) {
    return policy != Qt::ScrollBarAlwaysOff;
}

void pruefe(const QWidget& wurzel, const QWidget& ansicht, const QRectF& grenze, double toleranz,
            std::vector<Ausreisser>& befunde) {
    for (QObject* kind : ansicht.children()) {
        auto* unter = qobject_cast<QWidget*>(kind);
        // A hidden child is not laid out and keeps a stale place nobody sees, so it would be reported
        // wrongly; a child window is a window of its own, not part of this layout.
        if (unter == nullptr || unter->isWindow() || unter->isHidden()) continue;
        const QRectF f(QPointF(unter->mapTo(&wurzel, QPoint(0, 0))), QSizeF(unter->size()));
        const double o = std::max({grenze.left() - f.left(), grenze.top() - f.top(),
                                   f.right() - grenze.right(), f.bottom() - grenze.bottom()});
        if (o > toleranz)
            befunde.push_back({klassenName(*unter) + ' ' + KelvoLayoutProbe::rechteckText(f), o});

        if (auto* rollbereich = qobject_cast<QScrollArea*>(unter); rollbereich && rollbereich->widget()) {
            const QWidget& dokument = *rollbereich->widget();
            const QSize c = rollbereich->viewport()->size();
            const double waagrecht = hatRollleiste(rollbereich->horizontalScrollBarPolicy())
                                         ? 0.0
                                         : double(dokument.width() - c.width());
            const double senkrecht = hatRollleiste(rollbereich->verticalScrollBarPolicy())
                                         ? 0.0
                                         : double(dokument.height() - c.height());
            const double zuViel = std::max(waagrecht, senkrecht);
            if (zuViel > toleranz)
                befunde.push_back({QStringLiteral("NSScrollView-Inhalt sprengt die nicht rollende Achse ") +
                                       KelvoLayoutProbe::rechteckText(f),
                                   zuViel});
        }
        const bool schneidet = qobject_cast<QAbstractScrollArea*>(unter) != nullptr ||
                               unter->property(KelvoLayoutProbe::schneidetAb).toBool();
        if (!schneidet) pruefe(wurzel, *unter, grenze, toleranz, befunde);
    }
}

QLineEdit* messpunkt(const QString& art, int nummer) {
    auto* feld = new QLineEdit(art + ' ' + QString::number(nummer));
    feld->setAccessibleName(QStringLiteral("Messpunkt ") + art + ' ' + QString::number(nummer));
    feld->setFocusPolicy(Qt::StrongFocus);
    return feld;
}

} // namespace

QString KelvoLayoutProbe::rechteckText(const QRectF& r) {
    return QStringLiteral("{{%1, %2}, {%3, %4}}")
        .arg(zahl(r.x()), zahl(r.y()), zahl(r.width()), zahl(r.height()));
}

std::vector<Ausreisser> KelvoLayoutProbe::ueberstehende(const QWidget& wurzel, const QRectF& grenze,
                                                        double toleranz) {
    std::vector<Ausreisser> befunde;
    pruefe(wurzel, wurzel, grenze, toleranz, befunde);
    return befunde;
}

std::vector<Ausreisser> KelvoLayoutProbe::ueberstehende(QWidget& inhalt, QSize groesse, double toleranz) {
    // Hosted at exactly this size, as a panel column would be: a layout's minimum must not widen the
    // widget, or what overflows would never show.
    QLayout* layout = inhalt.layout();
    const auto beschraenkung = layout != nullptr ? layout->sizeConstraint() : QLayout::SetDefaultConstraint;
    const QSize minimum = inhalt.minimumSize();
    if (layout != nullptr) layout->setSizeConstraint(QLayout::SetNoConstraint);
    inhalt.setMinimumSize(0, 0);
    inhalt.setGeometry(QRect(QPoint(0, 0), groesse));
    // Layouts place their children only once the widget is shown; off screen, nothing flashes up.
    const bool warSichtbar = inhalt.isVisible();
    const bool warVerdeckt = inhalt.testAttribute(Qt::WA_DontShowOnScreen);
    if (!warSichtbar) {
        inhalt.setAttribute(Qt::WA_DontShowOnScreen);
        inhalt.show();
    }
    if (layout != nullptr) layout->activate();
    // A top-level widget may have been moved by the window system: measure in its own rectangle.
    const auto befunde = ueberstehende(inhalt, QRectF(QPointF(0, 0), QSizeF(inhalt.size())), toleranz);
    if (!warSichtbar) {
        inhalt.hide();
        inhalt.setAttribute(Qt::WA_DontShowOnScreen, warVerdeckt);
    }
    if (layout != nullptr) layout->setSizeConstraint(beschraenkung);
    inhalt.setMinimumSize(minimum);
    return befunde;
}

QString KelvoLayoutProbe::bericht(const std::vector<Ausreisser>& ausreisser) {
    if (ausreisser.empty()) return QStringLiteral("kein Überstand");
    double groesster = ausreisser.front().ueberstand;
    for (const auto& a : ausreisser)
        groesster = std::max(groesster, a.ueberstand);
    QStringList erste;
    for (std::size_t i = 0; i < std::min<std::size_t>(3, ausreisser.size()); ++i)
        erste << ausreisser[i].beschreibung;
    // Point as the decimal separator whatever the locale.
    return QString::number(ausreisser.size()) + QStringLiteral(" Unteransicht(en) ragen hinaus — ") +
           QStringLiteral("größter Überstand ") + QString::number(groesster, 'f', 1) +
           QStringLiteral(" pt: ") + erste.join(QStringLiteral(" · "));
}

bool KelvoLayoutProbe::findetUeberlauf() {
    QWidget wurzel;
    // The rows keep their height and run past the bottom, as a column without scrolling would.
    auto* stapel = new QWidget(&wurzel);
    auto* spalte = new QVBoxLayout(stapel);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    for (int i = 0; i < 40; ++i) {
        auto* feld = messpunkt(QStringLiteral("Zeile"), i);
        feld->setFixedHeight(24);
        spalte->addWidget(feld, 0, Qt::AlignLeft);
    }
    stapel->setGeometry(0, 0, 280, stapel->sizeHint().height());
    return !ueberstehende(wurzel, QSize(280, 360), 0.5).empty();
}

bool KelvoLayoutProbe::findetRollbereichUeberlauf() {
    QWidget wurzel;
    auto* rahmen = new QVBoxLayout(&wurzel);
    rahmen->setContentsMargins(0, 0, 0, 0);
    auto* rollbereich = new QScrollArea;
    rollbereich->setFrameShape(QFrame::NoFrame);
    rollbereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rollbereich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rollbereich->setFixedSize(280, 360);
    auto* reihe = new QWidget;
    auto* zeile = new QHBoxLayout(reihe);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);
    for (int i = 0; i < 9; ++i) {
        auto* feld = messpunkt(QStringLiteral("Spalte"), i);
        feld->setFixedSize(100, 24);
        zeile->addWidget(feld, 0, Qt::AlignVCenter);
    }
    reihe->resize(reihe->sizeHint());
    rollbereich->setWidget(reihe);
    rahmen->addWidget(rollbereich);
    return !ueberstehende(wurzel, QSize(280, 360), 0.5).empty();
}

void KelvoLayoutProbe::alleAufklappen(const std::string& appID, const std::vector<std::string>& panelIDs,
                                      PanelLayoutStore* store) {
    PanelLayoutStore& ablage = store != nullptr ? *store : PanelLayoutStore::shared();
    ablage.setAppID(appID);
    for (const auto& id : panelIDs) {
        ablage.setzeSichtbar(id, true);
        ablage.setzeAufgeklappt(id, true, PanelLayoutEntry{true, true, 0});
    }
}

std::vector<KelvoLayoutProbe::Befund>
KelvoLayoutProbe::spaltenBefund(const std::function<std::unique_ptr<QWidget>()>& inhalt,
                                const std::string& appID, const std::vector<std::string>& panelIDs,
                                const std::vector<QSize>& groessen) {
    return spaltenBefund(inhalt, appID, panelIDs, groessen, PanelLayoutStore::shared());
}

std::vector<KelvoLayoutProbe::Befund>
KelvoLayoutProbe::spaltenBefund(const std::function<std::unique_ptr<QWidget>()>& inhalt,
                                const std::string& appID, const std::vector<std::string>& panelIDs,
                                const std::vector<QSize>& groessen, PanelLayoutStore& store) {
    alleAufklappen(appID, panelIDs, &store);
    std::vector<Befund> befunde;
    for (const QSize& groesse : groessen) {
        const std::unique_ptr<QWidget> ansicht = inhalt();
        befunde.push_back(
            {groesse, ansicht ? ueberstehende(*ansicht, groesse, 0.5) : std::vector<Ausreisser>{}});
    }
    return befunde;
}

} // namespace kelvo::ui
