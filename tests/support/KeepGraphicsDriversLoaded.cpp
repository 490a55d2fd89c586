/*
 * Opens the EGL vendor library with RTLD_NODELETE and asks dlinfo for the directory it came from.
 * It then opens the software driver found under that directory the same way. If the EGL library
 * does not load, the driver is not looked for.
 */
#include "KeepGraphicsDriversLoaded.h"

#include <dlfcn.h>

#include <string>

namespace {

constexpr const char *kEglVendorLibrary = "libEGL_mesa.so.0";
constexpr const char *kSoftwareDriver = "/dri/swrast_dri.so";

void *KeepLoaded(const char *library) {
  return dlopen(library, RTLD_LAZY | RTLD_NODELETE);
}

} // namespace

// Mesa's drivers live in dri/ beside its EGL library.
void KeepGraphicsDriversLoaded() {
  void *egl = KeepLoaded(kEglVendorLibrary);
  char directory[4096] = {};
  if (egl && dlinfo(egl, RTLD_DI_ORIGIN, directory) == 0)
    KeepLoaded((std::string(directory) + kSoftwareDriver).c_str());
}
