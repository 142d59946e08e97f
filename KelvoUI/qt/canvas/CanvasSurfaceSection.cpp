/*
 * Builds the controls once and afterwards lets them follow the shared state. A user's action only
 * calls a setter of the state; the state then calls the listener registered here, which updates
 * the picker and the row through zeige() and makes the colour binding report. Changes made
 * elsewhere, such as a load or a second section, therefore take the same path as the user's own.
 * The listener refers to this section and must be removed before the section is gone.
 */
#include "KelvoUI/qt/canvas/CanvasSurfaceSection.hpp"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/canvas/CanvasSurface.hpp"
#include "KelvoUI/qt/colour/KelvoColorWell.hpp"
#include "KelvoUI/qt/colour/KelvoFarbBindung.hpp"
#include "KelvoUI/qt/colour/KelvoFarbBruecke.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

namespace {

QString text(const std::string& key) {
    return QString::fromStdString(L10n::resolve(key));
}

// A text button drawn like a link in the theme's accent; underlined while it has the focus.
class LinkKnopf : public QAbstractButton {
public:
    LinkKnopf(const QString& titel, QWidget* parent)
        : QAbstractButton(parent) {
        setText(titel);
        setAccessibleName(titel);
        setFont(kelvoFont(DesignTokens::Typography::caption));
        setFocusPolicy(Qt::StrongFocus);
        // The platform's link style shows the pointing hand by itself.
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // The 2 extra pixels match the 1 pixel that paintEvent takes off each side: a text 60 wide
    // gives a button 62 wide and again 60 for drawing. Change both together.
    QSize sizeHint() const override {
        const QFontMetrics m(font());
        return {m.horizontalAdvance(text()) + 2, m.height() + 2};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        // A copy, so that the underline affects this painting only and not the button's own font,
        // which sizeHint measures.
        QFont schrift = font();
        schrift.setUnderline(hasFocus());
        maler.setFont(schrift);
        // Looked up at each painting, so a repaint is enough to pick up another theme.
        QColor farbe = qColor(kelvoTheme(this).accent);
        if (isDown()) farbe = farbe.darker(130);
        maler.setPen(farbe);
        maler.drawText(rect().adjusted(1, 1, -1, -1), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

} // namespace

CanvasSurfaceSection::CanvasSurfaceSection(KelvoCanvasSurfaceState& state, QWidget* parent)
    : QWidget(parent)
    , state_(state) {
    namespace T = DesignTokens::Typography;
    using Rolle = KelvoThemaText::Rolle;
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(6);

    auto* tonZeile = new QHBoxLayout;
    tonZeile->setSpacing(6);
    const QString tonTitel = text("canvas.surface.tone");
    tonZeile->addWidget(new KelvoThemaText(tonTitel, T::body, Rolle::textPrimary, this));
    ton_ = new QComboBox(this);
    ton_->setAccessibleName(tonTitel);
    // The items follow allCases, so an item's index is the tone's position in that array. zeige()
    // selects by the enum's number instead, so the array and the enum must keep the same order.
    for (const auto tone : CanvasSurfaceTones::allCases)
        ton_->addItem(QString::fromStdString(CanvasSurfaceTones::title(tone)),
                      QString::fromUtf8(CanvasSurfaceTones::rawValue(tone).data(),
                                        static_cast<qsizetype>(CanvasSurfaceTones::rawValue(tone).size())));
    // activated comes from a user's choice and not from setCurrentIndex, so following the state
    // does not set the tone again.
    connect(ton_, &QComboBox::activated, this, [this](int index) {
        // The custom colour stays, so it comes back when the custom tone is chosen again.
        state_.setTone(CanvasSurfaceTones::allCases.at(static_cast<std::size_t>(index)));
    });
    tonZeile->addWidget(ton_, 1);
    spalte->addLayout(tonZeile);

    // The row is a widget of its own so that zeige() can hide the label and the well together.
    eigeneZeile_ = new QWidget(this);
    auto* eigene = new QHBoxLayout(eigeneZeile_);
    eigene->setContentsMargins(0, 0, 0, 0);
    eigene->setSpacing(6);
    const QString eigenTitel = text("canvas.surface.customColor");
    eigene->addWidget(new KelvoThemaText(eigenTitel, T::caption, Rolle::textSecondary, eigeneZeile_), 0,
                      Qt::AlignVCenter);
    eigene->addStretch(1);
    // The well shows the colour in effect; a pick is kept as six digits, so the surface is opaque.
    auto* farbe = new KelvoFarbBindung([this] { return state_.surface().kelvoColor(kelvoTheme(this)); },
                                       [this](const DesignTokens::KelvoColor& neu) {
                                           // Sets the hex and leaves the tone alone. The new
                                           // colour comes back to the well through the state's
                                           // listener.
                                           state_.setCustomColorHex(
                                               KelvoFarbBruecke::hexText(KelvoFarbBruecke::qtFarbe(neu)));
                                       },
                                       this);
    auto* rahmen = new QWidget(eigeneZeile_);
    // The fixed frame keeps the row's layout independent of the size the well asks for; the well
    // is centred in it.
    rahmen->setFixedSize(40, 20);
    auto* mitte = new QHBoxLayout(rahmen);
    mitte->setContentsMargins(0, 0, 0, 0);
    well_ = new KelvoColorWell(QString(), farbe, true, {}, rahmen);
    // The visible label is a separate widget, so the well and its inner field both need its text
    // as their accessible name.
    well_->setAccessibleName(eigenTitel);
    well_->feld()->setAccessibleName(eigenTitel);
    mitte->addWidget(well_, 0, Qt::AlignCenter);
    eigene->addWidget(rahmen, 0, Qt::AlignVCenter);
    spalte->addWidget(eigeneZeile_);

    reset_ = new LinkKnopf(text("canvas.surface.reset"), this);
    connect(reset_, &QAbstractButton::clicked, this, [this] { state_.reset(); });
    spalte->addWidget(reset_, 0, Qt::AlignLeft);

    hinweis_ = new KelvoThemaText(text("canvas.surface.hint"), T::caption, Rolle::textSecondary, this);
    hinweis_->setWordWrap(true);
    spalte->addWidget(hinweis_);

    // The binding is told even when only the tone changed, because the colour in effect depends on
    // the tone as well as on the hex.
    beobachter_ = state_.onChange([this, farbe](const CanvasSurface&) {
        zeige();
        farbe->melde();
    });
    // onChange only stores the listener and does not call it, so the first display has to be made
    // by hand.
    zeige();
}

// The state outlives the section. A listener left behind would be called with a dangling pointer
// at the next change.
CanvasSurfaceSection::~CanvasSurfaceSection() {
    state_.removeOnChange(beobachter_);
}

void CanvasSurfaceSection::zeige() {
    const CanvasSurface& surface = state_.surface();
    {
        // setCurrentIndex emits currentIndexChanged; the blocker keeps code connected to the
        // picker from taking this update for a new choice.
        const QSignalBlocker still(ton_);
        ton_->setCurrentIndex(static_cast<int>(surface.tone));
    }
    eigeneZeile_->setVisible(CanvasSurfaceTones::usesCustomColor(surface.tone));
}

} // namespace kelvo::ui
