/* C interface of the layered document: create, load, save and free documents, their metadata,
 * thumbnail and assets. Texts are NUL-terminated UTF-8 (invalid bytes read as U+FFFD); returned texts
 * are released with qvd_string_free, returned bytes with qvd_data_free and their length. Result codes:
 * 0 success, 1 refused or failed, -1 a required pointer was NULL. No failure crosses the interface
 * except running out of memory, which ends the process. */
#ifndef KELVO_DOCUMENT_QVD_H
#define KELVO_DOCUMENT_QVD_H

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define QVD_EXPORT __attribute__((visibility("default")))
#else
#define QVD_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QvdDocument QvdDocument;

/* NULL when either text is NULL. */
QVD_EXPORT QvdDocument* qvd_document_new(const char* app, const char* title);
/* NULL when path is NULL or the file is no readable container (the reason is not reported). */
QVD_EXPORT QvdDocument* qvd_document_load(const char* path);
/* Stamps modifiedAt and the thumbnail key first (also when the write then fails). A failed save
 * leaves an existing file unchanged. */
QVD_EXPORT int32_t qvd_document_save(QvdDocument* doc, const char* path);
QVD_EXPORT void qvd_document_free(QvdDocument* doc);

QVD_EXPORT char* qvd_document_title(const QvdDocument* doc);
QVD_EXPORT void qvd_document_set_title(QvdDocument* doc, const char* title);
/* Keys are camel case ("appVersion"); an unknown key answers "". "keywords" reads joined by "\n". */
QVD_EXPORT char* qvd_document_meta_get(const QvdDocument* doc, const char* key);
/* 1 for documentId, createdAt, modifiedAt, thumbnail and unknown keys. "keywords" is split at line
 * feeds, each piece trimmed of white space, empty pieces dropped; an empty "preview" removes it. */
QVD_EXPORT int32_t qvd_document_meta_set(QvdDocument* doc, const char* key, const char* value);

/* A copy of a thumbnail of at least one byte; otherwise NULL with *out_len 0. */
QVD_EXPORT uint8_t* qvd_document_thumbnail(const QvdDocument* doc, size_t* out_len);
/* NULL bytes or len 0 remove the thumbnail. */
QVD_EXPORT int32_t qvd_document_set_thumbnail(QvdDocument* doc, const uint8_t* bytes, size_t len);

/* Adds "assets/" + name or replaces that asset's bytes; returns the asset id. bytes must not be NULL,
 * also for len 0. */
QVD_EXPORT char* qvd_document_add_asset(QvdDocument* doc, const char* name, const uint8_t* bytes, size_t len);
QVD_EXPORT size_t qvd_document_asset_count(const QvdDocument* doc);
QVD_EXPORT char* qvd_document_asset_path(const QvdDocument* doc, size_t index);
/* An empty asset gives a non-NULL placeholder with *out_len 0 that must not be read. */
QVD_EXPORT uint8_t* qvd_document_asset_data(const QvdDocument* doc, size_t index, size_t* out_len);
/* Every layer of the tree, the root included. */
QVD_EXPORT size_t qvd_document_layer_count(const QvdDocument* doc);

QVD_EXPORT void qvd_string_free(char* s);
QVD_EXPORT void qvd_data_free(uint8_t* p, size_t len);

#ifdef __cplusplus
}
#endif

#endif
