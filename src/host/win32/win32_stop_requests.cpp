// Stop requests of the console the host may be attached to. Closing the window itself reaches the host
// as a close of its window, not here.
#include "host_platform.h"

#include <windows.h>

#include <atomic>

namespace host {
namespace {

std::atomic<std::function<void()> *> g_onStop{nullptr};

BOOL WINAPI onConsoleEvent(DWORD event)
{
    std::function<void()> *onStop = g_onStop.load();
    if (!onStop)
        return FALSE;
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        (*onStop)();
        return TRUE;
    case CTRL_CLOSE_EVENT:
        (*onStop)();
        // Returning ends the process at once; waiting here gives the stop the system's grace period,
        // and the process ends as soon as the host returns from main.
        Sleep(INFINITE);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

struct StopRequestWatch::State {
    std::function<void()> onStop;
};

StopRequestWatch::StopRequestWatch(std::function<void()> onStop) : m_state(std::make_unique<State>())
{
    m_state->onStop = std::move(onStop);
    g_onStop.store(&m_state->onStop);
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

StopRequestWatch::~StopRequestWatch()
{
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    g_onStop.store(nullptr);
}

} // namespace host
