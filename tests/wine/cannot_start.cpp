// A program that cannot start: the library it needs is not where Windows looks,
// so the loader ends it before main with nothing on its output. The harness
// must still say why it failed.
#include <cstdio>

__declspec(dllimport) int QvMissingLibraryAnswer();

int main() {
  std::printf("%d\n", QvMissingLibraryAnswer());
  return 0;
}
