// Process set-up of the Windows host: the console (the parent's, or a new one under a debugger, so that
// the application's log lines are seen) and the COM apartment of the main thread.
#include "host_platform.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace host {
namespace {

void reopenOnConsole(FILE *stream, int descriptor)
{
    FILE *reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0)
        _dup2(_fileno(stdout), descriptor);
}

void createConsole()
{
    if (!AllocConsole())
        return;
    reopenOnConsole(stdout, 1);
    reopenOnConsole(stderr, 2);
    std::ios::sync_with_stdio();
}

} // namespace

void attachConsole()
{
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        createConsole();
}

void enterComApartment()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

void leaveComApartment()
{
    CoUninitialize();
}

} // namespace host
