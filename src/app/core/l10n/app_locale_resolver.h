#pragma once

// Turns a language choice into the effective locale and the tags that TMDB and number formatting use.
#include "core/l10n/app_language.h"

#include <QLocale>

#include <optional>

class AppLocaleResolver {
public:
    // `systemLocale` stands for the device's locale; none reads the device's current one.
    explicit AppLocaleResolver(AppLanguage language, std::optional<QLocale> systemLocale = std::nullopt);

    // English (United States) or French (France); the device choice gives French for any French locale.
    static QLocale resolveEffective(AppLanguage language, const std::optional<QLocale> &systemLocale = std::nullopt);

    AppLanguage language() const { return m_language; }
    QLocale effectiveLocale() const;
    // "fr-FR" or "en-US".
    QString tmdbTag() const;
    // "fr_FR" or "en_US".
    QString intlTag() const;

private:
    AppLanguage m_language;
    std::optional<QLocale> m_systemLocale;
};
