#pragma once

// Finding the text table: for a view's locale, or for code outside a view from the stored language.
#include "l10n/app_localizations.h"

#include <QLocale>

#include <optional>

class PreferencesStore;

// The table of a view's locale: "en" or "fr" as locale name. Throws AppException for any other
// language, which the views never ask for.
AppLocalizations lookupAppLocalizations(const QLocale &locale);

// The table of the stored "language" choice, with "fr_FR" or "en_US" as locale name. `preferences` is
// the store of the running application, none before it exists (the device language applies then);
// `deviceLocale` stands for the device's locale, none reads the current one.
AppLocalizations resolveCurrentAppLocalizations(const PreferencesStore *preferences,
                                                const std::optional<QLocale> &deviceLocale = std::nullopt);

// The effective locale of the stored choice as a language tag: "fr-FR" or "en-US".
QString resolveCurrentLanguageTag(const PreferencesStore *preferences,
                                  const std::optional<QLocale> &deviceLocale = std::nullopt);
