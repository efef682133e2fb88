#pragma once

// The episode after the playing one and its card: found after every start of an episode, offered near
// the end (counting down during known end credits), played when the stream ends unless the user kept
// watching, and reachable at once from the controls' quick action.
#include "features/player/domain/next_episode.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>

class EnginePlayerScreenState;
class NextEpisodeResolver;

class PlayerNextEpisode : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool cardShown READ cardShown NOTIFY changed)
    Q_PROPERTY(bool known READ known NOTIFY changed)
    Q_PROPERTY(QString episodeCode READ episodeCode NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString artwork READ artwork NOTIFY changed)
    Q_PROPERTY(bool countdownEnabled READ countdownEnabled NOTIFY changed)
    Q_PROPERTY(qint64 episodeId READ episodeId NOTIFY changed)

public:
    explicit PlayerNextEpisode(EnginePlayerScreenState &screen);
    ~PlayerNextEpisode() override;

    void reset();
    QCoro::Task<> prepareNextEpisodeAutoPlay();
    void applyCardRule(std::chrono::milliseconds position, std::chrono::milliseconds duration);
    bool isQuickNextEpisodeActionVisible() const;
    QCoro::Task<> playNextEpisodeFromOverlay(bool saveCurrentPosition = true);
    QCoro::Task<> skipToNextEpisode();

    bool cardShown() const { return m_cardShown; }
    bool dismissed() const { return m_dismissed; }
    bool known() const { return m_channel.has_value() && m_info.has_value(); }
    QString episodeCode() const { return m_info ? m_info->episodeCode() : QString(); }
    QString title() const { return m_info ? m_info->title : QString(); }
    QString artwork() const { return m_info ? m_info->imageUrl.value_or(QString()) : QString(); }
    qint64 episodeId() const { return m_info ? m_info->episodeId : 0; }
    bool countdownEnabled() const;

    Q_INVOKABLE void playNow();
    Q_INVOKABLE void dismiss();

signals:
    void changed();

private:
    NextEpisodeResolver &resolver();

    EnginePlayerScreenState &m_screen;
    std::unique_ptr<NextEpisodeResolver> m_resolver;
    std::optional<NextEpisodeInfo> m_info;
    std::optional<Channel> m_channel;
    PlayableChannelLoader m_loader;
    bool m_cardShown = false;
    bool m_dismissed = false;
};
