/*
 * Draws scenes into memory through OpenGL without a window. Each renderer owns a thread on which
 * its EGL context is created, used and destroyed; the public methods pass their GL work there as
 * tasks and block until it is done. A drawing goes into a multisampled framebuffer, is resolved
 * into a plain one, read back and flipped to start with the top row. Errors are thrown on the
 * renderer's thread and come out of the caller's method.
 */
#include "KelvoRender/OffscreenRenderer.hpp"

#include "KelvoRender/RenderFehler.hpp"
#include "KelvoRender/SzenenZeichner.hpp"

#define EGL_EGLEXT_PROTOTYPES
#include <EGL/egl.h>
#include <EGL/eglext.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

namespace kelvo::render {

namespace {

// An upper limit only; a driver that offers fewer samples gets its own maximum.
constexpr int mehrfachAbtastung = 4;

// One EGL display for the process, initialised on first use and never terminated: terminating
// unloads the driver, whose leftovers the leak check could then no longer attribute to it.
EGLDisplay prozessAnzeige() {
    // Initialised once even if several renderers start together. A failure is kept as well, so
    // later calls get EGL_NO_DISPLAY without another attempt.
    static const EGLDisplay anzeige = []() -> EGLDisplay {
        // Asked without a display, EGL lists its client extensions, or returns null if it cannot;
        // the platform has to be known before a display can be requested from it.
        const char* erweiterungen = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!erweiterungen || !std::strstr(erweiterungen, "EGL_MESA_platform_surfaceless"))
            return EGL_NO_DISPLAY;
        EGLDisplay d = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d == EGL_NO_DISPLAY || !eglInitialize(d, nullptr, nullptr)) return EGL_NO_DISPLAY;
        return d;
    }();
    return anzeige;
}

// The renderer's own thread: its EGL context is current there and nowhere else, so whatever context
// the calling thread has current (a window's GLX context in the desktop program, with which the GL
// dispatch refuses an EGL context on the same thread) neither blocks the renderer nor is disturbed.
class Faden {
public:
    Faden()
        : faden_([this] { laufe(); }) {}
    ~Faden() {
        {
            std::lock_guard sperre(m_);
            ende_ = true;
        }
        cv_.notify_one();
        // Tasks still queued are run before the thread ends, because the loop leaves only on an
        // empty queue.
        faden_.join();
    }
    Faden(const Faden&) = delete;
    Faden& operator=(const Faden&) = delete;

    // Runs `f` there and waits for it; what it throws is thrown here.
    template <class F> auto tue(F&& f) -> decltype(f()) {
        // The packaged task carries the result or the exception over to the future. Must not be
        // called from the renderer's own thread: get() would wait for a task that only the waiting
        // thread could run.
        std::packaged_task<decltype(f())()> aufgabe(std::forward<F>(f));
        auto ergebnis = aufgabe.get_future();
        {
            std::lock_guard sperre(m_);
            // std::function needs something copyable and a packaged task can only be moved, so the
            // queue holds a reference to the local one.
            warteschlange_.push_back([&aufgabe] { aufgabe(); });
        }
        cv_.notify_one();
        return ergebnis.get();
    }

private:
    void laufe() {
        for (;;) {
            std::function<void()> aufgabe;
            {
                std::unique_lock sperre(m_);
                cv_.wait(sperre, [this] { return ende_ || !warteschlange_.empty(); });
                // The wait ends with an empty queue only when `ende_` is set, so this is the exit.
                if (warteschlange_.empty()) return;
                aufgabe = std::move(warteschlange_.front());
                warteschlange_.pop_front();
            }
            // Run without the lock, so that other threads can queue more work meanwhile.
            aufgabe();
        }
    }

    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> warteschlange_;
    bool ende_ = false;
    std::thread faden_; // last: started once the queue exists
};

// What lives on the renderer's thread.
struct Kontext {
    EGLDisplay anzeige = EGL_NO_DISPLAY;
    EGLContext kontext = EGL_NO_CONTEXT;
    std::unique_ptr<SzenenZeichner> zeichner;
    // Longest side of a picture in pixels, filled in from the driver's limits.
    int maximum = 0;
    bool umgekehrteTiefe = false; // the driver offers ARB_clip_control

    Kontext();
    ~Kontext() {
        if (kontext == EGL_NO_CONTEXT) return;
        // Must go while the context is still current, since releasing GL objects needs one.
        zeichner.reset();
        // Released first, because EGL puts off destroying a context for as long as it is current
        // on a thread.
        eglMakeCurrent(anzeige, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(anzeige, kontext);
    }
    Kontext(const Kontext&) = delete;
    Kontext& operator=(const Kontext&) = delete;

    // `stapel` 0 draws in one go; otherwise in steps of that many batches, counted in `schritte`, each
    // with its time up at once for `ohneZeit`.
    RGBABild zeichne(const cad::CADSzene& szene, int breite, int hoehe, std::size_t stapel = 0,
                     int* schritte = nullptr, bool ohneZeit = false);
};

Kontext::Kontext() {
    auto fehlt = [](const std::string& was) { throw RenderFehler(RenderFehler::Kind::keinKontext, was); };
    anzeige = prozessAnzeige();
    if (anzeige == EGL_NO_DISPLAY)
        fehlt("keine fensterlose EGL-Anzeige (EGL_MESA_platform_surfaceless mit Mesa)");
    // The choice of API belongs to the calling thread and starts as OpenGL ES, so it has to be
    // made here, before the context is created.
    if (!eglBindAPI(EGL_OPENGL_API)) fehlt("EGL ohne OpenGL");
    const EGLint konfigWunsch[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig konfig = nullptr;
    EGLint anzahl = 0;
    // No match is not an error yet: the context is then requested without a config, and its
    // creation below decides.
    if (!eglChooseConfig(anzeige, konfigWunsch, &konfig, 1, &anzahl) || anzahl < 1)
        konfig = EGL_NO_CONFIG_KHR;
    const EGLint kontextWunsch[] = {EGL_CONTEXT_MAJOR_VERSION,
                                    3,
                                    EGL_CONTEXT_MINOR_VERSION,
                                    3,
                                    EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                    EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                    EGL_NONE};
    kontext = eglCreateContext(anzeige, konfig, EGL_NO_CONTEXT, kontextWunsch);
    if (kontext == EGL_NO_CONTEXT) fehlt("kein OpenGL-3.3-Core-Kontext");
    // With no surface there is no default framebuffer to draw to, so all drawing goes into
    // framebuffer objects.
    if (!eglMakeCurrent(anzeige, EGL_NO_SURFACE, EGL_NO_SURFACE, kontext))
        fehlt("OpenGL-Kontext ohne Fläche nicht nutzbar");

    // Comes after the context is current, so that its constructor can already use GL.
    zeichner = std::make_unique<SzenenZeichner>();

    GLint rb = 0, ansicht[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &rb);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, ansicht);
    // The smallest limit wins: 16384 for renderbuffers and 32768 × 32768 for the viewport give
    // 16384. At least 1, so that the clamping in zeichne() has a valid range.
    maximum = std::max(1, std::min({rb, ansicht[0], ansicht[1]}));
    GLint erweiterungen = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &erweiterungen);
    // A core profile lists its extensions only one by one, not as a single string.
    for (GLint i = 0; i < erweiterungen; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name && std::strcmp(name, "GL_ARB_clip_control") == 0) umgekehrteTiefe = true;
    }
}

} // namespace

struct OffscreenRenderer::Zustand {
    Faden faden;
    std::unique_ptr<Kontext> gl;

    // Destroying `gl` as an ordinary member would run its GL calls on the caller's thread. `faden`
    // is declared first and so goes last, after this task has been run.
    ~Zustand() {
        // The context goes on the thread it is current on.
        faden.tue([this] { gl.reset(); });
    }
};

OffscreenRenderer::OffscreenRenderer()
    : z_(std::make_unique<Zustand>()) {
    // If the context cannot be made, the exception leaves this constructor through tue(); `z_` is
    // then destroyed with an empty `gl`, and its thread is joined.
    z_->faden.tue([this] { z_->gl = std::make_unique<Kontext>(); });
}

OffscreenRenderer::~OffscreenRenderer() = default;

int OffscreenRenderer::maximaleSeite() const {
    // Read without a task: the value is set while the context is built, which the constructor
    // waits for, and does not change afterwards.
    return z_->gl->maximum;
}

std::string OffscreenRenderer::treiber() const {
    return z_->faden.tue([] {
        // Needs the current context, hence the task; a null answer becomes an empty string.
        const auto* t = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        return std::string(t ? t : "");
    });
}

RGBABild OffscreenRenderer::zeichne(const cad::CADSzene& szene, int breite, int hoehe) {
    // The arguments can be captured by reference because tue() blocks until the drawing is done.
    return z_->faden.tue([&] { return z_->gl->zeichne(szene, breite, hoehe); });
}

RGBABild OffscreenRenderer::zeichneInSchritten(const cad::CADSzene& szene, int breite, int hoehe,
                                               std::size_t stapelJeSchritt, int& schritte, bool ohneZeit) {
    schritte = 0;
    return z_->faden.tue([&] {
        // At least 1, because 0 means drawing in one go, which would leave `schritte` at 0.
        return z_->gl->zeichne(szene, breite, hoehe, std::max<std::size_t>(1, stapelJeSchritt), &schritte,
                               ohneZeit);
    });
}

namespace {

RGBABild Kontext::zeichne(const cad::CADSzene& szene, int breite, int hoehe, std::size_t stapel,
                          int* schritte, bool ohneZeit) {
    // A side of 0 or less becomes 1 and one above the limit becomes the limit; the picture reports
    // the size actually drawn.
    breite = std::clamp(breite, 1, maximum);
    hoehe = std::clamp(hoehe, 1, maximum);
    GLint proben = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &proben);
    // A driver with 8 samples gives 4, one with 2 gives 2.
    proben = std::min(proben, mehrfachAbtastung);

    // The first framebuffer takes the multisampled colour (`puffer[0]`) and depth (`puffer[1]`),
    // the second the resolved colour (`puffer[2]`).
    GLuint rahmen[2] = {0, 0}, puffer[3] = {0, 0, 0};
    glGenFramebuffers(2, rahmen);
    glGenRenderbuffers(3, puffer);
    // Frees the GL objects on every way out, including the throws below; the renderer lives on, so
    // they would otherwise pile up with each failed drawing.
    struct Aufraeumen {
        GLuint* rahmen;
        GLuint* puffer;
        ~Aufraeumen() {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(2, rahmen);
            glDeleteRenderbuffers(3, puffer);
        }
    } aufraeumen{rahmen, puffer};

    glBindRenderbuffer(GL_RENDERBUFFER, puffer[0]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, proben, GL_RGBA8, breite, hoehe);
    glBindRenderbuffer(GL_RENDERBUFFER, puffer[1]);
    const bool umgekehrt = umgekehrteTiefe;
    // Reversed depth pairs with a float buffer: floats are finest near 0, where the far distance
    // then lies and where perspective squeezes depths together. Both attachments need the same
    // number of samples, or the framebuffer is not complete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, proben,
                                     umgekehrt ? GL_DEPTH_COMPONENT32F : GL_DEPTH_COMPONENT24, breite, hoehe);
    glBindFramebuffer(GL_FRAMEBUFFER, rahmen[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, puffer[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, puffer[1]);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw RenderFehler(RenderFehler::Kind::framebuffer, "Bildpuffer " + std::to_string(breite) + "×" +
                                                                std::to_string(hoehe) + " nicht verfügbar");

    if (stapel == 0) {
        zeichner->zeichne(szene, szene.kamera, breite, hoehe, umgekehrt);
    } else {
        zeichner->beginne(szene, szene.kamera, breite, hoehe, umgekehrt);
        for (bool fertig = false; !fertig;) {
            // Counted before the step, so the one that finishes the picture is included and the
            // count is at least 1.
            ++*schritte;
            // The earliest possible time point is a deadline long past, so each step finds its
            // time already up.
            fertig = ohneZeit ? zeichner->weiter(stapel, std::chrono::steady_clock::time_point::min())
                              : zeichner->weiter(stapel);
            // Hands the commands of this step to the driver without waiting for them to finish.
            glFlush();
        }
    }

    // Resolve the samples into a plain framebuffer and read it back.
    glBindRenderbuffer(GL_RENDERBUFFER, puffer[2]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, breite, hoehe);
    glBindFramebuffer(GL_FRAMEBUFFER, rahmen[1]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, puffer[2]);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw RenderFehler(RenderFehler::Kind::framebuffer, "Bildpuffer zum Auslesen nicht verfügbar");
    // glReadPixels cannot read a multisampled framebuffer, so the samples are first averaged by a
    // blit. Source and target rectangle must have the same size for that.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, rahmen[0]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, rahmen[1]);
    glBlitFramebuffer(0, 0, breite, hoehe, 0, 0, breite, hoehe, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The blit left the multisampled framebuffer bound for reading; the pixels have to come from
    // the resolved one.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, rahmen[1]);

    RGBABild bild;
    bild.breite = breite;
    bild.hoehe = hoehe;
    // Four bytes per pixel, so 1920 pixels make rows of 7680 bytes. Widened before multiplying, so
    // that large pictures do not overflow an int.
    const std::size_t zeile = 4u * static_cast<std::size_t>(breite);
    std::vector<std::uint8_t> unten(zeile * static_cast<std::size_t>(hoehe));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, breite, hoehe, GL_RGBA, GL_UNSIGNED_BYTE, unten.data());
    if (glGetError() == GL_OUT_OF_MEMORY)
        throw RenderFehler(RenderFehler::Kind::framebuffer, "zu wenig Speicher für das Bild");
    // OpenGL reads bottom row first.
    bild.rgba.resize(unten.size());
    // Row y comes from row hoehe - 1 - y: with three rows, row 0 is copied from 2, 1 from 1 and 2
    // from 0.
    for (int y = 0; y < hoehe; ++y)
        std::memcpy(bild.rgba.data() + static_cast<std::size_t>(y) * zeile,
                    unten.data() + static_cast<std::size_t>(hoehe - 1 - y) * zeile, zeile);
    return bild;
}

} // namespace

} // namespace kelvo::render
