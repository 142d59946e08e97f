/*
 * Builds the editor from a row of tool buttons, the drawing surface, a preview and two closing
 * buttons, which work on one pattern held by value in muster_. A drag travels from ZellenView
 * through onZug to haengeAn, which appends the element and calls zeigeZustand to refresh the
 * tints, the done button and the preview. The current tool is held twice, in werkzeug_ and in the
 * surface's logik, and setzeWerkzeug changes both together. The widgets must exist before the
 * first zeigeZustand, which reaches into them.
 */
#include "KelvoCADAppLib/materials/CADMusterEditorView.hpp"

#include "KelvoCAD/plan/CADMusterVorschau.hpp"
#include "KelvoCADAppLib/materials/BildKachel.hpp"
#include "KelvoCADAppLib/materials/MaterialTexte.hpp"
#include "KelvoCADAppLib/materials/ZellenView.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvo::app {

namespace DT = ui::DesignTokens;
using cad::CADMuster;
using W = CADMusterEditorLogik::Werkzeug;

namespace {

// Serves both as the size asked of the PNG and as the fixed side of the preview field, so the
// image is not scaled when the two agree.
constexpr int vorschauSeite = 120;

QImage vorschauVon(const CADMuster& muster) {
    return bildAusPng(cad::CADMusterVorschau::png(muster, vorschauSeite));
}

// The preview at its pixel size, never smoothed, inside a faint 1-point frame; drawn from the pattern
// as it is at each paint.
class VorschauFeld : public QWidget {
public:
    // Keeps the pointer, not a copy, so the pattern must live as long as this field can paint. The
    // editor passes the address of its own muster_, which is how appended elements show up here
    // without being handed over.
    VorschauFeld(const CADMuster* muster, QWidget* parent)
        : QWidget(parent)
        , muster_(muster) {
        setFixedSize(vorschauSeite, vorschauSeite);
        setObjectName(QStringLiteral("cad.muster.vorschau"));
        setAccessibleName(materialText("cad.muster.vorschau"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        const QImage bild = vorschauVon(*muster_);
        // Without an image the frame below is still drawn, so the field keeps its place and
        // outline.
        if (!bild.isNull()) maler.drawImage(rect(), bild);
        QColor rand = ui::qColor(DT::Color::textSecondary(ui::kelvoTheme(this)));
        rand.setAlphaF(0.3f);
        maler.setPen(QPen(rand, 1));
        // The half-point inset centres the 1-point pen inside the widget: at a side of 120 the
        // frame runs from 0.5 to 119.5 and no edge is clipped.
        maler.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    const CADMuster* muster_;
};

// The current tool and the prominent button carry the accent; the others keep the inherited colours.
void toenen(QPushButton* knopf, bool akzent) {
    if (!akzent) {
        // A default-constructed palette sets no role of its own, so the button goes back to
        // inheriting its colours. Copying the parent's palette instead would pin them.
        knopf->setPalette(QPalette());
        return;
    }
    QPalette p;
    p.setColor(QPalette::Button, ui::qColor(DT::Color::accent(ui::kelvoTheme(knopf))));
    p.setColor(QPalette::ButtonText, Qt::white);
    knopf->setPalette(p);
}

} // namespace

CADMusterEditorView::CADMusterEditorView(CADMuster muster, std::function<void(const CADMuster&)> onFertig,
                                         std::function<void()> onAbbrechen, QWidget* parent)
    : QWidget(parent)
    , muster_(std::move(muster))
    , onFertig_(std::move(onFertig))
    , onAbbrechen_(std::move(onAbbrechen)) {
    setObjectName(QStringLiteral("musterEditor"));
    setMinimumWidth(380);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(10, 10, 10, 10);
    spalte->setSpacing(10);
    spalte->addWidget(new ui::KelvoThemaText(materialText("cad.muster.editor.titel"),
                                             DT::Typography::headline, ui::KelvoThemaText::Rolle::textPrimary,
                                             this));
    auto* hinweis = new ui::KelvoThemaText(materialText("cad.muster.editor.hinweis"), DT::Typography::caption,
                                           ui::KelvoThemaText::Rolle::textSecondary, this);
    hinweis->setWordWrap(true);
    hinweis->setUmbruchBreite(360);
    spalte->addWidget(hinweis);

    auto* werkzeuge = new QHBoxLayout;
    werkzeuge->setSpacing(10);
    werkzeuge->addStretch(1);
    for (const W w : CADMusterEditorLogik::alleWerkzeuge) {
        auto* knopf = new QPushButton(materialText(titelSchluessel(w)), this);
        knopf->setObjectName(QString::fromStdString("musterWerkzeug." + std::string(rohwert(w))));
        knopf->setAccessibleName(knopf->text());
        // w is captured by value because the loop variable is gone when the click arrives.
        connect(knopf, &QPushButton::clicked, this, [this, w] { setzeWerkzeug(w); });
        werkzeuge->addWidget(knopf);
        werkzeugKnoepfe_.push_back(knopf);
    }
    werkzeuge->addStretch(1);
    spalte->addLayout(werkzeuge);

    auto* arbeit = new QHBoxLayout;
    arbeit->setSpacing(14);
    zelle_ = new ZellenView(this);
    zelle_->setFixedSize(220, 220);
    // Scales the surface to this pattern's cell size. It is set once, as nothing here changes the
    // cell size afterwards.
    zelle_->zellenGroesse = muster_.zellenGroesseMm;
    // The surface reports a drag without a usable length as an empty optional; such a drag leaves
    // the pattern and the preview untouched.
    zelle_->onZug = [this](std::optional<CADMuster::Element> e) {
        if (e) haengeAn(*e);
    };
    arbeit->addWidget(zelle_, 0, Qt::AlignTop);
    vorschau_ = new VorschauFeld(&muster_, this);
    arbeit->addWidget(vorschau_, 0, Qt::AlignTop);
    arbeit->addStretch(1);
    spalte->addLayout(arbeit);

    auto* knoepfe = new QHBoxLayout;
    abbrechen_ = new QPushButton(materialText("cad.muster.editor.abbrechen"), this);
    abbrechen_->setObjectName(QStringLiteral("cad.muster.editor.abbrechen"));
    connect(abbrechen_, &QPushButton::clicked, this, [this] {
        if (onAbbrechen_) onAbbrechen_();
    });
    knoepfe->addWidget(abbrechen_);
    knoepfe->addStretch(1);
    fertig_ = new QPushButton(materialText("cad.muster.editor.fertig"), this);
    fertig_->setObjectName(QStringLiteral("cad.muster.editor.fertig"));
    fertig_->setDefault(true);
    connect(fertig_, &QPushButton::clicked, this, [this] {
        // zeigeZustand already disables the button for a pattern without elements; the test here
        // keeps the rule that onFertig_ gets at least one element on its own.
        if (onFertig_ && !muster_.elemente.empty()) onFertig_(muster_);
    });
    knoepfe->addWidget(fertig_);
    spalte->addLayout(knoepfe);
    spalte->addStretch(1);

    zeigeZustand();
}

QImage CADMusterEditorView::vorschauBild() const {
    return vorschauVon(muster_);
}

// Uses the enum value as an index: bogen is 1 and finds the second button. This holds while
// alleWerkzeuge lists the tools in enum order, since the constructor pushes the buttons in that
// order.
QPushButton* CADMusterEditorView::werkzeugKnopf(W werkzeug) const {
    return werkzeugKnoepfe_[static_cast<std::size_t>(werkzeug)];
}

void CADMusterEditorView::setzeWerkzeug(W werkzeug) {
    werkzeug_ = werkzeug;
    zelle_->logik.werkzeug = werkzeug;
    zeigeZustand();
}

void CADMusterEditorView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new theme brings a new accent.
    if (event->type() == QEvent::PaletteChange && !toentGerade_) zeigeZustand();
}

void CADMusterEditorView::haengeAn(const CADMuster::Element& element) {
    muster_.elemente.push_back(element);
    zeigeZustand();
}

void CADMusterEditorView::zeigeZustand() {
    // While the flag is set, changeEvent ignores palette changes, so one that arrives during the
    // tinting cannot start this method again.
    toentGerade_ = true;
    for (const W w : CADMusterEditorLogik::alleWerkzeuge)
        toenen(werkzeugKnopf(w), w == werkzeug_);
    fertig_->setEnabled(!muster_.elemente.empty());
    // Must follow setEnabled, because the accent is chosen from the enabled state: an empty
    // pattern leaves the button in inherited colours.
    toenen(fertig_, fertig_->isEnabled());
    toentGerade_ = false;
    vorschau_->update();
}

} // namespace kelvo::app
