// A shared object that opens but gives no module descriptor.
extern "C" __attribute__((visibility("default"))) int trafo_no_module() {
    return 0;
}
