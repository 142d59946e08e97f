/*
 * Turns the enabled features into sections of bound controls and hosts them in one replaceable
 * body. baue calls abschnitte, which describes the rows as lambdas that make their widgets only
 * when called, and hands the result to KelvoPanelRumpf::aus. The controls read and write the
 * shared binding werte_, so the panel holds no copy of the values. The constructor must set the
 * layout before baue, which places the body in it; a language change runs baue again and swaps the
 * body.
 */
#include "KelvoUI/qt/text/KelvoCharacterPanel.hpp"

#include <QEvent>
#include <QVBoxLayout>

#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/text/KelvoPanelBausteine.hpp"
#include "KelvoUI/qt/text/KelvoPanelRumpf.hpp"

namespace kelvo::ui {

namespace {

using M = KelvoZeichenMerkmal;
using W = KelvoZeichenWerte;
using Feld = KelvoPanelFeld<M>;
using namespace KelvoPanelBausteine;

// One compact number row of the position section. An empty bereich sets no range, and wert selects
// the record field that the row reads and writes.
struct Lage {
    M merkmal;
    const char* key;
    KelvoFieldSymbol symbol;
    const char* suffix;
    std::optional<KelvoBereich> bereich;
    double schritt;
    double W::*wert;
    std::vector<double> vorgaben;
};

} // namespace

KelvoCharacterPanel::KelvoCharacterPanel(Bindung* werte, const std::vector<std::string>& familien,
                                         const std::vector<std::string>& schnitte,
                                         std::vector<KelvoPanelOption> sprachen,
                                         std::set<KelvoZeichenMerkmal> merkmale, std::string panelID,
                                         QWidget* parent)
    : QWidget(parent)
    , werte_(werte)
    , familien_(KelvoPanelOption::ausTexten(familien))
    , schnitte_(KelvoPanelOption::ausTexten(schnitte))
    , sprachen_(std::move(sprachen))
    , merkmale_(std::move(merkmale))
    , panelID_(std::move(panelID)) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    baue();
}

void KelvoCharacterPanel::baue() {
    KelvoPanelRumpf* alt = rumpf_;
    rumpf_ = KelvoPanelRumpf::aus(abschnitte(), merkmale_, panelID_, this);
    if (alt == nullptr) {
        layout()->addWidget(rumpf_);
        return;
    }
    // The old body may still be handed the same event by Qt; it goes once the event is done.
    delete layout()->replaceWidget(alt, rumpf_);
    // Deletion waits for the event loop, and until then the old body is still a child of the
    // panel; hiding it keeps it from showing along with the new one.
    alt->hide();
    alt->deleteLater();
}

void KelvoCharacterPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) baue();
}

const std::vector<double>& KelvoCharacterPanel::groessenVorgaben() {
    static const std::vector<double> vorgaben{6, 7, 8, 9, 10, 11, 12, 14, 18, 24, 36, 48, 60, 72};
    return vorgaben;
}

std::vector<KelvoPanelOption> KelvoCharacterPanel::standardSprachen() {
    std::vector<KelvoPanelOption> sprachen;
    // The code is the option's id and also completes the key, so "de" is named by "language.de".
    // Names are resolved here, in the language current at the call.
    for (const char* code : {"de", "en", "fr", "es", "it"})
        sprachen.push_back({code, L10n::resolve(std::string("language.") + code)});
    return sprachen;
}

// Calls setze twice whatever the arguments. Switching superscript on while subscript is on first
// stores both as true and then clears subscript; switching subscript on clears superscript first,
// so the two are not stored together on that path.
void KelvoCharacterPanel::hochTief(Bindung& werte, bool hoch, bool an) {
    W erst = werte.wert();
    if (hoch)
        erst.hochgestellt = an;
    else if (an)
        erst.hochgestellt = false;
    werte.setze(erst);
    // Reads the record again instead of reusing erst, so that whatever the binding holds after the
    // first write is carried into the second.
    W dann = werte.wert();
    if (!hoch)
        dann.tiefgestellt = an;
    else if (an)
        dann.tiefgestellt = false;
    werte.setze(dann);
}

// The rows capture this and the binding by reference and run after this method has returned, so
// both must still exist then. Where a field covers several features, its row asks bietet for each
// control, so a partly enabled field gets only the controls on offer.
std::vector<KelvoPanelAbschnitt<KelvoZeichenMerkmal>> KelvoCharacterPanel::abschnitte() {
    Bindung& b = *werte_;
    std::vector<KelvoPanelAbschnitt<M>> abschnitte;

    // Untitled block: family and size; style and the two colours.
    Feld familieGroesse{{M::familie, M::groesse}, false, {[this, &b]() -> QWidget* {
                            QWidget* links = bietet(M::familie)
                                                 ? menue(b, &W::familie, "panel.z.familie", familien_)
                                                 : nullptr;
                            QWidget* groesse = nullptr;
                            if (bietet(M::groesse)) {
                                const auto e = punktFeld({1, 1000}, 1, groessenVorgaben());
                                auto* f = zahlFeld(b, &W::groesse, e, "panel.z.groesse");
                                f->setFixedWidth(88);
                                kelvoTooltip(f, text("panel.z.groesse"));
                                groesse = f;
                            }
                            // A null on either side becomes flexible space: without the family
                            // menu the size field moves to the right edge, without the size field
                            // the menu stays at the left.
                            return reihe({links, groesse});
                        }}};
    Feld schnittFarben{
        {M::schnitt, M::fuellfarbe, M::hintergrundfarbe}, false, {[this, &b]() -> QWidget* {
            std::vector<QWidget*> teile;
            teile.push_back(bietet(M::schnitt) ? menue(b, &W::schnitt, "panel.z.schnitt", schnitte_)
                                               : nullptr);
            if (bietet(M::fuellfarbe))
                teile.push_back(farbe(b, &W::fuellfarbe, false, "panel.z.fuellfarbe", 36));
            if (bietet(M::hintergrundfarbe)) {
                // The caption appears only when the style menu is missing; otherwise the tooltip
                // set by farbe is what names the swatch.
                if (!bietet(M::schnitt)) {
                    auto* caption =
                        new KelvoThemaText(text("panel.z.hintergrund"), DesignTokens::Typography::fieldLabel,
                                           KelvoThemaText::Rolle::textSecondary);
                    caption->setObjectName(QStringLiteral("textPanel.hintergrundTitel"));
                    teile.push_back(caption);
                }
                teile.push_back(farbe(b, &W::hintergrundfarbe, true, "panel.z.hintergrund", 36));
            }
            return reihe(teile);
        }}};
    abschnitte.push_back({std::nullopt, true, {familieGroesse, schnittFarben}});

    Feld verzierung{
        {M::unterstrichen, M::durchgestrichen}, false, {[this, &b]() -> QWidget* {
            std::vector<QWidget*> teile;
            if (bietet(M::unterstrichen))
                teile.push_back(schalter(b, &W::unterstrichen, "panel.z.unterstrichen",
                                         KelvoSymbolSchalter::glyphInhalt(KelvoGlyph::textUnderline)));
            if (bietet(M::durchgestrichen))
                teile.push_back(schalter(b, &W::durchgestrichen, "panel.z.durchgestrichen",
                                         KelvoSymbolSchalter::glyphInhalt(KelvoGlyph::textStrikethrough)));
            // The trailing space keeps the switches packed at the left.
            teile.push_back(nullptr);
            return reihe(teile);
        }}};
    abschnitte.push_back({text("panel.sec.verzierung"), true, {verzierung}});

    using S = KelvoFieldSymbol;
    // Order decides the pairing. With all seven enabled, kerning sits beside neigung, laufweite
    // beside breite, grundlinie beside hoehe, and zeilenabstand beside an empty half. Without
    // neigung the rest move up: kerning with laufweite, breite with grundlinie, hoehe with
    // zeilenabstand.
    const std::vector<Lage> lagen{
        {M::kerning, "panel.z.kerning", S::zeichen("AV"), "‰", std::nullopt, 5, &W::kerning, {}},
        {M::neigung, "panel.z.neigung", S::zeichen("∠"), "°", KelvoBereich{-85, 85}, 1, &W::neigung, {}},
        {M::laufweite, "panel.z.laufweite", S::zeichen("A↔"), "‰", std::nullopt, 5, &W::laufweite, {}},
        {M::breite, "panel.z.breite", S::zeichen("↔"), "%", KelvoBereich{1, 1000}, 1, &W::breite, {}},
        {M::grundlinie, "panel.z.grundlinie", S::zeichen("A↕"), "pt", std::nullopt, 0.5, &W::grundlinie, {}},
        {M::hoehe, "panel.z.hoehe", S::zeichen("↕"), "%", KelvoBereich{1, 1000}, 1, &W::hoehe, {}},
        {M::zeilenabstand,
         "panel.zeilenabstand",
         S::glyph(KelvoGlyph::rows),
         "pt",
         KelvoBereich{0, 1000},
         0.5,
         &W::zeilenabstand,
         {10, 12, 14.4, 18, 24}},
    };
    KelvoPanelAbschnitt<M> position{text("panel.sec.position"), true, {}};
    // lage is captured by value because lagen is a local that is gone by the time the row is made.
    for (const auto& lage : lagen)
        position.felder.push_back({{lage.merkmal}, true, {[&b, lage]() -> QWidget* {
                                       const auto e = kompakt(QString::fromUtf8(lage.suffix), lage.bereich,
                                                              lage.schritt, lage.vorgaben);
                                       return kompaktFeld(b, lage.wert, lage.key, lage.symbol, e);
                                   }}});
    abschnitte.push_back(std::move(position));

    Feld sprache{{M::sprache}, false, {[this, &b]() -> QWidget* {
                     return reihe({menue(b, &W::sprache, "panel.z.sprache", sprachen_)});
                 }}};
    // The only section here that starts closed.
    abschnitte.push_back({text("panel.sec.sprache"), false, {sprache}});

    Feld typografie{
        {M::ligaturen, M::kapitaelchen, M::hochTief}, false, {[this, &b]() -> QWidget* {
            std::vector<QWidget*> teile;
            if (bietet(M::ligaturen))
                teile.push_back(schalter(b, &W::ligaturen, "panel.z.ligaturen",
                                         KelvoSymbolSchalter::textInhalt(QStringLiteral("ﬁ"), false)));
            if (bietet(M::kapitaelchen))
                teile.push_back(schalter(b, &W::kapitaelchen, "panel.z.kapitaelchen",
                                         KelvoSymbolSchalter::textInhalt(QStringLiteral("Ab"), true)));
            if (bietet(M::hochTief)) {
                for (const bool hoch : {true, false}) {
                    const std::string key = hoch ? "panel.z.hochgestellt" : "panel.z.tiefgestellt";
                    // Built by hand because schalter replaces a single field, while one press here
                    // may have to change both through hochTief.
                    auto* s = new KelvoSymbolSchalter(
                        text(key),
                        [&b, hoch] { return hoch ? b.wert().hochgestellt : b.wert().tiefgestellt; },
                        [&b, hoch](bool an) { hochTief(b, hoch, an); },
                        KelvoSymbolSchalter::textInhalt(hoch ? QStringLiteral("x²") : QStringLiteral("x₂"),
                                                        false));
                    s->setObjectName(QString::fromStdString(key));
                    // Both switches watch the binding, so when hochTief clears the opposite field,
                    // that switch drops its mark too.
                    b.beobachte(s, [s] { s->auffrischen(); });
                    teile.push_back(s);
                }
            }
            teile.push_back(nullptr);
            return reihe(teile);
        }}};
    abschnitte.push_back({text("panel.sec.typografie"), true, {typografie}});
    return abschnitte;
}

} // namespace kelvo::ui
