#pragma once

// The bell's state for the active profile: the number of unseen new-episode notifications (the last
// known one through a reload or a failure, 0 before any) and its badge text. Without a profile the
// bell cannot open its panel.
#include "core/providers/async_value.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class NewSeasonsBellModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(double profileId READ profileId NOTIFY changed)
    Q_PROPERTY(bool canOpen READ canOpen NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QString badge READ badge NOTIFY changed)

public:
    explicit NewSeasonsBellModel(QObject *parent = nullptr);
    ~NewSeasonsBellModel() override;

    void setContainer(ProviderContainer *container) { m_container = container; }
    void attach();
    void classBegin() override {}
    void componentComplete() override { attach(); }

    double profileId() const { return double(m_profileId); }
    bool canOpen() const { return m_profileId > 0; }
    int count() const { return int(m_count); }
    QString badge() const;

signals:
    void changed();

private:
    void profileChanged();
    void countChanged();

    ProviderContainer *m_container = nullptr;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_profile;
    std::unique_ptr<ProviderWatch<AsyncValue<qint64>>> m_unseen;
    qint64 m_profileId = 0;
    qint64 m_count = 0;
};
