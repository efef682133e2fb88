/*
 * Reads the language choice from the preferences once, at construction, then writes each choice
 * back and signals only real changes.
 */
#include "core/l10n/app_language_notifier.h"

#include "core/storage/preferences_store.h"

AppLanguageNotifier::AppLanguageNotifier(PreferencesStore &preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_language(parseAppLanguage(preferences.getString(QString::fromLatin1(kLanguagePreferenceKey))))
{
}

void AppLanguageNotifier::setLanguage(AppLanguage language)
{
    // Written even when the choice is unchanged, so choosing "system" on an empty store still
    // records it.
    m_preferences.setString(QString::fromLatin1(kLanguagePreferenceKey), appLanguageName(language));
    if (language == m_language)
        return;
    m_language = language;
    emit languageChanged();
}
