#pragma once

// UTF-8 and UTF-16 conversions of the Windows host.
#include <optional>
#include <string>

namespace host::win32 {

// None when the text is not valid UTF-16.
std::optional<std::string> toUtf8(const wchar_t *text);
// None when the text is not valid UTF-8.
std::optional<std::wstring> toUtf16(const std::string &text);

} // namespace host::win32
