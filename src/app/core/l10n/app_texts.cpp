/*
 * Holds the one text table that the views read and replaces it when the language changes. It
 * starts with the device's language; followLanguage then takes the notifier's current choice and
 * each later one through apply.
 */
#include "core/l10n/app_texts.h"

#include "core/l10n/app_language_notifier.h"
#include "core/l10n/app_locale_resolver.h"
#include "core/l10n/app_localizations_lookup.h"

#include <QJSEngine>

namespace {
AppLocalizations tableFor(AppLanguage language)
{
    return lookupAppLocalizations(AppLocaleResolver::resolveEffective(language));
}
} // namespace

AppTexts::AppTexts()
    : m_table(new AppTextTable(tableFor(AppLanguage::system), this))
{
}

AppTexts &AppTexts::instance()
{
    // Never deleted: views of every engine may still read it while the process ends.
    static AppTexts *texts = new AppTexts;
    return *texts;
}

AppTexts *AppTexts::create(QQmlEngine *, QJSEngine *)
{
    AppTexts &texts = instance();
    QJSEngine::setObjectOwnership(&texts, QJSEngine::CppOwnership);
    return &texts;
}

void AppTexts::followLanguage(AppLanguageNotifier &notifier)
{
    // Dropping the earlier connection keeps a second call from leaving two notifiers in charge.
    disconnect(m_languageConnection);
    m_languageConnection = connect(&notifier, &AppLanguageNotifier::languageChanged, this,
                                   [this, &notifier] { apply(notifier.language()); });
    apply(notifier.language());
}

void AppTexts::apply(AppLanguage language)
{
    AppLocalizations table = tableFor(language);
    // Going from "system" to "fr" on a French device gives the same table name, so views are not
    // made to reload.
    if (table.localeName() == m_table->localeName())
        return;
    AppTextTable *previous = m_table;
    m_table = new AppTextTable(std::move(table), this);
    emit l10nChanged();
    // Deleted later from the event loop, so code still using the old table during the signal keeps
    // a valid object.
    previous->deleteLater();
}
