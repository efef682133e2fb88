#pragma once

// The user's language choice: follow the device, French or English. Stored under "language" by name.
#include <QString>

#include <optional>

enum class AppLanguage { system, fr, en };

inline constexpr const char *kLanguagePreferenceKey = "language";

// "system", "fr" or "en": the stored value.
QString appLanguageName(AppLanguage language);
// "fr" and "en" choose their language; anything else, or nothing, follows the device.
AppLanguage parseAppLanguage(const std::optional<QString> &stored);
