#pragma once

// The programme on air on one live channel and the next one, from the guide, as the player's programme
// band and programme details show them, through the channel's now/next holder. It follows the holder
// of its channel, and has it read again once a minute while shown.
#include "core/providers/provider_watch.h"
#include "features/epg/domain/epg_guide_queries_types.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>


#include <memory>
#include <optional>

class EpgChannelNowNext;

class LiveProgrammeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged)
    // The screen's catch-up: while its window is open, the programme at the catch-up position is shown.
    Q_PROPERTY(QObject *catchup READ catchup WRITE setCatchup NOTIFY channelIdChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasNow READ hasNow NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString timeSpan READ timeSpan NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString nextLine READ nextLine NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)

public:
    static constexpr std::chrono::minutes kRefresh{1};

    explicit LiveProgrammeModel(QObject *parent = nullptr);
    ~LiveProgrammeModel() override;

    double channelId() const { return double(m_channelId); }
    void setChannelId(double channelId);
    QObject *catchup() const { return m_catchup; }
    void setCatchup(QObject *catchup);

    bool loading() const { return m_loading; }
    bool hasNow() const;
    QString title() const;
    QString timeSpan() const;
    double progress() const;
    QString nextLine() const;
    QString description() const;

signals:
    void channelIdChanged();
    void changed();

private:
    void watchChannel();
    void takePair();
    void followCatchup();
    std::optional<NowNextPair> shown() const { return m_override ? m_override : m_pair; }

    qint64 m_channelId = 0;
    std::optional<NowNextPair> m_pair;
    std::optional<NowNextPair> m_override;
    bool m_loading = false;
    ProviderContainer *m_providers = nullptr;
    std::unique_ptr<ProviderWatch<EpgChannelNowNext>> m_watch;
    QTimer m_refresh;
    QPointer<QObject> m_catchup;
};
