// Command line, own location and installer start of the Windows host.
#include "host_platform.h"
#include "win32/win32_strings.h"

#include <windows.h>
#include <shellapi.h>

namespace host {
namespace {
// Long paths can reach this many UTF-16 units.
constexpr DWORD kLongPathUnits = 32768;
} // namespace

std::vector<std::string> commandLineArguments(int, char **)
{
    // The parameters are ignored in favour of the process's UTF-16 command line, which can hold
    // characters that the narrow argv cannot.
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t **list = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!list)
        return arguments;
    // Starts after the program name. An argument that is not valid UTF-16 becomes an empty string,
    // so those behind it keep their positions.
    for (int i = 1; i < count; ++i)
        arguments.push_back(win32::toUtf8(list[i]).value_or(std::string()));
    // The list and its strings are one block, so a single call frees them all.
    LocalFree(list);
    return arguments;
}

std::optional<std::string> executablePath()
{
    std::wstring buffer(kLongPathUnits, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), kLongPathUnits);
    // A path that does not fit is cut and reported with the full buffer size, so that length
    // counts as a failure too.
    if (length == 0 || length >= kLongPathUnits)
        return std::nullopt;
    buffer.resize(length);
    return win32::toUtf8(buffer.c_str());
}

bool isRegularFile(const std::string &utf8Path)
{
    const std::optional<std::wstring> path = win32::toUtf16(utf8Path);
    if (!path)
        return false;
    // The path need only exist and not be a directory. The invalid value has all bits set, so it
    // is tested by name.
    const DWORD attributes = GetFileAttributesW(path->c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

unsigned long processId()
{
    return GetCurrentProcessId();
}

LaunchOutcome startInstaller(const std::string &installerUtf8, const std::string &parametersUtf8, void *ownerWindow)
{
    // These strings must live until ShellExecuteExW returns, since `info` only points into them.
    const std::optional<std::wstring> installer = win32::toUtf16(installerUtf8);
    const std::optional<std::wstring> parameters = win32::toUtf16(parametersUtf8);
    if (!installer || !parameters)
        return LaunchOutcome::Failed;

    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // NOASYNC makes the call finish the launch before it returns, which matters when the caller
    // shuts down right after; NO_UI leaves error reporting to the caller.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.hwnd = static_cast<HWND>(ownerWindow);
    info.lpVerb = L"open";
    info.lpFile = installer->c_str();
    info.lpParameters = parameters->c_str();
    info.nShow = SW_SHOWNORMAL;
    // ERROR_CANCELLED is what a declined elevation prompt gives, and it is kept apart from real
    // failures.
    if (!ShellExecuteExW(&info))
        return GetLastError() == ERROR_CANCELLED ? LaunchOutcome::Cancelled : LaunchOutcome::Failed;
    // A successful start may come without a process handle. Closing the handle does not end the
    // installer.
    if (info.hProcess)
        CloseHandle(info.hProcess);
    return LaunchOutcome::Started;
}

char pathSeparator()
{
    return '\\';
}

} // namespace host
