// The drawing libraries keep their caches until the process ends, which is no leak of ours.

// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer looks for this name.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:librsvg\nleak:libfontconfig\nleak:libglib\nleak:libpango\n";
}
