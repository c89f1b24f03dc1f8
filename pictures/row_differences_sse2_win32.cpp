// The row filter's loop built for SSE2 (with -msse2), for the 32-bit program on
// the processors that have it: the compiler then runs it on 16 bytes at once.
// Nothing else belongs in this file, which only those processors may run.
#define QV_ROW_DIFFERENCES_NAME RowDifferencesSse2
#include "pictures/row_differences.cpp"
