/*
 * Keeps a set of widgets in step with one colour that is read from and written to the binding.
 * Input takes two routes: a slider goes through bewegt(), Return in the hex field through
 * hexBestaetigt(), and both end in farbe_->setze(). The way back is zeige(), which refills the hex
 * field, sliders and value texts from a fresh reading. Switching the model deletes and rebuilds
 * the channel rows, while the alpha row stays. Two flags, farbtonAmEnde_ and schreibt_, carry the
 * one thing the colour cannot hold, a hue slider resting at its upper end.
 */
#include "KelvoUI/qt/colour/KelvoColorPicker.hpp"

#include <algorithm>
#include <cmath>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/colour/KelvoFarbBindung.hpp"
#include "KelvoUI/qt/colour/KelvoSwatchGrid.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoTrennlinie.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

using DesignTokens::KelvoColor;

namespace {

// The edited colour at its opacity in a rounded rectangle with a separator outline.
class Vorschau : public QWidget {
public:
    // Connects to nothing itself: zeige() asks it to repaint, and each paint reads the binding
    // anew.
    Vorschau(KelvoFarbBindung* farbe, QWidget* parent)
        : QWidget(parent)
        , farbe_(farbe) {
        setFixedSize(44, 28);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inside the widget, so the outline of width 1 is not cut: at 44 wide the
        // path runs from 0.5 to 43.5 and the line covers 0 to 44.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        maler.setPen(QPen(qColor(kelvoTheme(this).separator), 1));
        maler.setBrush(qColor(farbe_->wert()));
        maler.drawPath(stetigesRundRechteck(r, 6));
    }

private:
    KelvoFarbBindung* farbe_;
};

} // namespace

KelvoColorPicker::KelvoColorPicker(KelvoFarbBindung* farbe, bool supportsAlpha,
                                   std::vector<KelvoPaletteColor> palette, QWidget* parent)
    : QWidget(parent)
    , farbe_(farbe)
    , supportsAlpha_(supportsAlpha) {
    setFixedWidth(300);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(9, 9, 9, 9);
    spalte->setSpacing(9);

    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(6);
    vorschau_ = new Vorschau(farbe_, this);
    kopf->addWidget(vorschau_);
    hexFeld_ = new QLineEdit(this);
    hexFeld_->setPlaceholderText(QStringLiteral("#RRGGBB"));
    hexFeld_->setFont(kelvoFont(DesignTokens::Typography::monospaced));
    hexFeld_->setFixedWidth(96);
    connect(hexFeld_, &QLineEdit::returnPressed, this, [this] { hexBestaetigt(); });
    kopf->addWidget(hexFeld_);
    kopf->addStretch(1);
    spalte->addLayout(kopf);

    // One exclusive choice: a tab list whose selected tab is the model, not three check boxes.
    auto* schalter = new QWidget(this);
    KelvoZugangsMarken::setzeRolle(schalter, QAccessible::PageTabList);
    KelvoZugangsMarken::einrichten(schalter);
    schalter->setAccessibleName(QString::fromStdString(L10n::resolve("color.a11y.model")));
    auto* segmente = new QHBoxLayout(schalter);
    segmente->setContentsMargins(0, 0, 0, 0);
    segmente->setSpacing(0);
    modelle_ = new QButtonGroup(this);
    modelle_->setExclusive(true);
    for (const KelvoColorModel m : allColorModels) {
        auto* knopf = new QToolButton(schalter);
        KelvoZugangsMarken::setzeRolle(knopf, QAccessible::PageTab);
        KelvoZugangsMarken::einrichten(knopf);
        knopf->setText(QString::fromStdString(title(m)));
        knopf->setCheckable(true);
        // Checked before toggled is connected, so the first selection sends no signal to the
        // marker and has to be reported by hand on the next line.
        knopf->setChecked(m == model_);
        KelvoZugangsMarken::setzeAusgewaehlt(knopf, m == model_);
        connect(knopf, &QAbstractButton::toggled, knopf,
                [knopf](bool an) { KelvoZugangsMarken::setzeAusgewaehlt(knopf, an); });
        knopf->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The enumerator's number becomes the button id, and idClicked uses that id as an index
        // into allColorModels. The array therefore has to list the models in enumerator order,
        // counted from 0.
        modelle_->addButton(knopf, static_cast<int>(m));
        segmente->addWidget(knopf);
    }
    connect(modelle_, &QButtonGroup::idClicked, this,
            [this](int id) { setModel(allColorModels.at(static_cast<size_t>(id))); });
    spalte->addWidget(schalter);

    zeilenLayout_ = new QVBoxLayout;
    zeilenLayout_->setSpacing(9);
    spalte->addLayout(zeilenLayout_);
    // Built once and kept outside zeilen_, so a change of model neither deletes this row nor moves
    // it.
    if (supportsAlpha_) {
        alpha_.push_back(
            baueZeile(KelvoColorChannel::alpha, QString::fromStdString(L10n::resolve("color.alpha"))));
        spalte->addWidget(alpha_.back().widget);
    }
    spalte->addWidget(new KelvoTrennlinie(this));

    // Asked before the move: the arguments below are evaluated in no fixed order, so testing
    // palette there could see it already emptied.
    const bool mitDokument = !palette.empty();
    grid_ =
        new KelvoSwatchGrid(farbe_, mitDokument ? std::optional(std::move(palette)) : std::nullopt,
                            mitDokument ? KelvoSwatchQuelle::dokument : KelvoSwatchQuelle::standard, this);
    spalte->addWidget(grid_);

    // A change that did not come from a slider of this panel, such as a confirmed hex text, drops
    // the remembered hue end before the redraw.
    connect(farbe_, &KelvoFarbBindung::geaendert, this, [this] {
        if (!schreibt_) farbtonAmEnde_ = false;
        zeige();
    });
    // Comes after the hex field, preview and alpha row exist, because it ends in zeige(), which
    // uses them.
    baueZeilen();
}

void KelvoColorPicker::setModel(KelvoColorModel model) {
    // After a click the button is already checked and this does nothing; it matters for calls from
    // code. It raises toggled but not idClicked, so setModel() is not entered again.
    modelle_->button(static_cast<int>(model))->setChecked(true);
    if (model_ == model) return;
    model_ = model;
    farbtonAmEnde_ = false;
    baueZeilen();
}

// The slider of a model row lives only until the next baueZeilen(), so callers should ask again
// after a change of model.
QSlider* KelvoColorPicker::regler(KelvoColorChannel kanal) const {
    for (const auto* liste : {&zeilen_, &alpha_})
        for (const Zeile& z : *liste)
            if (z.kanal == kanal) return z.regler;
    return nullptr;
}

QString KelvoColorPicker::wertText(KelvoColorChannel kanal) const {
    for (const auto* liste : {&zeilen_, &alpha_})
        for (const Zeile& z : *liste)
            if (z.kanal == kanal) return z.wert->text();
    return {};
}

QAbstractButton* KelvoColorPicker::modellKnopf(KelvoColorModel model) const {
    return modelle_->button(static_cast<int>(model));
}

// Label, slider and value are children of the row's widget, so deleting that widget removes them
// all. The caller places the row in a layout and fills it through zeige().
KelvoColorPicker::Zeile KelvoColorPicker::baueZeile(KelvoColorChannel kanal, const QString& titel) {
    auto* widget = new QWidget(this);
    auto* zeile = new QHBoxLayout(widget);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(6);
    auto* etikett = new KelvoThemaText(titel, DesignTokens::Typography::caption,
                                       KelvoThemaText::Rolle::textSecondary, widget);
    etikett->setFixedWidth(16);
    zeile->addWidget(etikett);
    auto* regler = new QSlider(Qt::Horizontal, widget);
    regler->setRange(0, schritte);
    regler->setTickPosition(QSlider::NoTicks);
    regler->setAccessibleName(titel);
    regler->setFixedHeight(16);
    // Fires for each change of value, by mouse, key or code, which is why zeige() blocks signals
    // while it sets the position.
    connect(regler, &QSlider::valueChanged, this, [this, kanal](int position) { bewegt(kanal, position); });
    zeile->addWidget(regler, 1);
    auto* wert = new KelvoThemaText(QString(), DesignTokens::Typography::monospaced,
                                    KelvoThemaText::Rolle::textPrimary, widget);
    wert->setFixedWidth(48);
    wert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    zeile->addWidget(wert);
    return {kanal, widget, regler, wert};
}

void KelvoColorPicker::baueZeilen() {
    // A destroyed widget leaves its layout by itself. The list is cleared before zeige() runs,
    // which would otherwise follow dead pointers. The deletion is immediate, so a row slider's own
    // signal must not lead here.
    for (const Zeile& z : zeilen_)
        delete z.widget;
    zeilen_.clear();
    for (const KelvoColorChannel kanal : channels(model_)) {
        zeilen_.push_back(baueZeile(kanal, QString::fromUtf8(label(kanal))));
        zeilenLayout_->addWidget(zeilen_.back().widget);
    }
    zeige();
}

void KelvoColorPicker::bewegt(KelvoColorChannel kanal, int position) {
    // Integer positions divided once, so 0 and the last step are exactly 0 and 1.
    const double wert = static_cast<double>(position) / schritte;
    // Only the hue row changes the mark: position 10000 sets it, 9999 clears it, and moving
    // saturation leaves it alone.
    if (kanal == KelvoColorChannel::hue) farbtonAmEnde_ = position == schritte;
    // The binding announces the change during setze(), and the flag tells the handler that the
    // write is the panel's own. Without it, dragging hue to 10000 would clear the mark and the
    // slider would jump to 0.
    schreibt_ = true;
    farbe_->setze(withChannel(farbe_->wert(), kanal, wert));
    schreibt_ = false;
    // Typed but unconfirmed hex text goes, also when the write changed nothing.
    zeige();
}

// Unreadable text is replaced by the current colour and nothing is written. After a good one the
// display is refreshed through the binding's signal, not from here.
void KelvoColorPicker::hexBestaetigt() {
    const KelvoColor aktuell = farbe_->wert();
    const auto gelesen = KelvoColor::fromHex(hexFeld_->text().toStdString());
    if (!gelesen) {
        hexFeld_->setText(QString::fromStdString(aktuell.hexString()));
        return;
    }
    // An alpha typed in eight digits is not taken: only the alpha row edits it.
    farbe_->setze({gelesen->red, gelesen->green, gelesen->blue, aktuell.alpha});
}

void KelvoColorPicker::zeige() {
    const KelvoColor farbe = farbe_->wert();
    hexFeld_->setText(QString::fromStdString(farbe.hexString()));
    for (const auto* liste : {&zeilen_, &alpha_})
        for (const Zeile& z : *liste) {
            double wert = channelValue(farbe, z.kanal);
            // A colour at the hue end reads back as 0; with the mark set it is shown as 1, so the
            // slider stays at 10000.
            if (z.kanal == KelvoColorChannel::hue && farbtonAmEnde_ && wert == 0) wert = 1;
            // Otherwise setValue() would reach bewegt() and write the rounded position back as a
            // new colour.
            const QSignalBlocker sperre(z.regler);
            // A value that is not finite has no position, so the slider stays put. Others are
            // clamped and rounded: 128/255 gives 5020, 1.3 gives 10000. The text below still gets
            // the unclamped value.
            if (std::isfinite(wert))
                z.regler->setValue(static_cast<int>(std::lround(std::clamp(wert, 0.0, 1.0) * schritte)));
            z.wert->setText(QString::fromStdString(channelText(z.kanal, wert)));
        }
    vorschau_->update();
}

} // namespace kelvo::ui
