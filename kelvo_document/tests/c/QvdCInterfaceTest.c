/* A C caller of the shared library's layered document: every qvd_ export, its null answers and its
 * ownership rules. The argument is a scratch folder, made empty by the test. */
#include "kelvo_document/include/qvd.h"
#include "kelvo_zstd/include/qvz.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

/* Every failed check adds one here and the run goes on, so one run reports all failures; main
   turns the sum into the exit status. */
static int failures = 0;

/* The do-while wrapper makes the macro one statement, so it can be the unbraced body of the loop
   in main. The condition is evaluated once, which matters because many conditions free a text or
   change the document. */
#define CHECK(cond)                                                                                          \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #cond);                                       \
            ++failures;                                                                                      \
        }                                                                                                    \
    } while (0)

/* Compares a returned text with the expected one and frees it. */
static int text_is(char* text, const char* expected) {
    /* Null is tested first because strcmp must not see it. A null answer therefore never passes as
       an empty text, and checks against "" really demand a string. */
    int same = text != NULL && strcmp(text, expected) == 0;
    if (!same) fprintf(stderr, "got \"%s\", expected \"%s\"\n", text ? text : "(null)", expected);
    /* The text is freed after the message that may print it, and on a mismatch too. A null text
       also ends up here, so the free function has to accept null. */
    qvd_string_free(text);
    return same;
}

/* Only the fetched text is freed; expected stays with the caller. That is why created and modified
   can be passed here and used again later. */
static int meta_is(const QvdDocument* doc, const char* key, const char* expected) {
    return text_is(qvd_document_meta_get(doc, key), expected);
}

static void write_file(const char* path, const char* text) {
    FILE* f = fopen(path, "wb");
    if (f == NULL) return;
    fputs(text, f);
    fclose(f);
}

/* The checks share one document and build on each other: the title "Neu", the keyword "x" and the
   two assets set on the way are what the reloaded file must show. Moving a step changes the
   expectations after it. */
int main(int argc, char** argv) {
    const char* folder = argc > 1 ? argv[1] : "qvd-c-test";
    char path[4096];
    /* The result is ignored, so a folder that already exists is no error. The parent must exist,
       since only one level is made. */
    mkdir(folder, 0777);

    QvdDocument* doc = qvd_document_new("App", "T");
    CHECK(doc != NULL);
    CHECK(text_is(qvd_document_title(doc), "T"));
    CHECK(meta_is(doc, "title", "T"));
    CHECK(meta_is(doc, "app", "App"));
    CHECK(meta_is(doc, "colorProfile", "sRGB"));
    CHECK(meta_is(doc, "appVersion", "0.1.0"));
    CHECK(meta_is(doc, "keywords", ""));
    CHECK(meta_is(doc, "thumbnail", ""));
    /* This spelling and "version" answer with an empty text instead of null; the application
       version is read as "appVersion". */
    CHECK(meta_is(doc, "app_version", ""));
    CHECK(meta_is(doc, "version", ""));
    CHECK(qvd_document_layer_count(doc) == 1);

    /* Keywords: split at line feeds, trimmed of white space (the carriage return too), empties dropped. */
    CHECK(qvd_document_meta_set(doc, "keywords", " a \n\nb\r\n c\n   ") == 0);
    /* The input splits into " a ", "", "b\r", " c" and "   "; trimming leaves a, b and c, and the
       two blank pieces vanish. */
    CHECK(meta_is(doc, "keywords", "a\nb\nc"));
    /* The new list replaces the old one. U+00A0 and U+3000 are trimmed from around x, and the
       second line, only U+2028, becomes empty and is dropped. */
    CHECK(qvd_document_meta_set(doc, "keywords", "\xC2\xA0x\xE3\x80\x80\n\xE2\x80\xA8") == 0);
    CHECK(meta_is(doc, "keywords", "x"));
    /* Invalid UTF-8 arguments arrive as U+FFFD. */
    CHECK(qvd_document_meta_set(doc, "author",
                                "a\xFF"
                                "b") == 0);
    /* The byte FF comes back as the three bytes EF BF BD. The literals are split before b because
       a hex escape would otherwise take b as a further digit. */
    CHECK(meta_is(doc, "author",
                  "a\xEF\xBF\xBD"
                  "b"));

    /* This copy belongs to the test and is kept until after the reload, as the reference for the
       refused writes below. */
    char* created = qvd_document_meta_get(doc, "createdAt");
    /* Refusal is 1, unlike the -1 for null arguments. "Title" is in the list because keys are
       case-sensitive, and "thumbnail" because the image has its own setter. */
    const char* read_only[] = {"createdAt", "documentId", "modifiedAt", "thumbnail", "Title", "version"};
    for (size_t i = 0; i < sizeof read_only / sizeof read_only[0]; ++i)
        CHECK(qvd_document_meta_set(doc, read_only[i], "2000-01-01T00:00:00Z") == 1);
    /* A refusing return value alone would not show that the stored time stayed as it was. */
    CHECK(meta_is(doc, "createdAt", created));
    CHECK(qvd_document_meta_set(doc, "preview", "p.png") == 0);
    CHECK(meta_is(doc, "preview", "p.png"));
    CHECK(qvd_document_meta_set(doc, "preview", "") == 0);
    CHECK(meta_is(doc, "preview", ""));
    qvd_document_set_title(doc, "Neu");
    CHECK(meta_is(doc, "title", "Neu"));

    /* Thumbnail: a copy of at least one byte; length 0 removes it. */
    const uint8_t png[] = {0x89, 'P', 'N', 'G'};
    /* The length starts at 99, a value no answer here gives, so a 0 afterwards proves that the
       call wrote it. */
    size_t len = 99;
    /* The && matters: the call must finish before len is read. */
    CHECK(qvd_document_thumbnail(doc, &len) == NULL && len == 0);
    CHECK(qvd_document_set_thumbnail(doc, png, sizeof png) == 0);
    uint8_t* thumb = qvd_document_thumbnail(doc, &len);
    CHECK(thumb != NULL && len == 4 && memcmp(thumb, png, 4) == 0);
    qvd_data_free(thumb, len);
    CHECK(qvd_document_set_thumbnail(doc, png, 0) == 0);
    len = 99;
    CHECK(qvd_document_thumbnail(doc, &len) == NULL && len == 0);

    /* Assets: one per name, the second bytes kept under the first id; zero bytes are an asset too. */
    char* first = qvd_document_add_asset(doc, "a.bin", (const uint8_t*)"one", 3);
    char* second = qvd_document_add_asset(doc, "a.bin", (const uint8_t*)"two", 3);
    /* Equal ids in two separately owned strings: the second add reuses the asset's id but still
       returns a text of its own to free. */
    CHECK(first != NULL && second != NULL && strcmp(first, second) == 0 && strlen(first) == 36);
    qvd_string_free(first);
    qvd_string_free(second);
    CHECK(qvd_document_asset_count(doc) == 1);
    /* A null data pointer is refused even with length 0, so an empty asset needs a real address,
       which the variable below provides. */
    CHECK(qvd_document_add_asset(doc, "empty", NULL, 0) == NULL);
    const uint8_t nothing = 0;
    char* empty_id = qvd_document_add_asset(doc, "empty", &nothing, 0);
    CHECK(empty_id != NULL && strlen(empty_id) == 36);
    qvd_string_free(empty_id);
    CHECK(qvd_document_asset_count(doc) == 2);
    /* Indexes follow the order of first adding: "a.bin" stays at 0 although it was added twice,
       and "empty" is 1. */
    CHECK(text_is(qvd_document_asset_path(doc, 1), "assets/empty"));
    uint8_t* data = qvd_document_asset_data(doc, 1, &len);
    /* An empty asset gives a non-null pointer with length 0, which sets it apart from the null for
       an index out of range. */
    CHECK(data != NULL && len == 0);
    qvd_data_free(data, len);
    data = qvd_document_asset_data(doc, 0, &len);
    CHECK(data != NULL && len == 3 && memcmp(data, "two", 3) == 0);
    qvd_data_free(data, len);
    len = 99;
    /* Index 2 is one past the last of two assets. */
    CHECK(qvd_document_asset_data(doc, 2, &len) == NULL && len == 0);
    CHECK(qvd_document_asset_path(doc, 2) == NULL);

    /* Saving: a null path, a missing folder, then a real save that stamps modifiedAt. */
    CHECK(qvd_document_save(doc, NULL) == -1);
    /* Saving does not create the missing folder; it reports 1, while a null path gives -1. */
    snprintf(path, sizeof path, "%s/missing/doc.kvd", folder);
    CHECK(qvd_document_save(doc, path) == 1);
    snprintf(path, sizeof path, "%s/doc.kvd", folder);
    CHECK(qvd_document_save(doc, path) == 0);
    char* modified = qvd_document_meta_get(doc, "modifiedAt");
    /* The form is that of 2000-01-01T00:00:00Z, 20 characters with the Z at index 19. The length
       is tested before the index is used. */
    CHECK(modified != NULL && strlen(modified) == 20 && modified[19] == 'Z');

    QvdDocument* back = qvd_document_load(path);
    CHECK(back != NULL);
    CHECK(meta_is(back, "title", "Neu"));
    CHECK(meta_is(back, "keywords", "x"));
    /* Loading must keep the time stamped by the save and not set a new one. */
    CHECK(meta_is(back, "modifiedAt", modified));
    CHECK(qvd_document_asset_count(back) == 2);
    data = qvd_document_asset_data(back, 0, &len);
    CHECK(data != NULL && len == 3 && memcmp(data, "two", 3) == 0);
    qvd_data_free(data, len);
    qvd_string_free(modified);
    qvd_string_free(created);
    qvd_document_free(back);
    qvd_document_free(doc);

    /* Loading what is no container. */
    CHECK(qvd_document_load(NULL) == NULL);
    /* A file that is no archive and a file that does not exist give the same null. */
    snprintf(path, sizeof path, "%s/junk.kvd", folder);
    write_file(path, "not a zip archive");
    CHECK(qvd_document_load(path) == NULL);
    snprintf(path, sizeof path, "%s/absent.kvd", folder);
    CHECK(qvd_document_load(path) == NULL);

    /* Null handles and arguments. */
    CHECK(qvd_document_new(NULL, "T") == NULL && qvd_document_new("A", NULL) == NULL);
    CHECK(qvd_document_title(NULL) == NULL);
    CHECK(qvd_document_meta_get(NULL, "title") == NULL);
    /* The first document is already freed, so the argument checks need a fresh one. */
    doc = qvd_document_new("A", "T");
    CHECK(qvd_document_meta_get(doc, NULL) == NULL);
    CHECK(qvd_document_meta_set(doc, NULL, "x") == -1 && qvd_document_meta_set(doc, "title", NULL) == -1);
    CHECK(qvd_document_add_asset(doc, NULL, &nothing, 0) == NULL);
    /* This 99 has to last through the null-handle calls below: with a null handle the length is
       left untouched, whereas a missing thumbnail or asset sets it to 0. */
    len = 99;
    CHECK(qvd_document_thumbnail(doc, NULL) == NULL);
    CHECK(qvd_document_asset_data(doc, 0, NULL) == NULL);
    qvd_document_set_title(doc, NULL);
    /* A null title is ignored and does not clear the old one. */
    CHECK(meta_is(doc, "title", "T"));
    qvd_document_free(doc);
    CHECK(qvd_document_meta_set(NULL, "title", "x") == -1);
    CHECK(qvd_document_save(NULL, "x") == -1);
    CHECK(qvd_document_set_thumbnail(NULL, png, 4) == -1);
    CHECK(qvd_document_thumbnail(NULL, &len) == NULL && len == 99);
    CHECK(qvd_document_add_asset(NULL, "x", &nothing, 0) == NULL);
    CHECK(qvd_document_asset_count(NULL) == 0 && qvd_document_layer_count(NULL) == 0);
    CHECK(qvd_document_asset_path(NULL, 0) == NULL);
    CHECK(qvd_document_asset_data(NULL, 0, &len) == NULL && len == 99);
    qvd_document_set_title(NULL, "x");
    qvd_document_free(NULL);
    qvd_string_free(NULL);
    /* The length is of no account when the pointer is null. */
    qvd_data_free(NULL, 5);

    /* The Zstandard exports through the same library. */
    const uint8_t magic[] = {0x28, 0xB5, 0x2F, 0xFD, 0x00};
    /* Four bytes are needed for a match: three are too few, and a fifth does not matter. */
    CHECK(qvz_has_magic(magic, 3) == 0 && qvz_has_magic(magic, 4) == 1 && qvz_has_magic(magic, 5) == 1);
    CHECK(qvz_has_magic(NULL, 4) == 0);
    len = 99;
    /* The magic with one more byte is no complete frame, so decompression fails and sets the
       length to 0. */
    CHECK(qvz_decompress(magic, 5, &len) == NULL && len == 0);
    CHECK(qvz_decompress(magic, 5, NULL) == NULL);
    qvz_data_free(NULL, 0);

    if (failures == 0) printf("qvd C interface: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
