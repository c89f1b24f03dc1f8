// A library the harness test program needs and never finds: it is built into a
// folder of its own, not beside the program.
#ifdef _WIN32
__declspec(dllexport)
#endif
    int QvMissingLibraryAnswer() {
  return 42;
}
