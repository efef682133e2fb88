#pragma once

// Holds the user's language choice for the whole run and keeps it in the preferences store.
#include "core/l10n/app_language.h"

#include <QObject>

class PreferencesStore;

class AppLanguageNotifier final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString language READ languageName NOTIFY languageChanged)

public:
    // Takes the stored choice at once, so the first reader already sees it.
    explicit AppLanguageNotifier(PreferencesStore &preferences, QObject *parent = nullptr);

    AppLanguage language() const { return m_language; }
    QString languageName() const { return appLanguageName(m_language); }

    // Stores the choice, then takes it. A store that refuses the write leaves the choice unchanged and
    // its exception reaches the caller.
    void setLanguage(AppLanguage language);

signals:
    void languageChanged();

private:
    PreferencesStore &m_preferences;
    AppLanguage m_language = AppLanguage::system;
};
