#pragma once
// Whether the processor has SSE2: every 64-bit x86 one; the 32-bit program
// asks Windows, and takes the code it carries for SSE2 only where it is there.
bool ProcessorHasSse2();
