#pragma once

// The settings categories in their order, with their texts in the active language and their icons;
// "advanced", "about" and "tmdb" name parts of "system".
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

struct SettingsCategoryDefinition {
    QString id;
    QString title;
    QString subtitle;
    int icon = 0;
};

class SettingsCategories final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static SettingsCategories *create(class QQmlEngine *, class QJSEngine *);

    // Six categories, seven with the account one (sixth) when `includeAccount`.
    static QList<SettingsCategoryDefinition> settingsCategories(bool includeAccount);
    // The category of the id after the aliases; the first one for an unknown id.
    static SettingsCategoryDefinition settingsCategoryFor(const QString &id);
    Q_INVOKABLE static QString resolveId(const QString &id);

    // Each as {id, title, subtitle, icon}.
    Q_INVOKABLE static QVariantList categories(bool includeAccount);
    Q_INVOKABLE static QVariantMap categoryFor(const QString &id);

private:
    SettingsCategories() = default;
};
