#pragma once
// Every wait of the program. A thread with windows that sleeps stalls every
// program that sends to them, as a broadcast with SendMessage does (a setting
// changed, a display added), for as long as the sleep lasts. So a wait hands
// the thread's sent messages to their windows as they come, and only those:
// posted messages, input, timers and painting stay queued until the wait is
// over, so nothing the wait runs can show a window.
#include <windows.h>

#include <cstdint>

void WaitAnsweringSentMessages(uint32_t milliseconds);
// Until the object is signalled (or cannot be waited for).
void WaitAnsweringSentMessages(HANDLE object);
