#pragma once

// The state behind the home's profile button and its My space sheet: the active profile's name and
// avatar ("Select a profile" without one), and the profile switch, which ends the profile session so
// that the profile gate shows the selector again.
#include "core/providers/provider_watch.h"
#include "features/profile/providers/active_profile_notifier.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class HomeMySpaceModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString displayName READ displayName NOTIFY profileChanged)
    Q_PROPERTY(QString avatarId READ avatarId NOTIFY profileChanged)
    // The button's accessible label: "My space, " and the display name.
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY profileChanged)

public:
    explicit HomeMySpaceModel(QObject *parent = nullptr);
    ~HomeMySpaceModel() override;

    void setContainer(ProviderContainer *container) { m_container = container; }
    void attach();
    void classBegin() override {}
    void componentComplete() override { attach(); }

    QString displayName() const;
    QString avatarId() const;
    QString buttonLabel() const;

    Q_INVOKABLE void switchProfile();

signals:
    void profileChanged();

private:
    const Profile *profile() const;

    ProviderContainer *m_container = nullptr;
    std::unique_ptr<ProviderWatch<ActiveProfileNotifier>> m_activeProfile;
};
