// Dark or light title bar after the user's application theme in the registry.
#include "host_platform.h"

#include <windows.h>
#include <dwmapi.h>

namespace host {
namespace {
// Missing from the mingw-w64 headers.
constexpr DWORD kUseImmersiveDarkMode = 20;
} // namespace

void applyTitleBarTheme(void *nativeWindow)
{
    DWORD lightTheme = 1;
    DWORD size = sizeof lightTheme;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &lightTheme, &size) != ERROR_SUCCESS)
        return;
    const BOOL dark = lightTheme == 0;
    DwmSetWindowAttribute(static_cast<HWND>(nativeWindow), kUseImmersiveDarkMode, &dark, sizeof dark);
}

} // namespace host
