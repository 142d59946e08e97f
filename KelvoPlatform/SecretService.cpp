#include "KelvoPlatform/SecretService.hpp"

#include <libsecret/secret.h>

#include <memory>

namespace kelvo::platform {

namespace secret_service {

struct HashTableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
struct SchemaUnref {
    void operator()(SecretSchema* schema) const { secret_schema_unref(schema); }
};
struct ValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using Table = std::unique_ptr<GHashTable, HashTableUnref>;

// The table borrows the texts of `attributes`, which outlive every call below.
Table attributeTable(const SecretService::Attributes& attributes) {
    Table table(g_hash_table_new(g_str_hash, g_str_equal));
    for (const auto& [name, value] : attributes)
        g_hash_table_insert(table.get(), const_cast<char*>(name.c_str()), const_cast<char*>(value.c_str()));
    return table;
}

std::unique_ptr<SecretSchema, SchemaUnref> schemaOf(const std::string& name,
                                                    const SecretService::Attributes& attributes) {
    Table types(g_hash_table_new(g_str_hash, g_str_equal));
    for (const auto& [attribute, value] : attributes)
        g_hash_table_insert(types.get(), const_cast<char*>(attribute.c_str()),
                            GINT_TO_POINTER(SECRET_SCHEMA_ATTRIBUTE_STRING));
    return std::unique_ptr<SecretSchema, SchemaUnref>(
        secret_schema_newv(name.c_str(), SECRET_SCHEMA_NONE, types.get()));
}

// Takes the error.
SecretService::Answer failure(GError* error) {
    using SecretService::Outcome;
    Outcome outcome = Outcome::failed;
    if (error->domain == secret_error_get_quark() && error->code == SECRET_ERROR_IS_LOCKED) {
        outcome = Outcome::locked;
    } else if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        outcome = Outcome::cancelled;
    } else if (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
               g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER) ||
               g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND) ||
               g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SPAWN_EXEC_FAILED) ||
               g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SPAWN_CHILD_EXITED)) {
        outcome = Outcome::notAvailable;
    }
    SecretService::Answer answer{outcome, {}, error->message ? error->message : ""};
    g_error_free(error);
    return answer;
}

// libsecret would otherwise try to start a bus of its own; without one there is no service.
bool sessionBusReachable(std::string& message) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        message = error && error->message ? error->message : "no session bus";
        if (error) g_error_free(error);
        return false;
    }
    g_object_unref(bus);
    return true;
}

} // namespace secret_service

namespace SecretService {

Answer lookup(const std::string& schema, const Attributes& attributes) {
    using namespace secret_service;
    Answer answer;
    if (!sessionBusReachable(answer.message)) return {Outcome::notAvailable, {}, answer.message};
    const auto s = schemaOf(schema, attributes);
    const auto table = attributeTable(attributes);
    GError* error = nullptr;
    std::unique_ptr<SecretValue, ValueUnref> value(
        secret_password_lookupv_binary_sync(s.get(), table.get(), nullptr, &error));
    if (error) return failure(error);
    if (!value) return {Outcome::notFound, {}, {}};
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    answer.bytes.assign(bytes ? bytes : "", bytes ? length : 0);
    return answer;
}

Answer store(const std::string& schema, const Attributes& attributes, const std::string& label,
             std::string_view bytes) {
    using namespace secret_service;
    Answer answer;
    if (!sessionBusReachable(answer.message)) return {Outcome::notAvailable, {}, answer.message};
    const auto s = schemaOf(schema, attributes);
    const auto table = attributeTable(attributes);
    std::unique_ptr<SecretValue, ValueUnref> value(secret_value_new(
        bytes.empty() ? "" : bytes.data(), static_cast<gssize>(bytes.size()), "application/octet-stream"));
    GError* error = nullptr;
    secret_password_storev_binary_sync(s.get(), table.get(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                       value.get(), nullptr, &error);
    if (error) return failure(error);
    return answer;
}

Answer clear(const std::string& schema, const Attributes& attributes) {
    using namespace secret_service;
    Answer answer;
    if (!sessionBusReachable(answer.message)) return {Outcome::notAvailable, {}, answer.message};
    const auto s = schemaOf(schema, attributes);
    const auto table = attributeTable(attributes);
    GError* error = nullptr;
    const gboolean removed = secret_password_clearv_sync(s.get(), table.get(), nullptr, &error);
    if (error) return failure(error);
    if (!removed) answer.outcome = Outcome::notFound;
    return answer;
}

} // namespace SecretService

} // namespace kelvo::platform
