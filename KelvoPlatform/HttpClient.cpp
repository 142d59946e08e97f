#include "KelvoPlatform/HttpClient.hpp"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace kelvo::platform {

HttpError::HttpError(Kind kind, const std::string& message, std::string address)
    : KelvoError("http", kind, message, std::move(address))
    , kind(kind) {}

namespace {

void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The scheme check before curl sees the address, so the refusal is ours and says why.
void checkScheme(const std::string& address, const HttpRequestOptions& options) {
    if (startsWithNoCase(address, "https://")) return;
    if (options.allowPlainHttp && startsWithNoCase(address, "http://")) return;
    throw HttpError(HttpError::Kind::invalidAddress,
                    std::string(options.allowPlainHttp ? "only http and https" : "only https") +
                        " addresses are fetched: " + address,
                    address);
}

Easy prepare(const std::string& address, const HttpRequestOptions& options,
             const HttpClient::Configuration& configuration) {
    initialiseOnce();
    checkScheme(address, options);
    Easy easy(curl_easy_init());
    if (!easy) throw HttpError(HttpError::Kind::transferFailed, "cannot start an HTTP transfer", address);
    CURL* e = easy.get();
    const char* protocols = options.allowPlainHttp ? "https,http" : "https";
    curl_easy_setopt(e, CURLOPT_URL, address.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, static_cast<long>(options.connectTimeout.count()));
    if (options.totalTimeout)
        curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(options.totalTimeout->count()));
    if (options.lowSpeedBytesPerSecond > 0 && options.lowSpeedTime.count() > 0) {
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, options.lowSpeedBytesPerSecond);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.lowSpeedTime.count()));
    }
    if (configuration.caFile) curl_easy_setopt(e, CURLOPT_CAINFO, configuration.caFile->c_str());
    return easy;
}

HttpError transferError(CURLcode code, const char* detail, const std::string& address) {
    HttpError::Kind kind = HttpError::Kind::transferFailed;
    switch (code) {
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        kind = HttpError::Kind::invalidAddress;
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        kind = HttpError::Kind::connectionFailed;
        break;
    case CURLE_OPERATION_TIMEDOUT:
        kind = HttpError::Kind::timedOut;
        break;
    case CURLE_WRITE_ERROR:
        kind = HttpError::Kind::fileFailed;
        break;
    default:
        break;
    }
    std::string text = curl_easy_strerror(code);
    if (detail != nullptr && detail[0] != '\0') text += std::string(": ") + detail;
    return HttpError(kind, text, address);
}

void perform(CURL* easy, const std::string& address) {
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, detail);
    const CURLcode code = curl_easy_perform(easy);
    if (code != CURLE_OK) throw transferError(code, detail, address);
}

long statusOf(CURL* easy) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

size_t appendToString(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

struct FileSink {
    int fd = -1;
    bool failed = false;
};

size_t appendToFile(char* data, size_t size, size_t count, void* target) {
    auto* sink = static_cast<FileSink*>(target);
    size_t left = size * count;
    while (left > 0) {
        const ssize_t n = ::write(sink->fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            sink->failed = true;
            return 0; // curl ends the transfer with a write error
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return size * count;
}

} // namespace

const HttpClient& HttpClient::shared() {
    static const HttpClient client;
    return client;
}

HttpResponse HttpClient::get(const std::string& address, const HttpRequestOptions& options) const {
    Easy easy = prepare(address, options, configuration_);
    HttpResponse response;
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, appendToString);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &response.body);
    perform(easy.get(), address);
    response.status = statusOf(easy.get());
    return response;
}

long HttpClient::download(const std::string& address, const std::filesystem::path& target,
                          const HttpRequestOptions& options) const {
    Easy easy = prepare(address, options, configuration_);
    FileSink sink;
    sink.fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (sink.fd < 0)
        throw HttpError(HttpError::Kind::fileFailed,
                        "cannot write " + target.string() + ": " + std::strerror(errno), address);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{sink.fd};
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, appendToFile);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &sink);
    try {
        perform(easy.get(), address);
    } catch (const HttpError& error) {
        if (sink.failed)
            throw HttpError(HttpError::Kind::fileFailed, "cannot write " + target.string(), address);
        throw;
    }
    if (::fsync(sink.fd) != 0 && errno != EINVAL)
        throw HttpError(HttpError::Kind::fileFailed, "cannot write " + target.string(), address);
    return statusOf(easy.get());
}

std::string percentEncoded(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

} // namespace kelvo::platform
