#pragma once

// Who made or carries a title, as the detail pages show it: the first name of a stored JSON array of
// production companies or networks, with the logo of the streaming service it belongs to when the
// name is one of theirs.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ProviderBadgeRules final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ProviderBadgeRules *create(class QQmlEngine *, class QJSEngine *);

    // The first element of a JSON array when it is a text; none for anything else (never throws).
    static std::optional<QString> firstName(const QString &namesJson);
    // The logo address of the service whose key stands in the name as a whole word; none otherwise.
    static std::optional<QString> providerLogo(const QString &name, const QString &logoHost);

    Q_INVOKABLE static QString firstNameOf(const QString &namesJson) { return firstName(namesJson).value_or(QString()); }
    Q_INVOKABLE static QString logoOf(const QString &name);

private:
    ProviderBadgeRules() = default;
};
