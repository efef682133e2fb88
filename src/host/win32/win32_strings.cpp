/*
 * Both conversions call the Windows API twice, first for the length and then to fill a string of
 * that size. Invalid input fails the first call and gives no value, whereas empty input gives an
 * empty string.
 */
#include "win32/win32_strings.h"

#include <windows.h>

namespace host::win32 {

std::optional<std::string> toUtf8(const wchar_t *text)
{
    if (!text || !*text)
        return std::string();
    // The -1 makes the count include the terminator: "ab" gives 3, and the resize below trims it
    // to 2.
    const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return std::nullopt;
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, utf8.data(), length, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(length) - 1);
    return utf8;
}

std::optional<std::wstring> toUtf16(const std::string &text)
{
    // The API reports a zero length as an error, so without this an empty text would look invalid.
    if (text.empty())
        return std::wstring();
    // The size is passed explicitly, so no terminator is counted and nothing is trimmed
    // afterwards.
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::wstring utf16(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), utf16.data(), length);
    return utf16;
}

} // namespace host::win32
