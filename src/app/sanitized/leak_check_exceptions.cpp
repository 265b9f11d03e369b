// Fontconfig, which pango starts for the documents, keeps its configuration and font cache to
// the end of the process; the leak checker of the sanitized build skips them, quietly, so that
// standard error holds only what the program says.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
