#pragma once

// Plays a trailer inside another screen: resolves the target's key and stream, opens a media session,
// shows the still picture until the first frame, then fades the video in (in QML). It stops when its
// page is popped, when the application leaves the foreground, when it goes, or when its host stops
// it, and starts again from the beginning when it may play again. Each start has a generation, so a
// late answer of an old start never touches a newer one; a stop completes once its engine player is gone.
#include "core/concurrency/shared_task.h"
#include "core/navigation/app_route_observer.h"
#include "features/trailers/domain/trailer_media_session.h"
#include "features/trailers/domain/trailer_target.h"
#include "features/trailers/presentation/trailer_preview_controller.h"
#include "features/trailers/providers/trailer_services.h"
// After the task headers: on its own this header misses the standard utilities it uses.
#include "core/network/shared_outcome.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>

#include <memory>
#include <optional>

class EngineVideoOutput;

class TrailerPreviewPlayer : public QQuickItem, public RouteAware {
    Q_OBJECT
    QML_ELEMENT
    // {"kind": "movie"|"series", "id", "trailerKey"}
    Q_PROPERTY(QVariantMap target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(int startDelay READ startDelay WRITE setStartDelay NOTIFY startDelayChanged)
    Q_PROPERTY(bool allowVideoOnly READ allowVideoOnly WRITE setAllowVideoOnly NOTIFY streamChoiceChanged)
    Q_PROPERTY(bool preferLightStream READ preferLightStream WRITE setPreferLightStream NOTIFY streamChoiceChanged)
    Q_PROPERTY(TrailerPreviewController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(EngineVideoOutput *videoOutput READ videoOutput NOTIFY sessionChanged)
    Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY hasVideoChanged)

public:
    explicit TrailerPreviewPlayer(QQuickItem *parent = nullptr);
    ~TrailerPreviewPlayer() override;

    // Tests hand in their own services; otherwise the locator's are used.
    void setServices(TrailerServices services) { m_services = services; }

    QVariantMap target() const { return m_targetMap; }
    void setTarget(const QVariantMap &target);
    void setTrailerTarget(const TrailerTarget &target);
    double volume() const { return m_volume; }
    void setVolume(double volume);
    int startDelay() const { return m_startDelayMs; }
    void setStartDelay(int milliseconds);
    bool allowVideoOnly() const { return m_allowVideoOnly; }
    void setAllowVideoOnly(bool allow);
    bool preferLightStream() const { return m_preferLightStream; }
    void setPreferLightStream(bool prefer);
    TrailerPreviewController *controller() const { return m_controller; }
    void setController(TrailerPreviewController *controller);
    EngineVideoOutput *videoOutput() const;
    bool hasVideo() const { return m_hasVideo; }
    bool hasSession() const { return m_session != nullptr; }

    // Completes once this stop and every session opening in progress have ended.
    SharedTask<> stop(bool updateUi = true);

    void didPop() override;
    void didPopNext() override;

signals:
    void targetChanged();
    void volumeChanged();
    void startDelayChanged();
    void streamChoiceChanged();
    void controllerChanged();
    void sessionChanged();
    void hasVideoChanged();
    void trailerKeyResolved(const QString &key);
    // The key is empty when none was found.
    void unavailable(const QString &key);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    struct PendingResolve {
        QString key;
        TrailerRequestToken token;
    };

    bool isActive(quint64 generation) const;
    void restart();
    QCoro::Task<> start(quint64 generation);
    QCoro::Task<> markUnavailable(quint64 generation, std::optional<QString> key, bool evict);
    void releasePendingResolve(std::optional<TrailerRequestToken> expected = std::nullopt);
    SharedTask<> disposeSession(bool updateUi = true);
    void handleEvent(quint64 generation, const QString &key, const TrailerPlaybackEvent &event);
    void registerRouteTeardown();
    void syncRouteSubscription();
    void applicationStateChanged(Qt::ApplicationState state);
    const TrailerServices &services();

    TrailerServices m_services;
    std::optional<TrailerTarget> m_target;
    QVariantMap m_targetMap;
    double m_volume = 1.0;
    double m_appliedVolume = -1.0;
    int m_startDelayMs = 0;
    bool m_allowVideoOnly = false;
    bool m_preferLightStream = false;
    QPointer<TrailerPreviewController> m_controller;

    std::shared_ptr<TrailerMediaSession> m_session;
    std::unique_ptr<TrailerEventSubscription> m_subscription;
    bool m_hasVideo = false;
    quint64 m_generation = 0;
    bool m_complete = false;
    bool m_active = true;
    bool m_routeVisible = true;
    const void *m_routePage = nullptr;
    std::optional<PendingResolve> m_pendingResolve;
    using Handoffs = std::vector<SharedOutcome<bool>>;
    // Shared with stops that may outlive the view.
    std::shared_ptr<Handoffs> m_sessionHandoffs = std::make_shared<Handoffs>();
    SharedTask<> m_disposeChain;
};
