// A shared library that is no plug-in: it has no entry points.
extern "C" __attribute__((visibility("default"))) int notAPlugin() { return 1; }
