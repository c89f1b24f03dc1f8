// The row filter's loops built for SSE2 (with -msse2), for the 32-bit program
// on the processors that have it: the compiler then runs them on 16 bytes at
// once. Nothing else belongs in this file, which only those processors may run.
#define QV_ROW_LOOP(name) name##Sse2
#include "pictures/row_differences.cpp"
