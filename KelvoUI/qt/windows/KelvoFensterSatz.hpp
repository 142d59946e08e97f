// The window-set manager: remembers where each typed window stood for every arrangement of screens,
// restores it when the window reports, reopens the windows of the arrangement at start, lays them out
// again when screens change, and offers the operations behind the Window menu. Main thread only.
#pragma once

// moc cannot read the standard library's concepts that these pull in.
#ifndef Q_MOC_RUN
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/windows/KelvoFensterGedaechtnis.hpp"
#endif

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include "KelvoUI/qt/controls/KelvoZeitgeber.hpp"
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QScreen;

namespace kelvo::ui {

class KelvoFensterSatz : public QObject {
    Q_OBJECT
public:
    using Oeffner = std::function<void(const KelvoFensterAnsicht&)>;

    static constexpr const char* szenenID = "kelvo.ansicht";
    static constexpr const char* schluessel = "kelvo.fenster.gedaechtnis";

    // Loads the memory (an unreadable one counts as empty) and watches the screens and the quit.
    explicit KelvoFensterSatz(platform::UserDefaults& ablage, QObject* parent = nullptr);
    // Writes a pending save.
    ~KelvoFensterSatz() override;

    // The process's manager over the standard user defaults, made on first use.
    static KelvoFensterSatz& shared();
    static KelvoTitelGeber& titelGeber() { return kelvoTitelGeber(); }

    // serialNumber when present and unique, else name + "#" + index; "." and "+" become "-".
    static std::string id(const QScreen* screen);
    // The present screens in platform order with their available frames, y-up.
    static std::vector<KelvoBildschirm> bildschirme();
    static std::string aktuelleSignatur();
    // Frames cross into Qt here: y = H − (top + height), H the primary screen's height.
    static KelvoRechteck ausQt(const QRect& r);
    static QRect nachQt(const KelvoRechteck& r);
    // A window's frame is its frameGeometry().
    static KelvoRechteck rahmen(const QWidget* fenster);
    static void setzeRahmen(QWidget* fenster, const KelvoRechteck& r);
    static bool istVollbild(const QWidget* fenster);
    // The visible frame of the screen a window stands on most.
    static std::optional<KelvoRechteck> sichtbarerRahmen(const QWidget* fenster);
    // "KelvoCREATE" when the application has no display name.
    static std::string appName();

    void setOeffner(Oeffner oeffner);
    bool hatOeffner() const { return static_cast<bool>(oeffner_); }
    int bildschirmAnzahl() const { return bildschirmAnzahl_; }
    const KelvoFensterGedaechtnis& gedaechtnis() const { return gedaechtnis_; }
    std::optional<KelvoFensterAnsicht> offeneAnsicht(const kelvo::UUID& kennung) const;
    QWidget* offenesFenster(const kelvo::UUID& kennung) const;
    bool istBeendet() const { return beendet_; }

    // Reports of the tracker.
    void melde(QWidget* fenster, const KelvoFensterAnsicht& ansicht);
    void bewegt(QWidget* fenster, const KelvoFensterAnsicht& ansicht);
    void groesseGeaendert(QWidget* fenster, const KelvoFensterAnsicht& ansicht, bool inLiveResize);
    void liveResizeBeendet(QWidget* fenster, const KelvoFensterAnsicht& ansicht);
    // The window stands in the frame a restore gave it less than `siedlungsToleranz` ago; with
    // `auchRueckgaengig` false, not when that frame was set again to undo a resize.
    bool eigenerRahmen(const QWidget* fenster, const KelvoFensterAnsicht& ansicht,
                       bool auchRueckgaengig = true) const;
    void abmelden(QWidget* fenster, const KelvoFensterAnsicht& alteAnsicht);
    // The window is closing: unregistered at once, forgotten 1.0 s later unless reopened or quitting.
    void schliesst(const KelvoFensterAnsicht& ansicht);
    void vergissNachMoment(const KelvoFensterAnsicht& ansicht);

    // Operations for the commands and the application.
    void oeffne(const KelvoFensterAnsicht& ansicht);
    bool oeffneBeiOption(const std::string& art, const std::optional<std::string>& parameter, bool loest);
    bool nimmLoesAuftrag(const kelvo::UUID& kennung);
    bool bringeNachVorn(const std::string& art);
    void aendere(const kelvo::UUID& kennung, const std::string& art,
                 const std::optional<std::string>& parameter);
    void alleHierher();
    void anordnungZuruecksetzen();
    void aufNaechstenBildschirm();

    // The application ends: nothing more is recorded or forgotten; the last save stands.
    void beenden();
    // Screen change reaction (also what the platform's screen signals call).
    void bildschirmeGeaendert();

    // Time constants in milliseconds, shortened by tests.
    int siedlungsToleranz = 3000;
    int bildschirmRuhe = 600;
    int startVerzug = 800;
    int vergessVerzug = 1000;
    // Waits the start delay, from the first registered window to reopening the missing ones.
    KelvoZeitgeber& startZeitgeber() { return start_; }
    // The screens' quiet period: the arrangement is laid out again when it is over.
    KelvoZeitgeber& bildschirmRuheZeitgeber() { return wendeTimer_; }
    // By hand, the moment after a close passes only as tests let it: for every pending close at once.
    void setVergessenVonHand(bool vonHand);
    void vergessenVorruecken(int ms);

signals:
    void bildschirmAnzahlGeaendert(int anzahl);
    void oeffnerGeaendert();
    // The tool palettes' positions of the current screens were forgotten by a reset.
    void werkzeugleistenZurueckgesetzt();

private:
    struct Offen {
        QPointer<QWidget> fenster;
        KelvoFensterAnsicht ansicht;
    };
    struct Wiederhergestellt {
        qint64 um; // monotonic milliseconds
        KelvoRechteck rahmen;
        bool rueckgaengig = false; // set again to undo a resize soon after a restore
    };

    bool registriert(const QWidget* fenster, const KelvoFensterAnsicht& ansicht) const;
    bool zeichnetAuf(const QWidget* fenster, const KelvoFensterAnsicht& ansicht) const;
    void merke(QWidget* fenster, const KelvoFensterAnsicht& ansicht);
    void setze(QWidget* fenster, const KelvoFensterEintrag& eintrag,
               const std::vector<KelvoBildschirm>& bildschirme, bool rueckgaengig = false);
    static void liveResizeNachRestore(QWidget* fenster, bool rueckgaengig);
    void stelleWiederHer(QWidget* fenster, const KelvoFensterAnsicht& ansicht, const KelvoRechteck& ziel);
    void sichere();
    void starteEinmal();
    void oeffneFehlende();
    void wende(std::optional<std::string> signatur);
    static void anwenden(QWidget* fenster);
    static void zentriereUndKlemme(QWidget* fenster, const KelvoRechteck& ziel);

    Oeffner oeffner_;
    int bildschirmAnzahl_ = 0;
    platform::UserDefaults& ablage_;
    KelvoFensterGedaechtnis gedaechtnis_;
    std::unordered_map<kelvo::UUID, Offen> offen_;
    std::optional<std::string> angewendet_;
    bool beendet_ = false;
    bool gestartet_ = false;
    std::unordered_map<kelvo::UUID, Wiederhergestellt> restauriertUm_;
    bool stelltWiederHer_ = false;
    bool bewegtBeimWiederherstellen_ = false;
    std::unordered_set<kelvo::UUID> loesAuftraege_;
    std::optional<KelvoRechteck> oeffnenAuf_;
    KelvoZeitgeber wendeTimer_;
    KelvoZeitgeber start_;
    bool vergessenVonHand_ = false;
};

} // namespace kelvo::ui
