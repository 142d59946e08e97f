/* C interface of the bounded Zstandard decoder: the first frame of a buffer, at most 256 MiB of
 * output, windows of at most 100 MiB, no dictionaries. A returned buffer belongs to the caller and is
 * released once with qvz_data_free and the length the call reported. */
#ifndef KELVO_ZSTD_QVZ_H
#define KELVO_ZSTD_QVZ_H

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define QVZ_EXPORT __attribute__((visibility("default")))
#else
#define QVZ_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when data holds at least four bytes and they are the frame magic 28 B5 2F FD; reads no more. */
QVZ_EXPORT uint8_t qvz_has_magic(const uint8_t* data, size_t len);
/* The decoded first frame with its length in *out_len (set to 0 first); NULL on every failure. An
 * empty frame gives a non-NULL placeholder with *out_len 0 that must not be read. */
QVZ_EXPORT uint8_t* qvz_decompress(const uint8_t* data, size_t len, size_t* out_len);
/* Nothing when p is NULL or len is 0. */
QVZ_EXPORT void qvz_data_free(uint8_t* p, size_t len);

#ifdef __cplusplus
}
#endif

#endif
