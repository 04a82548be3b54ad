// The functions of libzip that the program calls, each handing on to the
// library loaded the first time one is called. Linked at start, libzip and the
// cryptography library it needs are some milliseconds of the program's start,
// while only a refresh from a zip archive uses them.
// When the library cannot be loaded, opening an archive fails with libzip's
// internal error, whose text says so; nothing else is called without an
// archive.

#include <dlfcn.h>
#include <zip.h>

namespace {

void* library() {
    static void* const handle = dlopen(ZANFIREL_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
    return handle;
}

// The library's own function of the name, null when the library is not there.
template <typename Function> Function* real(const char* name) {
    void* handle = library();
    return handle ? reinterpret_cast<Function*>(dlsym(handle, name)) : nullptr;
}

#define ZANFIREL_REAL(name) static auto* const name##_real = real<decltype(::name)>(#name)

const char* const notLoaded = "libzip (" ZANFIREL_LIBZIP_SONAME ") cannot be loaded";

} // namespace

extern "C" {

zip_t* zip_open(const char* path, int flags, int* errorp) {
    ZANFIREL_REAL(zip_open);
    if (zip_open_real)
        return zip_open_real(path, flags, errorp);
    if (errorp)
        *errorp = ZIP_ER_INTERNAL;
    return nullptr;
}

void zip_error_init_with_code(zip_error_t* error, int code) {
    ZANFIREL_REAL(zip_error_init_with_code);
    if (zip_error_init_with_code_real) {
        zip_error_init_with_code_real(error, code);
        return;
    }
    error->zip_err = code;
    error->sys_err = 0;
    error->str = nullptr;
}

const char* zip_error_strerror(zip_error_t* error) {
    ZANFIREL_REAL(zip_error_strerror);
    return zip_error_strerror_real ? zip_error_strerror_real(error) : notLoaded;
}

void zip_error_fini(zip_error_t* error) {
    ZANFIREL_REAL(zip_error_fini);
    if (zip_error_fini_real)
        zip_error_fini_real(error);
}

// Called only with an archive, so the library is there.
void zip_discard(zip_t* archive) {
    ZANFIREL_REAL(zip_discard);
    zip_discard_real(archive);
}

int zip_fclose(zip_file_t* file) {
    ZANFIREL_REAL(zip_fclose);
    return zip_fclose_real(file);
}

const char* zip_file_strerror(zip_file_t* file) {
    ZANFIREL_REAL(zip_file_strerror);
    return zip_file_strerror_real(file);
}

zip_file_t* zip_fopen_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
    ZANFIREL_REAL(zip_fopen_index);
    return zip_fopen_index_real(archive, index, flags);
}

zip_int64_t zip_fread(zip_file_t* file, void* data, zip_uint64_t size) {
    ZANFIREL_REAL(zip_fread);
    return zip_fread_real(file, data, size);
}

const char* zip_get_name(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
    ZANFIREL_REAL(zip_get_name);
    return zip_get_name_real(archive, index, flags);
}

zip_int64_t zip_get_num_entries(zip_t* archive, zip_flags_t flags) {
    ZANFIREL_REAL(zip_get_num_entries);
    return zip_get_num_entries_real(archive, flags);
}

int zip_stat_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t* stat) {
    ZANFIREL_REAL(zip_stat_index);
    return zip_stat_index_real(archive, index, flags, stat);
}

void zip_stat_init(zip_stat_t* stat) {
    ZANFIREL_REAL(zip_stat_init);
    zip_stat_init_real(stat);
}

const char* zip_strerror(zip_t* archive) {
    ZANFIREL_REAL(zip_strerror);
    return zip_strerror_real(archive);
}

} // extern "C"
