/*
 * Fills the suite's start screen from a window's state and hands the person's choices back to that
 * state. Rebuilding gathers the inputs afresh and puts a new view in place of the old one, so what
 * is shown is as fresh as the last rebuild. The callbacks given to the view hold the state through
 * a guarded pointer and do nothing to it once it is gone. Template pictures take a separate path
 * through one queue for the whole application, which answers them one by one from the event loop.
 */
#include "KelvoCADAppLib/start/CADStartbildschirm.hpp"

#include "KelvoCAD/model/CADLernpaket.hpp"
#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoCADAppLib/state/CADStartVorlagen.hpp"
#include "KelvoPreferences/RecentDocuments.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/suite/StartScreenResources.hpp"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QVBoxLayout>

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace kelvo::app {

namespace {

ui::StartAction eintrag(const std::string& titel, const std::string& hinweis, ui::KelvoGlyph glyph,
                        std::function<void()> aktion) {
    return ui::StartAction(ui::L10n::string(titel), ui::L10n::string(hinweis), glyph,
                           ui::StartActionKind::default_, std::move(aktion));
}

// Previews are drawn on the main thread, one per turn of the loop: the cards ask for all of them as
// the screen first shows, and input is served between the pictures. A child of the application, so
// the requests still out go with it.
class VorschauReihe : public QObject {
public:
    using QObject::QObject;
    static VorschauReihe& fuerAnwendung() {
        // The guarded pointer turns null when the application object deletes its children, so a
        // later application object in the same process gets a queue of its own.
        static QPointer<VorschauReihe> reihe;
        if (!reihe) reihe = new VorschauReihe(QCoreApplication::instance());
        return *reihe;
    }
    void stelle(std::function<void()> auftrag) {
        auftraege_.push_back(std::move(auftrag));
        // Only the step from empty to one request starts the chain. With three requests made in a
        // row, the first schedules a turn and the other two wait until the turn before them
        // schedules theirs.
        if (auftraege_.size() == 1) naechster();
    }

private:
    void naechster() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The request is moved out but its emptied slot stays in the queue until it has
                // run. A request made from inside it therefore finds a size of at least two and
                // does not start a second chain; popping first would let two chains run over one
                // queue.
                auto auftrag = std::move(auftraege_.front());
                auftrag();
                auftraege_.pop_front();
                if (!auftraege_.empty()) naechster();
            },
            Qt::QueuedConnection);
    }
    std::deque<std::function<void()>> auftraege_;
};

} // namespace

CADStartbildschirm::CADStartbildschirm(CADAppState& ablage, QWidget* parent)
    : QWidget(parent)
    , ablage_(&ablage) {
    setObjectName("cadStartbildschirm");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    neuAufbauen();
}

std::vector<ui::StartAction> CADStartbildschirm::aktionen(CADAppState& ablage) {
    // The texts live in the CAD bundle.
    cad::CADResources::bundle();
    // The entries may be used after the window state has died, so they hold a guarded pointer and
    // check it when clicked.
    QPointer<CADAppState> a(&ablage);
    const auto lern = cad::daten(cad::CADLernpaket::zimmerInFuenfMinuten);
    std::vector<ui::StartAction> liste;
    liste.push_back(eintrag("cad.einsteig.titel", "cad.start.assistent.hint", ui::KelvoGlyph::sparkles, [a] {
        if (a) a->setzeZeigen(CADAppState::Blatt::assistent, true);
    }));
    liste.push_back(eintrag("start.newDocument", "start.newDocument.hint", ui::KelvoGlyph::filePlus, [a] {
        if (a) a->neuOhneAssistent();
    }));
    liste.push_back(eintrag("start.open", "start.open.hint", ui::KelvoGlyph::openFolder, [a] {
        if (a) a->oeffnen();
    }));
    liste.push_back(eintrag(std::string(lern.titelSchluessel), std::string(lern.beschreibungSchluessel),
                            ui::KelvoGlyph::bookOpen, [a] {
                                if (a) a->lernpaketOeffnen(cad::CADLernpaket::zimmerInFuenfMinuten);
                            }));
    return liste;
}

ui::StartScreenView::Eingaben CADStartbildschirm::eingaben(CADAppState& ablage) {
    QPointer<CADAppState> a(&ablage);
    // Only the identity is set here; the fields in use are filled by name below and the rest stay
    // empty.
    ui::StartScreenView::Eingaben e{ui::AppIdentity::cad(), {}, {}, {}, {}, {}, {}, {}, {}};
    e.actions = aktionen(ablage);
    for (auto& r : ui::StartScreenResources::resourceActions(ui::AppIdentity::cad(), std::nullopt))
        e.actions.push_back(std::move(r));
    std::vector<std::string> namen;
    if (ablage.preferences())
        for (const auto& url : preferences::RecentDocuments::urls(*ablage.preferences()))
            namen.push_back(url.filename().string());
    e.recents = namen;
    // Keeps a copy of the names as they were shown, since the index refers to that list. If a, b
    // was shown and the list now reads c, a, b, index 0 finds c where a stood and nothing is
    // opened.
    e.onOpenRecent = [a, namen](int index) {
        if (!a || !a->preferences() || index < 0) return;
        const auto urls = preferences::RecentDocuments::urls(*a->preferences());
        const auto i = static_cast<std::size_t>(index);
        // The list may have changed since it was shown; open only what the person clicked.
        if (i >= urls.size() || i >= namen.size() || urls[i].filename().string() != namen[i]) return;
        a->oeffneExternesDokument(urls[i]);
    };
    e.templates = CADStartVorlagen::alle();
    e.templatePreview = [](const ui::Template& vorlage, ui::TemplatePreviewImage::Antwort antwort) {
        // The answer is given in any case: a template without a picture gets a null image, so the
        // asker is not left waiting.
        VorschauReihe::fuerAnwendung().stelle(
            [vorlage, antwort] { antwort(CADStartVorlagen::vorschau(vorlage).value_or(QImage())); });
    };
    // The file already exists when this runs. With the window state gone nobody is left to open
    // it, so it is deleted again, and an error in doing so is dropped.
    e.onTemplateCreated = [a](const ui::Template& vorlage, const std::filesystem::path& url) {
        if (a) {
            a->oeffneVorlageDatei(url, vorlage.id);
        } else {
            std::error_code ec;
            std::filesystem::remove(url, ec);
        }
    };
    return e;
}

void CADStartbildschirm::neuAufbauen() {
    if (!ablage_) return;
    // The old view is deleted at once, which also takes it out of the layout, so this must not be
    // called from within one of that view's own handlers. On the first call the pointer is null
    // and the delete does nothing.
    delete ansicht_;
    ansicht_ = new ui::StartScreenView(eingaben(*ablage_), this);
    layout()->addWidget(ansicht_);
}

} // namespace kelvo::app
