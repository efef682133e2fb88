#pragma once

// The "Current profile" tile of the account settings: the active profile's name, "Loading..." while
// it loads, "Error" when its load failed.
#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

class ActiveProfileNotifier;
class ProviderContainer;
template <typename Holder> class ProviderWatch;

class SettingsCurrentProfile : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)

public:
    explicit SettingsCurrentProfile(QObject *parent = nullptr);
    ~SettingsCurrentProfile() override;

    // Tests give their own container; by default the process one.
    void setContainer(ProviderContainer *container) { m_container = container; }
    void attach();
    void classBegin() override {}
    void componentComplete() override { attach(); }

    QString label() const;

signals:
    void labelChanged();

private:
    ProviderContainer *m_container = nullptr;
    std::unique_ptr<ProviderWatch<ActiveProfileNotifier>> m_profile;
};
