// One edit of a controller's document: staged on a working copy, pushed as one named undo step, or
// dropped. It is the only way to a mutable document, so no edit can forget its undo snapshot.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"

#include <string>
#include <string_view>
#include <utility>

namespace kelvo::cad {

class CADWerkzeugController;

class CADAenderung {
public:
    // Stages a working copy of the controller's current document (cheap: its lists are shared).
    explicit CADAenderung(CADWerkzeugController& controller);
    CADAenderung(const CADAenderung&) = delete;
    CADAenderung& operator=(const CADAenderung&) = delete;
    // Unpushed, the working copy is dropped and the document stays as it was.
    ~CADAenderung() = default;

    // The working copy; the published document does not see it before a push.
    CADDocument& dokument() { return arbeit_; }
    // Whether the working copy differs from the published document.
    bool geaendert() const;

    // Publishes the working copy once, as one undo step named by the text key (also when nothing
    // changed). Each change pushes or reverts at most once; later calls do nothing.
    void push(std::string_view nameSchluessel);
    // As push, but nothing (no step, no publication) when the working copy equals the document.
    bool pushWennGeaendert(std::string_view nameSchluessel);
    // Publishes the working copy with no undo step: what lies outside the history (saved views, the
    // snapshot undo itself restores).
    void pushOhneSchritt();
    // Drops the working copy; the change is closed.
    void revert();

private:
    CADWerkzeugController& controller_;
    CADDocument arbeit_;
    bool offen_ = true;
};

// The function changes the staged document; one step named by the key, only when something changed.
// Returns whether it did.
template <typename F>
bool aendere(CADWerkzeugController& controller, std::string_view nameSchluessel, F&& aenderung) {
    CADAenderung schritt(controller);
    std::forward<F>(aenderung)(schritt.dokument());
    return schritt.pushWennGeaendert(nameSchluessel);
}

} // namespace kelvo::cad
