/*
 * Converts between a language choice and its stored name; the two directions mirror each other, so
 * a written choice reads back as the same value.
 */
#include "core/l10n/app_language.h"

QString appLanguageName(AppLanguage language)
{
    switch (language) {
    case AppLanguage::fr:
        return QStringLiteral("fr");
    case AppLanguage::en:
        return QStringLiteral("en");
    case AppLanguage::system:
        break;
    }
    return QStringLiteral("system");
}

AppLanguage parseAppLanguage(const std::optional<QString> &stored)
{
    if (stored == QLatin1String("fr"))
        return AppLanguage::fr;
    if (stored == QLatin1String("en"))
        return AppLanguage::en;
    return AppLanguage::system;
}
