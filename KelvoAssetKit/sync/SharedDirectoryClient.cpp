/*
 * Turns each shared-directory operation into one HTTP exchange for a fixed workspace and decodes
 * the JSON answer. The path helpers encode the identifier, transport_ builds the request, send
 * executes and checks it, and exchange adds JSON parsing for the calls that read an answer.
 * Uploads and downloads carry raw bytes, so they go through send alone. The helpers at the top
 * hold answers to their expected types, and the hash functions let a download be compared with the
 * name it was asked for under. No state changes between calls except the session token kept in
 * transport_.
 */
#include "KelvoAssetKit/sync/SharedDirectoryClient.hpp"

#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/sync/SharedDirectoryError.hpp"
#include "KelvoAssetKit/sync/WholeNumber.hpp"

#include <openssl/evp.h>

namespace kelvo::assets {

namespace shared_directory_client {

// A member that is present but is not a whole number within int64_t range ends as wrongType, with
// the key as its text, so a bad answer names the member at fault.
int64_t answerInteger(const json::JSONObject& o, std::string_view key) {
    const auto whole = wholeInt64(coding::requiredMember(o, key));
    if (!whole) throw AssetDecodingError(AssetDecodingError::Kind::wrongType, std::string(key));
    return *whole;
}

// The list is a reference into the parsed answer, not a copy. Callers therefore keep the answer in
// a named local for as long as they walk the list.
const json::JSONArray& answerList(const json::JSONObject& o, std::string_view key) {
    const auto* list = coding::requiredMember(o, key).asArray();
    if (!list) throw AssetDecodingError(AssetDecodingError::Kind::wrongType, std::string(key));
    return *list;
}

} // namespace shared_directory_client

// Upper-case digits are refused because sha256Hex writes lower case and downloadBinary compares
// the two texts exactly.
bool isContentHash(std::string_view text) {
    if (text.size() != 64) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    // Two digits per byte: the 32 bytes of a SHA-256 give 64 characters, the length isContentHash
    // asks for.
    out.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0xAF becomes "af".
        out += digits[digest[i] >> 4];
        out += digits[digest[i] & 0x0F];
    }
    return out;
}

// The sharedDirectory flavour makes the transport throw SharedDirectoryError and refuse a base
// address with a query or fragment.
SharedDirectoryClient::SharedDirectoryClient(SyncTransport::Settings settings,
                                             std::string workspaceIdentifier)
    : transport_(std::move(settings), SyncTransport::Flavour::sharedDirectory)
    , workspace_(std::move(workspaceIdentifier)) {}

// segment throws invalidURL for an empty identifier, "." or "..", so such a call fails before
// anything is sent.
std::string SharedDirectoryClient::directoryPath(const std::string& identifier) const {
    return transport_.workspacePath(workspace_, "/directories/" + transport_.segment(identifier));
}

std::string SharedDirectoryClient::binaryPath(const std::string& contentHash) const {
    return transport_.workspacePath(workspace_, "/assets/" + transport_.segment(contentHash) + "/data");
}

// The false turns off session renewal, so a 401 goes straight to check, which throws for it.
// Whatever is returned from here has passed that check.
platform::HttpResponse SharedDirectoryClient::send(const platform::HttpRequest& request) {
    auto response = transport_.execute(request, workspace_, false);
    transport_.check(response);
    return response;
}

// Only for calls whose answer is JSON. Deleting and uploading use send directly, so the body of
// their answer is never parsed and may be empty.
json::JSONValue SharedDirectoryClient::exchange(const platform::HttpRequest& request) {
    return json::JSONValue::parse(send(request).body);
}

SharedDirectory SharedDirectoryClient::createDirectory(const std::string& name,
                                                       const std::optional<std::string>& projectIdentifier) {
    using namespace shared_directory_client;
    json::JSONObject body{{"name", json::JSONValue(name)}};
    // Without a project the member is left out altogether, not sent as null.
    if (projectIdentifier) body.set("project_identifier", json::JSONValue(*projectIdentifier));
    const auto answer = exchange(transport_.makeRequest(transport_.workspacePath(workspace_, "/directories"),
                                                        "POST", json::JSONValue(std::move(body))));
    const auto& o = coding::object(answer);
    const auto identifier =
        coding::text(coding::requiredMember(o, "directory_identifier"), "directory_identifier");
    // The name is taken from the answer, so the caller sees what the service stored, should it
    // differ from the name sent.
    auto answeredName = coding::text(coding::requiredMember(o, "name"), "name");
    const int64_t modifiedAt = answerInteger(o, "modified_at");
    const auto id = UUID::parse(identifier);
    // The members are all read before this test, so a missing or mistyped one is reported as a
    // decoding error even when the identifier is bad too.
    if (!id) throw SharedDirectoryError(SharedDirectoryError::Kind::unexpectedResponse, 0, {});
    // The project comes from the argument, since the answer is not asked for it.
    return SharedDirectory(*id, std::move(answeredName),
                           projectIdentifier ? UUID::parse(*projectIdentifier) : std::nullopt, modifiedAt);
}

std::vector<SharedDirectory> SharedDirectoryClient::listDirectories() {
    using namespace shared_directory_client;
    const auto answer = exchange(
        transport_.makeGetRequest(transport_.workspacePath(workspace_, "/directories"), std::nullopt));
    std::vector<SharedDirectory> out;
    for (const auto& d : answerList(coding::object(answer), "directories"))
        out.push_back(SharedDirectory::decode(d));
    return out;
}

void SharedDirectoryClient::deleteDirectory(const std::string& identifier) {
    send(transport_.makeRequest(directoryPath(identifier), "DELETE", std::nullopt));
}

SharedDirectoryPushResult
SharedDirectoryClient::pushEntries(const std::string& directoryIdentifier,
                                   const std::vector<SharedDirectoryEntry>& entries) {
    using namespace shared_directory_client;
    json::JSONArray list;
    // An empty vector is still sent, as an empty "entries" list.
    list.reserve(entries.size());
    for (const auto& e : entries)
        list.push_back(e.encoded());
    const auto answer = exchange(transport_.makeRequest(
        directoryPath(directoryIdentifier) + "/entries", "POST",
        json::JSONValue(json::JSONObject{{"entries", json::JSONValue(std::move(list))}})));
    const auto& o = coding::object(answer);
    // Entries the service passes over do not throw. The call succeeds with them listed by path and
    // reason, so a caller must look at skipped to know whether everything arrived.
    SharedDirectoryPushResult result(answerInteger(o, "accepted"), {});
    for (const auto& s : answerList(o, "skipped")) {
        const auto& skipped = coding::object(s);
        result.skipped.push_back({coding::text(coding::requiredMember(skipped, "path"), "path"),
                                  coding::text(coding::requiredMember(skipped, "reason"), "reason")});
    }
    return result;
}

std::vector<SharedDirectoryEntry> SharedDirectoryClient::pullEntries(const std::string& directoryIdentifier,
                                                                     int64_t since) {
    using namespace shared_directory_client;
    // The time travels as the "since" query parameter and is sent even when it is 0.
    const auto answer =
        exchange(transport_.makeGetRequest(directoryPath(directoryIdentifier) + "/entries", since));
    const auto& o = coding::object(answer);
    answerInteger(o, "since"); // required, though not handed on
    std::vector<SharedDirectoryEntry> out;
    for (const auto& e : answerList(o, "entries"))
        out.push_back(SharedDirectoryEntry::decode(e));
    return out;
}

void SharedDirectoryClient::uploadBinary(const std::string& contentHash, const std::string& data) {
    // baseRequest rather than makeRequest, which would serialise the body as JSON and label it so.
    auto request = transport_.baseRequest(binaryPath(contentHash), "POST");
    request.headers.insert(request.headers.begin(), {"Content-Type", "application/octet-stream"});
    request.body = data;
    send(request);
}

std::string SharedDirectoryClient::downloadBinary(const std::string& contentHash) {
    // The status is checked inside send, so an error answer throws serverError there and its body
    // is never hashed as if it were the binary.
    auto bytes = send(transport_.baseRequest(binaryPath(contentHash), "GET")).body;
    // A peer or a proxy could hand over other bytes under a hash; what arrives must be what was asked for.
    if (isContentHash(contentHash) && sha256Hex(bytes) != contentHash)
        throw SharedDirectoryError::invalidContentHash(contentHash);
    return bytes;
}

} // namespace kelvo::assets
