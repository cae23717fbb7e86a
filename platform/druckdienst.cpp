// The print system's library (libcups) is opened on its first use, not at
// the program's start. Linked at the start, it brought some twenty further
// libraries (TLS, Kerberos, PKCS #11, DNS-SD) that the loader had to map and
// relocate, and whose initialisers ran, before the first window: about 3 MB
// of resident memory and a noticeable share of the start, for a library that
// only a finished print job needs.
//
// The few entries of libcups the platform calls are defined here with the
// library's own declarations; each opens the library once (by its soname, as
// the loader would have found it) and forwards to the library's entry of the
// same name. Without the library a print job fails with the loader's reason.
#include <cups/cups.h>

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace
{

/// The opened library, or null with the loader's reason.
struct Druckbibliothek {
    void* handle = nullptr;
    std::string grund; // kept: the loader's own text is overwritten by its next error
};

const Druckbibliothek& druckbibliothek()
{
    static Druckbibliothek b;
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        b.handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!b.handle)
            if (const char* grund = dlerror())
                b.grund = grund;
    });
    return b;
}

/// The library's entry `name` as a pointer of the type of `eigene` (the
/// definition below of the same name), or null.
template <typename F> F* eintrag(F* /*eigene*/, const char* name)
{
    const Druckbibliothek& b = druckbibliothek();
    return b.handle ? reinterpret_cast<F*>(dlsym(b.handle, name)) : nullptr;
}

} // namespace

extern "C" {

int cupsAddOption(const char* name, const char* value, int num_options, cups_option_t** options)
{
    auto* f = eintrag(&cupsAddOption, "cupsAddOption");
    return f ? f(name, value, num_options, options) : num_options;
}

void cupsFreeOptions(int num_options, cups_option_t* options)
{
    if (auto* f = eintrag(&cupsFreeOptions, "cupsFreeOptions"))
        f(num_options, options);
}

int cupsPrintFile(const char* name, const char* filename, const char* title, int num_options,
                  cups_option_t* options)
{
    auto* f = eintrag(&cupsPrintFile, "cupsPrintFile");
    return f ? f(name, filename, title, num_options, options) : 0;
}

const char* cupsLastErrorString(void)
{
    if (auto* f = eintrag(&cupsLastErrorString, "cupsLastErrorString"))
        return f();
    return druckbibliothek().grund.c_str();
}

int cupsGetJobs2(http_t* http, cups_job_t** jobs, const char* name, int myjobs, int whichjobs)
{
    auto* f = eintrag(&cupsGetJobs2, "cupsGetJobs2");
    if (f)
        return f(http, jobs, name, myjobs, whichjobs);
    if (jobs)
        *jobs = nullptr;
    return -1;
}

void cupsFreeJobs(int num_jobs, cups_job_t* jobs)
{
    if (auto* f = eintrag(&cupsFreeJobs, "cupsFreeJobs"))
        f(num_jobs, jobs);
}

} // extern "C"
