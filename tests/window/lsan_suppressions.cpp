// D-Bus, which SDL starts, keeps an allocation to the end of the process; the leak checker of
// the sanitized tests skips it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
