/*
 * Picks the English or French text table, from a given locale or from the stored language. The
 * second way reads the preference, lets AppLocaleResolver settle the effective locale and names
 * the table after its tag. The table and the language tag share that one path and so follow the
 * same rule. Nothing is cached here, so each call reads the store again.
 */
#include "core/l10n/app_localizations_lookup.h"

#include "core/errors/app_exception.h"
#include "core/l10n/app_locale_resolver.h"
#include "core/storage/preferences_store.h"

namespace {
AppLocaleResolver storedChoice(const PreferencesStore *preferences, const std::optional<QLocale> &deviceLocale)
{
    // Without a store there is no value, which parses as the device choice.
    const std::optional<QString> stored =
        preferences ? preferences->getString(QString::fromLatin1(kLanguagePreferenceKey)) : std::nullopt;
    return AppLocaleResolver(parseAppLanguage(stored), deviceLocale);
}
} // namespace

AppLocalizations lookupAppLocalizations(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::English:
        return AppLocalizationsEn(QStringLiteral("en"));
    case QLocale::French:
        return AppLocalizationsFr(QStringLiteral("fr"));
    default:
        throw AppException(QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\". "
                                          "The application supports French and English only.")
                               .arg(locale.name()));
    }
}

AppLocalizations resolveCurrentAppLocalizations(const PreferencesStore *preferences,
                                                const std::optional<QLocale> &deviceLocale)
{
    const AppLocaleResolver resolver = storedChoice(preferences, deviceLocale);
    if (resolver.effectiveLocale().language() == QLocale::English)
        return AppLocalizationsEn(resolver.intlTag());
    // The effective locale is either English or French, so no third case is needed here.
    return AppLocalizationsFr(resolver.intlTag());
}

QString resolveCurrentLanguageTag(const PreferencesStore *preferences, const std::optional<QLocale> &deviceLocale)
{
    return storedChoice(preferences, deviceLocale).tmdbTag();
}
