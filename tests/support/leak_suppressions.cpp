// The sanitizers' leak check reads these at exit. They name only system libraries that keep caches they never free;
// a leak in our own code is still reported.

extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    // The font library keeps the patterns of fonts it has matched until the process ends.
    return "leak:libfontconfig.so\n";
}
