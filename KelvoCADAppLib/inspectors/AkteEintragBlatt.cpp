/*
 * Builds the form for a new record entry from a type list, a text box that grows with its content,
 * and trade and cost fields. Each change of text or cost runs pruefen, which marks the cost field
 * and decides whether saving is active; eintragen then reads the fields afresh and hands one open
 * entry, dated today, to the controller. Cost validity comes from a single parser,
 * InspektorEingaben::kostenCents, which check and entry share.
 */
#include "KelvoCADAppLib/inspectors/AkteEintragBlatt.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADAktenEintrag.hpp"
#include "KelvoCAD/records/CADAktenVerzeichnis.hpp"
#include "KelvoCADAppLib/inspectors/InspektorEingaben.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <cmath>

namespace kelvo::app {

using cad::CADAktenEintrag;
using cad::CADAktenTyp;

namespace {

// A text field as tall as its wrapped lines: it never scrolls, it grows (and shrinks) with the text.
class WachsendesTextfeld : public QPlainTextEdit {
public:
    WachsendesTextfeld() {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The document's size changes with the text, the resize event covers a change of width
        // that wraps the lines anew; both end in anpassen.
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                &WachsendesTextfeld::anpassen);
        anpassen();
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QPlainTextEdit::resizeEvent(e);
        anpassen();
    }

private:
    // QPlainTextEdit's layout counts document height in lines, not pixels, so the pixel height is
    // summed block by block. With one block of 15.5, a document margin of 4 and 1 of contents
    // margin above and below, it is ceil(15.5 + 8) + 2 = 26.
    void anpassen() {
        qreal zeilen = 0;
        for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next())
            zeilen += blockBoundingRect(b).height();
        const QMargins rand = contentsMargins();
        const int hoehe = static_cast<int>(std::ceil(zeilen + 2 * document()->documentMargin())) +
                          rand.top() + rand.bottom();
        // Setting the height causes another resizeEvent and so another call of anpassen; the
        // comparison ends that loop. The minimum is checked too, because a height that matches by
        // chance is not yet fixed.
        if (hoehe != height() || minimumHeight() != hoehe) setFixedHeight(hoehe);
    }
};

} // namespace

AkteEintragBlatt::AkteEintragBlatt(cad::CADWerkzeugController& controller, const cad::Raum& raum,
                                   QWidget* fenster)
    : RaumEintragBlatt(controller, raum, "cad.bauakte.akte.hinzufuegen", fenster) {
    typ_ = new QComboBox;
    // The enum value travels as item data, so eintragen does not depend on the order or wording of
    // the entries.
    for (const auto& [typ, name] : cad::CADEnumTexte<CADAktenTyp>::faelle)
        typ_->addItem(inspektorText(cad::anzeigeSchluessel(typ)), static_cast<int>(typ));
    zeile("cad.bauakte.akte.typFeld", typ_);
    text_ = new WachsendesTextfeld;
    text_->setTabChangesFocus(true);
    zeile("cad.bauakte.akte.textFeld", text_);
    gewerk_ = new QLineEdit;
    zeile("cad.bauakte.akte.gewerkFeld", gewerk_);
    kosten_ = new QLineEdit;
    zeile("cad.bauakte.akte.kostenFeld", kosten_);

    fertig();
    connect(text_, &QPlainTextEdit::textChanged, this, &AkteEintragBlatt::pruefen);
    connect(kosten_, &QLineEdit::textChanged, this, &AkteEintragBlatt::pruefen);
}

// A cost that reads as no whole number of cents ("12,50", " 1250", "-5") is outlined and blocks saving
// rather than being stored as 0: the typed amount would be lost without a word.
bool AkteEintragBlatt::kostenUngueltig() const {
    return !InspektorEingaben::kostenCents(kosten_->text()).has_value();
}

// Type and trade do not enter into the decision, so only text and cost are connected to this
// check.
void AkteEintragBlatt::pruefen() {
    const bool kostenFalsch = kostenUngueltig();
    kosten_->setProperty("ungueltig", kostenFalsch);
    kosten_->setStyleSheet(kostenFalsch ? QStringLiteral("QLineEdit { border: 1px solid #d70015; }")
                                        : QString());
    sichern()->setIstAktiv(!kostenFalsch && !InspektorEingaben::istLeer(text_->toPlainText()));
}

void AkteEintragBlatt::eintragen() {
    // The dereference needs a cost that kostenCents can read, the same condition under which
    // pruefen lets saving be active.
    CADAktenEintrag e(UUID::generate(), raum_.id, static_cast<CADAktenTyp>(typ_->currentData().toInt()),
                      cad::CADAktenStatus::offen, cad::CADAktenVerzeichnis::heute(),
                      gewerk_->text().toStdString(), *InspektorEingaben::kostenCents(kosten_->text()),
                      text_->toPlainText().toStdString(), {}, {}, {});
    controller_.aktenEintragHinzufuegen(e);
}

} // namespace kelvo::app
