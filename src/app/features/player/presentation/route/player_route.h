#pragma once

// The only way into playback: every view that plays something asks the navigator for this one route.
// While the profile locks its sensitive content, a title of a sensitive category opens only once the
// parental PIN is typed, and the channels the player zaps through leave the sensitive ones out. The
// route shows nothing for an empty request, passes movies, episodes and catalogue streams through the
// resolver gate (a download of the active profile wins, catalogue addresses are resolved), and opens
// the player screen directly for everything else.
#include "features/player/presentation/route/player_route_arguments.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

enum class PlayerRouteChoice { invalid, resolverGate, player };

class PlayerRoute {
public:
    PlayerRoute() = delete;

    static PlayerRouteChoice choose(const PlayerRouteInputs &inputs);
    // The item's channel, else the channel.
    static std::optional<Channel> chosenChannel(const PlayerRouteInputs &inputs);
    // What the request plays, as a title the parental lock judges: the chosen channel, else the merged one.
    static std::optional<Channel> chosenTitle(const PlayerRouteInputs &inputs);
    // The channels to zap through without those of sensitive categories, the first one shown kept.
    static PlayerRouteInputs withoutSensitiveZapChannels(PlayerRouteInputs inputs);
};

// Asks the application's navigator to open the player; the views (and the checks that stand in for
// them) call it.
class PlayerNavigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static PlayerNavigator &instance();
    static PlayerNavigator *create(class QQmlEngine *, class QJSEngine *);

    // Opens at once unless the parental lock has to be asked first.
    void open(PlayerRouteInputs inputs);
    // A channel by its row id (a reminder): looked up, then opened. Another request while a channel is
    // looked up (a remote's run of OKs, a database busy with a long write) is dropped: one player opens.
    Q_INVOKABLE void openChannelById(double channelId);
    // The route page is gone: its arguments go with it.
    Q_INVOKABLE void release(PlayerRouteArguments *arguments);

signals:
    // The navigator pushes the route with these arguments; it owns them from then on.
    void pushRequested(PlayerRouteArguments *arguments);

private:
    PlayerNavigator() = default;
    QCoro::Task<> openChannel(qint64 channelId);
    QCoro::Task<> openAllowed(PlayerRouteInputs inputs);

    bool m_lookingUpChannel = false;
};

// The gate of a movie, an episode or a catalogue stream: resolves once, then the route shows the player
// screen with what it found, or closes with the resolution's message.
class DownloadResolverGate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PlayerRouteArguments *arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(bool resolving READ resolving NOTIFY resolvingChanged)
    Q_PROPERTY(PlayerRouteArguments *resolved READ resolved NOTIFY resolvingChanged)

public:
    explicit DownloadResolverGate(QObject *parent = nullptr) : QObject(parent) {}

    PlayerRouteArguments *arguments() const { return m_arguments; }
    void setArguments(PlayerRouteArguments *arguments);
    bool resolving() const { return m_resolving; }
    PlayerRouteArguments *resolved() const { return m_resolved; }

signals:
    void argumentsChanged();
    void resolvingChanged();
    // The resolution failed: the route shows `message` and closes.
    void failed(const QString &message);

private:
    QCoro::Task<> resolve(PlayerRouteInputs inputs);
    void finish(const PlayerRouteInputs &inputs, const std::optional<QString> &path, std::optional<qint64> episodeId,
                std::optional<qint64> seriesId);

    QPointer<PlayerRouteArguments> m_arguments;
    QPointer<PlayerRouteArguments> m_resolved;
    bool m_resolving = true;
    bool m_started = false;
};

// Another view of the same inputs: the route's decision for QML.
class PlayerRouteChooser : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static PlayerRouteChooser *create(class QQmlEngine *, class QJSEngine *);
    // "invalid", "gate" or "player".
    Q_INVOKABLE QString choose(PlayerRouteArguments *arguments) const;
};
