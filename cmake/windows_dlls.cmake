# The system libraries the program's Windows side links against. COM, the shell
# and the common controls are not among its imports: each of their calls is bound
# on first use beside the code that makes it (base/system_dlls_win32.h), so a
# silent run never loads them (tests may still import them).
add_library(qv_windows_dlls INTERFACE)
target_link_libraries(qv_windows_dlls INTERFACE ole32 shell32 comctl32 uuid user32 gdi32)
