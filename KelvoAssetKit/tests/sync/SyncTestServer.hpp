// A scripted HTTP server on 127.0.0.1 at a free port for the sync clients' tests: every request is
// logged, and each is answered by the test's script (by default 200 with "{}").
#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kelvo::synctest {

struct SeenRequest {
    std::string method;
    std::string target; // path and query as sent, escapes untouched
    std::multimap<std::string, std::string> headers;
    std::string body;

    bool has(const std::string& header) const { return headers.count(header) > 0; }
    std::string header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

struct ScriptedAnswer {
    int status = 200;
    std::string body = "{}";
    std::vector<std::pair<std::string, std::string>> headers;

    ScriptedAnswer() = default;
    ScriptedAnswer(int status, std::string body,
                   std::vector<std::pair<std::string, std::string>> headers = {})
        : status(status)
        , body(std::move(body))
        , headers(std::move(headers)) {}
};

class SyncTestServer {
public:
    using Script = std::function<ScriptedAnswer(const SeenRequest&)>;

    SyncTestServer() {
        // Handlers, not the pre-routing hook, so that the body has been read; GET's also serves HEAD.
        const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            SeenRequest seen{req.method, req.target, {}, req.body};
            for (const auto& [name, value] : req.headers)
                seen.headers.emplace(name, value);
            Script script;
            {
                std::lock_guard guard(lock_);
                seen_.push_back(seen);
                script = script_;
            }
            const ScriptedAnswer answer = script ? script(seen) : ScriptedAnswer{};
            res.status = answer.status;
            for (const auto& [name, value] : answer.headers)
                res.set_header(name, value);
            if (!answer.body.empty()) res.set_content(answer.body, "application/json");
        };
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        server_.Put(".*", handler);
        server_.Delete(".*", handler);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("the test server cannot bind to 127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SyncTestServer() {
        server_.stop();
        thread_.join();
    }

    std::string base(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void answer(Script script) {
        std::lock_guard guard(lock_);
        script_ = std::move(script);
    }
    // The same answer to every request.
    void answerAll(int status, std::string body) {
        answer([=](const SeenRequest&) { return ScriptedAnswer{status, body}; });
    }
    std::vector<SeenRequest> seen() const {
        std::lock_guard guard(lock_);
        return seen_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex lock_;
    Script script_;
    std::vector<SeenRequest> seen_;
};

} // namespace kelvo::synctest
