#include "KelvoPlatform/DistributedNotifications.hpp"

#include <systemd/sd-bus.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace kelvo::platform {

SignalAddress signalAddress(std::string_view name) {
    std::string busName(name);
    for (char& c : busName)
        if (c == '-') c = '_';
    SignalAddress a;
    const auto punkt = busName.rfind('.');
    a.member = punkt == std::string::npos ? busName : busName.substr(punkt + 1);
    a.interface = punkt == std::string::npos ? std::string() : busName.substr(0, punkt);
    a.path = "/" + a.interface;
    for (char& c : a.path)
        if (c == '.') c = '/';
    return a;
}

namespace {

class SessionBus final : public DistributedNotifications {
public:
    SessionBus() {
        if (sd_bus_open_user(&sender_) < 0) sender_ = nullptr;
    }

    ~SessionBus() override {
        if (thread_.joinable()) {
            stop_ = true;
            wecken();
            thread_.join();
        }
        if (listener_) sd_bus_flush_close_unref(listener_);
        if (wecker_ >= 0) close(wecker_);
        if (sender_) sd_bus_flush_close_unref(sender_);
    }

    bool available() const override { return sender_ != nullptr; }

    bool post(const DistributedNotification& n) override {
        if (!sender_) return false;
        const SignalAddress a = signalAddress(n.name);
        std::lock_guard lock(senderLock_);
        sd_bus_message* m = nullptr;
        int r = sd_bus_message_new_signal(sender_, &m, a.path.c_str(), a.interface.c_str(), a.member.c_str());
        for (const auto& arg : n.arguments) {
            if (r < 0) break;
            if (const auto* zahl = std::get_if<std::int32_t>(&arg))
                r = sd_bus_message_append_basic(m, 'i', zahl);
            else
                r = sd_bus_message_append_basic(m, 's', std::get<std::string>(arg).c_str());
        }
        if (r >= 0) r = sd_bus_send(sender_, m, nullptr);
        if (r >= 0) r = sd_bus_flush(sender_);
        sd_bus_message_unref(m);
        return r >= 0;
    }

    std::uint64_t addObserver(const std::string& name, Handler handler, Deliver deliver) override {
        if (!sender_ || !starteLauscher()) return 0;
        std::unique_lock lock(lock_);
        const std::uint64_t token = naechstes_++;
        beobachter_[token] = {name, std::move(handler), std::move(deliver)};
        if (!angemeldet_.count(name)) {
            offen_.push_back(name);
            wecken();
            bereit_.wait(lock, [&] { return angemeldet_.count(name) || stop_; });
            if (!angemeldet_.count(name)) {
                beobachter_.erase(token);
                return 0;
            }
        }
        return token;
    }

    void removeObserver(std::uint64_t token) override {
        std::lock_guard lock(lock_);
        beobachter_.erase(token);
    }

private:
    struct Beobachter {
        std::string name;
        Handler handler;
        Deliver deliver;
    };

    bool starteLauscher() {
        std::lock_guard lock(startLock_);
        if (thread_.joinable()) return true;
        if (sd_bus_open_user(&listener_) < 0) {
            listener_ = nullptr;
            return false;
        }
        wecker_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (wecker_ < 0) return false;
        thread_ = std::thread([this] { schleife(); });
        return true;
    }

    void wecken() {
        const std::uint64_t eins = 1;
        if (wecker_ >= 0) [[maybe_unused]]
            auto n = write(wecker_, &eins, sizeof eins);
    }

    static int empfangen(sd_bus_message* m, void* self, sd_bus_error*) {
        static_cast<SessionBus*>(self)->verteile(m);
        return 0;
    }

    void verteile(sd_bus_message* m) {
        const char* iface = sd_bus_message_get_interface(m);
        const char* member = sd_bus_message_get_member(m);
        if (!iface || !member) return;
        DistributedNotification n;
        for (;;) {
            char typ = 0;
            const char* inhalt = nullptr;
            if (sd_bus_message_peek_type(m, &typ, &inhalt) <= 0) break;
            if (typ == 'i') {
                std::int32_t zahl = 0;
                if (sd_bus_message_read_basic(m, 'i', &zahl) < 0) break;
                n.arguments.emplace_back(zahl);
            } else if (typ == 's') {
                const char* text = nullptr;
                if (sd_bus_message_read_basic(m, 's', &text) < 0) break;
                n.arguments.emplace_back(std::string(text ? text : ""));
            } else if (sd_bus_message_skip(m, nullptr) < 0) {
                break;
            }
        }
        std::vector<std::pair<Handler, Deliver>> ziele;
        {
            std::lock_guard lock(lock_);
            for (const auto& [token, b] : beobachter_) {
                const SignalAddress a = signalAddress(b.name);
                if (a.interface == iface && a.member == member) {
                    n.name = b.name;
                    ziele.emplace_back(b.handler, b.deliver);
                }
            }
        }
        // Named copies: a lambda may not capture a structured binding under every compiler.
        for (auto& ziel : ziele)
            ziel.second([handler = ziel.first, n] { handler(n); });
    }

    void melde(const std::string& name) {
        const SignalAddress a = signalAddress(name);
        const std::string regel =
            "type='signal',path='" + a.path + "',interface='" + a.interface + "',member='" + a.member + "'";
        sd_bus_add_match(listener_, nullptr, regel.c_str(), &SessionBus::empfangen, this);
    }

    void schleife() {
        while (!stop_) {
            std::vector<std::string> neu;
            {
                std::lock_guard lock(lock_);
                neu.swap(offen_);
            }
            for (const auto& name : neu) {
                melde(name);
                std::lock_guard lock(lock_);
                angemeldet_.insert({name, true});
            }
            if (!neu.empty()) bereit_.notify_all();
            int r;
            while ((r = sd_bus_process(listener_, nullptr)) > 0) {
            }
            if (r < 0) break; // the bus went away: nothing more will arrive
            pollfd fds[2] = {{sd_bus_get_fd(listener_), static_cast<short>(sd_bus_get_events(listener_)), 0},
                             {wecker_, POLLIN, 0}};
            if (poll(fds, 2, 1000) > 0 && (fds[1].revents & POLLIN)) {
                std::uint64_t wert;
                [[maybe_unused]] auto n = read(wecker_, &wert, sizeof wert);
            }
        }
        {
            std::lock_guard lock(lock_);
            stop_ = true;
        }
        bereit_.notify_all();
    }

    sd_bus* sender_ = nullptr;
    sd_bus* listener_ = nullptr;
    std::mutex senderLock_;
    std::mutex startLock_;
    std::mutex lock_;
    std::condition_variable bereit_;
    std::map<std::uint64_t, Beobachter> beobachter_;
    std::map<std::string, bool> angemeldet_;
    std::vector<std::string> offen_;
    std::uint64_t naechstes_ = 1;
    int wecker_ = -1;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

std::atomic<DistributedNotifications*> ersatz = nullptr;

} // namespace

std::unique_ptr<DistributedNotifications> makeSessionBusNotifications() {
    return std::make_unique<SessionBus>();
}

DistributedNotifications& DistributedNotifications::standard() {
    if (auto* e = ersatz.load()) return *e;
    static const std::unique_ptr<DistributedNotifications> bus = makeSessionBusNotifications();
    return *bus;
}

void DistributedNotifications::setStandardForTesting(DistributedNotifications* centre) {
    ersatz = centre;
}

} // namespace kelvo::platform
