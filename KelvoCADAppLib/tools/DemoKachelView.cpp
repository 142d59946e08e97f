#include "KelvoCADAppLib/tools/DemoKachelView.hpp"

#include "KelvoCADAppLib/tools/DemoKachelGeometrie.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo::app {

namespace DT = ui::DesignTokens;

namespace {

// Room around the card for its shadow.
constexpr int schattenRand = 8;
constexpr int innenAbstand = 10;

class QtTakt final : public DemoKachelTakt {
public:
    void starten(int periodeMs, std::function<void()> tick) override {
        QObject::disconnect(verbindung_);
        verbindung_ = QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
        timer_.start(periodeMs);
    }
    void anhalten() override {
        timer_.stop();
        QObject::disconnect(verbindung_);
    }

private:
    QTimer timer_;
    QMetaObject::Connection verbindung_;
};

QColor akzent(const QWidget* w) {
    return ui::qColor(DT::Color::accent(ui::kelvoTheme(w)));
}
QColor sekundaer(const QWidget* w) {
    return ui::qColor(DT::Color::textSecondary(ui::kelvoTheme(w)));
}

class Leinwand final : public QWidget {
public:
    explicit Leinwand(const DemoKachelView* kachel)
        : kachel_(kachel) {
        setFixedSize(DemoKachelView::leinwandBreite, DemoKachelView::leinwandHoehe);
        setObjectName(QStringLiteral("demoLeinwand"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The platform's quaternary label colour.
        const QColor grund = ui::qColor(ui::PlattformFarben::fuer(ui::kelvoTheme(this)).quartaerText);
        p.setPen(Qt::NoPen);
        p.setBrush(grund);
        p.drawPath(ui::stetigesRundRechteck(QRectF(rect()), 6));
        const double w = width();
        const double h = height();
        const auto& schritte = kachel_->schritte();
        const int aktuell = kachel_->schrittIndex();
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < static_cast<int>(schritte.size()) && i <= aktuell; ++i) {
            const auto& punkte = schritte[static_cast<std::size_t>(i)].geometrie;
            if (punkte.size() < 2) continue;
            QPainterPath pfad;
            for (std::size_t k = 0; k < punkte.size(); ++k) {
                const auto q = DemoKachelGeometrie::abbilden(punkte[k], w, h);
                if (k == 0)
                    pfad.moveTo(q.x, q.y);
                else
                    pfad.lineTo(q.x, q.y);
            }
            const bool istAktuell = i == aktuell;
            QPen stift(istAktuell ? akzent(this) : sekundaer(this), istAktuell ? 2.4 : 1.4);
            stift.setCapStyle(Qt::RoundCap);
            stift.setJoinStyle(Qt::RoundJoin);
            p.setPen(stift);
            p.drawPath(pfad);
        }
    }

private:
    const DemoKachelView* kachel_;
};

class Punkte final : public QWidget {
public:
    explicit Punkte(const DemoKachelView* kachel)
        : kachel_(kachel) {
        setObjectName(QStringLiteral("schrittAnzeige"));
    }
    QSize sizeHint() const override {
        const int n = static_cast<int>(kachel_->schritte().size());
        return {std::max(0, n * 6 + (n - 1) * 4), 6};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const int n = static_cast<int>(kachel_->schritte().size());
        const int links = (width() - sizeHint().width()) / 2;
        for (int i = 0; i < n; ++i) {
            QColor farbe = i == kachel_->schrittIndex() ? akzent(this) : sekundaer(this);
            if (i != kachel_->schrittIndex()) farbe.setAlphaF(farbe.alphaF() * 0.4f);
            p.setBrush(farbe);
            p.drawEllipse(QRectF(links + i * 10, (height() - 6) / 2.0, 6, 6));
        }
    }

private:
    const DemoKachelView* kachel_;
};

} // namespace

DemoKachelView::DemoKachelView(cad::Werkzeug werkzeug, int schrittIndex, double schrittDauer, QWidget* parent)
    : DemoKachelView(werkzeug, schrittIndex, schrittDauer, nullptr, parent) {}

DemoKachelView::DemoKachelView(cad::Werkzeug werkzeug, int schrittIndex, double schrittDauer,
                               std::unique_ptr<DemoKachelTakt> takt, QWidget* parent)
    : QWidget(parent)
    , werkzeug_(werkzeug)
    , schrittIndex_(schrittIndex)
    , schrittDauer_(schrittDauer)
    , schritte_(cad::CADDemoKatalog::schritte(werkzeug))
    , takt_(takt ? std::move(takt) : std::make_unique<QtTakt>()) {
    setObjectName(QStringLiteral("demoKachel"));
    // One element holding the texts; the drawing and the step dots are left out.
    ui::KelvoZugangsMarken::einrichten(this);
    ui::KelvoZugangsMarken::setzeRolle(this, QAccessible::Grouping);
    setAccessibleName(werkzeugText("cad.demo.kachel.hinweis"));
    auto* reihe = new QHBoxLayout(this);
    const int rand = schattenRand + innenAbstand;
    reihe->setContentsMargins(rand, rand, rand, rand);
    reihe->setSpacing(9);
    leinwand_ = new Leinwand(this);
    ui::KelvoZugangsMarken::verbergen(leinwand_);
    reihe->addWidget(leinwand_, 0, Qt::AlignVCenter);

    auto* rechts = new QWidget;
    rechts->setMaximumWidth(280);
    auto* spalte = new QVBoxLayout(rechts);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(4);
    titel_ = new QLabel(QString::fromStdString(cad::anzeigeName(werkzeug)));
    titel_->setFont(ui::kelvoFont(DT::Typography::headline));
    schrittText_ = new QLabel;
    schrittText_->setFont(ui::kelvoFont(DT::Typography::caption));
    schrittText_->setWordWrap(true);
    schrittText_->setForegroundRole(QPalette::PlaceholderText);
    punkte_ = new Punkte(this);
    spalte->addWidget(titel_);
    spalte->addWidget(schrittText_);
    spalte->addWidget(punkte_, 0, Qt::AlignHCenter);
    reihe->addWidget(rechts, 0, Qt::AlignVCenter);
    ui::KelvoZugangsMarken::verbergenIn(rechts, punkte_, QAccessible::Client);
    beschreiben();
}

DemoKachelView::~DemoKachelView() {
    takt_->anhalten();
}

int DemoKachelView::gezeigterSchritt() const {
    const int anzahl = static_cast<int>(schritte_.size());
    return std::max(0, std::min(anzahl - 1, schrittIndex_));
}

void DemoKachelView::weiter() {
    const int anzahl = std::max(1, static_cast<int>(schritte_.size()));
    schrittIndex_ = (schrittIndex_ + 1) % anzahl;
    beschreiben();
}

void DemoKachelView::beschreiben() {
    QString text;
    if (!schritte_.empty())
        text = werkzeugText(schritte_[static_cast<std::size_t>(gezeigterSchritt())].titelSchluessel);
    schrittText_->setText(text);
    schrittText_->setAccessibleName(text);
    QPalette pal = schrittText_->palette();
    pal.setColor(QPalette::WindowText, sekundaer(this));
    schrittText_->setPalette(pal);
    schrittText_->setForegroundRole(QPalette::WindowText);
    leinwand_->update();
    punkte_->update();
}

void DemoKachelView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    setAccessibleName(werkzeugText("cad.demo.kachel.hinweis"));
    titel_->setText(QString::fromStdString(cad::anzeigeName(werkzeug_)));
    beschreiben();
}

void DemoKachelView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    beschreiben();
    takt_->starten(static_cast<int>(schrittDauer_ * 1000.0 + 0.5), [this] { weiter(); });
}

void DemoKachelView::hideEvent(QHideEvent* event) {
    takt_->anhalten();
    QWidget::hideEvent(event);
}

void DemoKachelView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF karte = QRectF(rect()).adjusted(schattenRand, schattenRand, -schattenRand, -schattenRand);
    // A soft shadow below the card: black at a third of full opacity, fading over 6 px, 2 px down.
    p.setPen(Qt::NoPen);
    for (int i = 6; i >= 1; --i) {
        QColor schatten(0, 0, 0);
        schatten.setAlphaF(0.33f * 0.3f * static_cast<float>(7 - i) / 6.0f);
        p.setBrush(schatten);
        // The shadow follows the card's own outline.
        p.drawPath(ui::stetigesRundRechteck(
            karte.translated(0, 2).adjusted(-i * 0.5, -i * 0.5, i * 0.5, i * 0.5), 10 + i * 0.5));
    }
    p.setBrush(ui::qColor(DT::Color::backgroundSecondary(ui::kelvoTheme(this))));
    p.drawPath(ui::stetigesRundRechteck(karte, 10));
}

} // namespace kelvo::app
