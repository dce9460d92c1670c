// Linked into every GUI test program: leaks that the sanitizer should not
// lay at our door.

extern "C" const char* __lsan_default_suppressions();

/// Fontconfig keeps the font patterns it has matched until the process ends,
/// by design; GTK finds its fonts through it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
