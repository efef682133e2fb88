#pragma once

// Zapping between the live channels of the list the player was opened with (or the category picked in
// its channel browser): immediate and previewed steps, one channel load at a time with the last request
// queued, the zapping card, the cached versions of each merged channel, the zap record of each start,
// and the in-player channel browser that picks the list.
#include "core/models/aggregated_channel.h"
#include "core/providers/bounded_lru_map.h"
#include "features/player/domain/zap_session.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class ClockTimer;
class EnginePlayerScreenState;

class PlayerZapping : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool overlayVisible READ overlayVisible NOTIFY changed)
    Q_PROPERTY(QString cardName READ cardName NOTIFY changed)
    Q_PROPERTY(QString cardGroup READ cardGroup NOTIFY changed)
    Q_PROPERTY(QString cardLogo READ cardLogo NOTIFY changed)
    Q_PROPERTY(QString cardPosition READ cardPosition NOTIFY changed)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)
    Q_PROPERTY(bool switching READ switching NOTIFY changed)

public:
    explicit PlayerZapping(EnginePlayerScreenState &screen);
    ~PlayerZapping() override;

    QCoro::Task<> zapToChannel(int step);
    void previewZapToChannel(int step);
    QCoro::Task<> loadChannelAtIndex(int index);
    void clearZapPreview();
    void cancelTimers();

    QCoro::Task<QList<Channel>> loadVariantsForAggregatedChannel(AggregatedChannel channel);
    void beginOrContinueZap(const QString &streamKind, const QString &target);
    ZapSession *zapSession() { return m_zapSession ? &*m_zapSession : nullptr; }
    void abortZapSession();

    QCoro::Task<> openLiveChannelBrowser();
    QCoro::Task<> loadChannelFromBrowser(AggregatedChannel channel, QList<AggregatedChannel> channels);

    bool overlayVisible() const { return m_showOverlay; }
    QString cardName() const;
    QString cardGroup() const;
    QString cardLogo() const;
    QString cardPosition() const;
    int currentIndex() const;
    bool switching() const;

signals:
    void changed();

private:
    void startZappingOverlayTimer();
    void commitPreview();
    AggregatedChannel browserChannel() const;

    EnginePlayerScreenState &m_screen;
    std::optional<int> m_previewIndex;
    std::optional<AggregatedChannel> m_previewChannel;
    bool m_showOverlay = false;
    std::unique_ptr<ClockTimer> m_overlayTimer;
    std::unique_ptr<ClockTimer> m_commitTimer;
    BoundedLruMap<QString, QList<Channel>> m_variantsCache;
    std::optional<ZapSession> m_zapSession;
};
