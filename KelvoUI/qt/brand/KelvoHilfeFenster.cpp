/*
 * Shows a program's manual in a scrolling window, one per identity id, kept in a static table.
 * zeige brings a visible window forward, or has inhalt read the file through lies, split it into
 * styled runs and build a QTextDocument with dokument, which HandbuchAnsicht displays. If the file
 * can't be used, a short notice takes the manual's place, so a window opens either way. A closed
 * window is just hidden and stays in the table until zeige replaces it or verwerfen deletes it.
 */
#include "KelvoUI/qt/brand/KelvoHilfeFenster.hpp"

#include <QAction>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPalette>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "KelvoPlatform/UnicodeText.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/keymaps/KelvoKuerzelVergabe.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/suite/HandbuchText.hpp"
#include "KelvoUI/suite/StartScreenResources.hpp"

namespace kelvo::ui {

namespace {

std::map<std::string, QPointer<QWidget>>& tabelle() {
    static std::map<std::string, QPointer<QWidget>> fenster;
    return fenster;
}

// Gives no result for a directory, a file that can't be opened or text that isn't UTF-8; inhalt
// treats these alike. The directory test comes first because some platforms let a stream open a
// directory.
std::optional<std::string> lies(const std::filesystem::path& datei) {
    std::error_code fehler;
    if (std::filesystem::is_directory(datei, fehler)) return std::nullopt;
    std::ifstream in(datei, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || !platform::UnicodeText::isValidUTF8(text)) return std::nullopt;
    return text;
}

// A run's flags add up: a bold link gets weight, underline and colour together. What a run doesn't
// set falls back to the default font.
std::unique_ptr<QTextDocument> dokument(const std::vector<HandbuchText::Lauf>& laeufe) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(kelvoFont(DesignTokens::Typography::body));
    doc->setDocumentMargin(24);
    QTextCursor cursor(doc.get());
    const QString festbreit = kelvoFont(DesignTokens::Typography::monospaced).family();
    for (const auto& lauf : laeufe) {
        QTextCharFormat format;
        if (lauf.fett) format.setFontWeight(QFont::Bold);
        if (lauf.kursiv) format.setFontItalic(true);
        if (lauf.durchgestrichen) format.setFontStrikeOut(true);
        if (lauf.code) format.setFontFamilies({festbreit});
        if (!lauf.link.empty()) {
            format.setAnchor(true);
            format.setAnchorHref(QString::fromStdString(lauf.link));
            format.setFontUnderline(true);
            // The colour is copied into the document, so a later palette change doesn't reach a
            // manual already built.
            format.setForeground(QGuiApplication::palette().link());
        }
        // The cursor turns each line feed into a new block; tabs and runs of spaces stay as they are.
        cursor.insertText(QString::fromStdString(lauf.text), format);
    }
    return doc;
}

// Wraps at 680 plus the padding, or the view's width when that is narrower.
class HandbuchAnsicht : public QTextBrowser {
public:
    explicit HandbuchAnsicht(QWidget* parent)
        : QTextBrowser(parent) {
        // QTextBrowser would otherwise load the target into itself; anchorClicked is emitted all
        // the same, and darfOeffnen decides what goes to the desktop.
        setOpenLinks(false);
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setFont(kelvoFont(DesignTokens::Typography::body));
        setFrameShape(QFrame::NoFrame);
        connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
            if (KelvoHilfeFenster::darfOeffnen(url)) QDesktopServices::openUrl(url);
        });
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QTextBrowser::resizeEvent(event);
        // The 24 on both sides is the document margin, leaving 680 for text: a viewport of 900
        // wraps at 728, one of 500 at 500.
        setLineWrapColumnOrWidth(std::min(680 + 2 * 24, viewport()->width()));
    }
};

// Escape and the platform's close keys (Ctrl+W) close the window: taken at the shortcut override, so
// an application-wide action on the same keys does not swallow them while the manual is in front.
class SchliessTasten : public QObject {
public:
    explicit SchliessTasten(QWidget* fenster)
        : QObject(fenster)
        , fenster_(fenster) {}

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return QObject::eventFilter(objekt, event);
        auto* taste = static_cast<QKeyEvent*>(event);
        const bool schliesst = (taste->key() == Qt::Key_Escape && taste->modifiers() == Qt::NoModifier) ||
                               taste->matches(QKeySequence::Close);
        if (!schliesst) return QObject::eventFilter(objekt, event);
        // Accepting the override makes Qt deliver the keys as an ordinary key press instead of a
        // shortcut; the window closes on that second event, not on both.
        event->accept();
        if (event->type() == QEvent::KeyPress) fenster_->close();
        return true;
    }

private:
    QWidget* fenster_;
};

} // namespace

// Lets web and mail links through. A file link, or a relative one such as page.md with its empty
// scheme, is refused and the click does nothing.
bool KelvoHilfeFenster::darfOeffnen(const QUrl& url) {
    const QString schema = url.scheme().toLower();
    return url.isValid() && (schema == QLatin1String("http") || schema == QLatin1String("https") ||
                             schema == QLatin1String("mailto"));
}

// A missing path and an unusable file end the same way, in the notice with the last argument
// false. For a manual that was read, aufbereiten works on the whole text before inlineLaeufe
// splits it into runs.
KelvoHilfeFenster::Inhalt KelvoHilfeFenster::inhalt(const AppIdentity& identity,
                                                    const std::optional<std::filesystem::path>& handbuch) {
    QString titel = QString::fromStdString(L10n::string("help.window.title", identity.name));
    const std::optional<std::string> text = handbuch ? lies(*handbuch) : std::nullopt;
    if (!text) {
        auto meldung = std::make_unique<QTextDocument>();
        meldung->setDefaultFont(kelvoFont(DesignTokens::Typography::body));
        meldung->setDocumentMargin(24);
        meldung->setPlainText(QString::fromStdString(L10n::string("help.window.missing", identity.name)));
        return Inhalt(std::move(titel), std::move(meldung), false);
    }
    return Inhalt(std::move(titel), dokument(HandbuchText::inlineLaeufe(HandbuchText::aufbereiten(*text))),
                  true);
}

void KelvoHilfeFenster::zeige(const AppIdentity& identity,
                              const std::optional<std::filesystem::path>& handbuch) {
    // Creates an empty entry for a new id. The reference stays good to the end of the function, as
    // std::map doesn't move its elements.
    QPointer<QWidget>& eintrag = tabelle()[identity.id];
    if (eintrag != nullptr && eintrag->isVisible()) {
        eintrag->raise();
        eintrag->activateWindow();
        return;
    }
    if (eintrag != nullptr) eintrag->deleteLater();

    Inhalt gelesen = inhalt(identity, handbuch ? handbuch : StartScreenResources::manualURL(identity));
    auto* fenster = new QWidget(nullptr, Qt::Window);
    fenster->setObjectName(QStringLiteral("kelvoHilfeFenster"));
    fenster->setWindowTitle(gelesen.titel);
    auto* layout = new QVBoxLayout(fenster);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* ansicht = new HandbuchAnsicht(fenster);
    ansicht->setObjectName(QStringLiteral("kelvoHilfeText"));
    // setDocument doesn't take ownership, so the document becomes a child of the view first;
    // release() then keeps the unique_ptr from deleting it too.
    gelesen.text->setParent(ansicht);
    ansicht->setDocument(gelesen.text.release());
    layout->addWidget(ansicht);
    auto* tasten = new SchliessTasten(fenster);
    fenster->installEventFilter(tasten);
    // Key events go to the focused widget first, so the filter sits on the view as well as on the
    // window.
    ansicht->installEventFilter(tasten);
    fenster->resize(760, 640);
    if (QScreen* schirm = QGuiApplication::primaryScreen()) {
        QRect rahmen(QPoint(0, 0), fenster->size());
        rahmen.moveCenter(schirm->availableGeometry().center());
        fenster->move(rahmen.topLeft());
    }
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
    eintrag = fenster;
}

// Uses find, so asking for an unknown id adds no entry. A closed window that hasn't been replaced
// is still returned.
QWidget* KelvoHilfeFenster::fenster(const AppIdentity& identity) {
    const auto it = tabelle().find(identity.id);
    return it == tabelle().end() ? nullptr : it->second.data();
}

void KelvoHilfeFenster::verwerfen() {
    for (auto& [id, fenster] : tabelle())
        delete fenster.data();
    tabelle().clear();
}

QAction* KelvoHilfeCommands::hilfeAktion(QObject* parent) const {
    auto* aktion = new QAction(QString::fromStdString(L10n::string("help.menuItem", identity.name)), parent);
    aktion->setObjectName(QStringLiteral("kelvoHilfeAktion"));
    // The keymap layer owns the keys: Ctrl+? and F1 unless the active keymap binds this action id.
    KelvoKuerzelVergabe::shared().registriere(
        *aktion, "help.show", nullptr,
        {{"?", ModifierFlags{ModifierFlags::command}}, {"f1", ModifierFlags{}}});
    aktion->setShortcutContext(Qt::ApplicationShortcut);
    // The action keeps its own copy, because KelvoAboutCommands::einfuegen calls this on a
    // temporary. The nullopt makes zeige look up the program's manual when it builds a window.
    const AppIdentity fuer = identity;
    QObject::connect(aktion, &QAction::triggered, aktion,
                     [fuer] { KelvoHilfeFenster::zeige(fuer, std::nullopt); });
    return aktion;
}

} // namespace kelvo::ui
