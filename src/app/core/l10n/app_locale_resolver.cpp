/*
 * Maps a language choice to one of two fixed locales and builds the tags from the result. The
 * static resolveEffective holds the whole rule; the object's methods only feed it the choice and
 * device locale they were given. Without a device locale the system's is read on each call, so
 * results can follow a change of it.
 */
#include "core/l10n/app_locale_resolver.h"

namespace {
QString joinedTag(const QLocale &locale, QChar separator)
{
    return QLocale::languageToCode(locale.language()) + separator + QLocale::territoryToCode(locale.territory());
}
} // namespace

AppLocaleResolver::AppLocaleResolver(AppLanguage language, std::optional<QLocale> systemLocale)
    : m_language(language)
    , m_systemLocale(std::move(systemLocale))
{
}

QLocale AppLocaleResolver::resolveEffective(AppLanguage language, const std::optional<QLocale> &systemLocale)
{
    const QLocale french(QLocale::French, QLocale::France);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    switch (language) {
    case AppLanguage::fr:
        return french;
    case AppLanguage::en:
        return english;
    case AppLanguage::system:
        break;
    }
    // QLocale already maps deprecated language codes to their current ones.
    const QLocale device = systemLocale.value_or(QLocale::system());
    // Only the language counts: a fr-CA device gets fr-FR, while a German one gets en-US.
    return device.language() == QLocale::French ? french : english;
}

QLocale AppLocaleResolver::effectiveLocale() const
{
    return resolveEffective(m_language, m_systemLocale);
}

QString AppLocaleResolver::tmdbTag() const
{
    return joinedTag(effectiveLocale(), u'-');
}

QString AppLocaleResolver::intlTag() const
{
    return joinedTag(effectiveLocale(), u'_');
}
