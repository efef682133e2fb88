#pragma once

// The text table of the views, as the QML singleton AppTexts. Views read `AppTexts.l10n.<key>`; the
// table is replaced when the language changes, so every binding to one of its texts is read again.
#include "core/l10n/app_language.h"
#include "l10n/app_text_table.h"

#include <QtQml/qqmlregistration.h>

class AppLanguageNotifier;
class QJSEngine;
class QQmlEngine;

class AppTexts final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(AppTextTable *l10n READ l10n NOTIFY l10nChanged)

public:
    // The one instance. Until it follows a notifier it shows the device language.
    static AppTexts &instance();
    static AppTexts *create(QQmlEngine *, QJSEngine *);

    void followLanguage(AppLanguageNotifier &notifier);

    AppTextTable *l10n() const { return m_table; }
    const AppLocalizations &table() const { return m_table->table(); }

signals:
    void l10nChanged();

private:
    AppTexts();
    void apply(AppLanguage language);

    AppTextTable *m_table;
    QMetaObject::Connection m_languageConnection;
};
