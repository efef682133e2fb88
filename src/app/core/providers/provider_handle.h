#pragma once

// What a QML view holds to watch a state holder: while the handle lives the holder stays, and
// `holder` follows it through invalidations.
//
//     ProviderHandle { id: movies; provider: "movies"; key: categoryId }
//     Text { text: movies.holder ? movies.holder.title : "" }
#include "core/providers/provider_subscription.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class ProviderContainer;

class ProviderHandle : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(QVariant key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(QObject *holder READ holder NOTIFY holderChanged)

public:
    explicit ProviderHandle(QObject *parent = nullptr);
    ~ProviderHandle() override;

    const QString &provider() const { return m_provider; }
    void setProvider(const QString &provider);
    const QVariant &key() const { return m_key; }
    void setKey(const QVariant &key);
    QObject *holder() const { return m_subscription.object(); }

    // Views use the application's container; tests may give their own.
    void setContainer(ProviderContainer *container);

    void classBegin() override { m_complete = false; }
    void componentComplete() override;

signals:
    void providerChanged();
    void keyChanged();
    void holderChanged();

private:
    void resubscribe();

    QString m_provider;
    QVariant m_key;
    ProviderContainer *m_container;
    ProviderSubscriptionBase m_subscription;
    bool m_complete = true;
};
