#pragma once

// "Refresh EPG" of the guide settings: every enabled guide source of the active profile reloaded, once
// at a time, then every guide view told; says how it went, and that there is nothing to reload when the
// profile has no enabled guide source.
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

struct GuideRefreshOutcome;

class SettingsGuideRefresh : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

public:
    struct Services {
        // The active profile's local id; none when no profile is loaded.
        std::function<std::optional<qint64>()> profileId;
        std::function<QCoro::Task<bool>(qint64 profileId)> hasGuideSources;
        // Reloads the guides and tells the guide views; never throws.
        std::function<QCoro::Task<GuideRefreshOutcome>(qint64 profileId)> refresh;
    };

    explicit SettingsGuideRefresh(QObject *parent = nullptr);
    SettingsGuideRefresh(Services services, QObject *parent = nullptr);

    bool refreshing() const { return m_refreshing; }

    // Refused while a refresh runs.
    Q_INVOKABLE void refresh();

    // Ends when the running refresh has (tests).
    QCoro::Task<> settled();

signals:
    void refreshingChanged();
    // "success", "warning" or "error", with its text.
    void notice(const QString &kind, const QString &text);

private:
    QCoro::Task<> run(qint64 profileId);
    void setRefreshing(bool refreshing);

    Services m_services;
    bool m_refreshing = false;
    bool m_busy = false;
    std::optional<QCoro::Task<>> m_running;
};
