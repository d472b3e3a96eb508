// The shared library's own translation unit. Everything it exports comes from the core archive,
// which is linked whole; this file gives the target a source to build and, on Windows, the DLL's
// entry point.

#ifdef _WIN32
#include <windows.h>

// Windows tells the DLL when a process or a thread attaches to it or leaves it. The library has
// nothing to set up or release then, so every notification succeeds.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#endif
