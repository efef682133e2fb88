#pragma once

// What the player screen reads of the running application and which services it works with. The
// application's environment follows the profile holders; tests give their own services.
#include "core/models/channel.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AppDatabase;
class CatalogV2PlaybackServices;
class Clock;
class EpgRepository;
class HttpClient;
class PlaybackStreamCacheRepository;
class Player;
class PlayerDownloadLookup;
class PlayerEpisodeProgressStore;
class PlayerFavoritesStore;
class PlayerHistoryStore;
class PlaylistRepository;
class PreferencesStore;
class ProviderContainer;
class ReplayProgressRepository;
class XtreamParser;
class XtreamReplayRepository;

class PlayerEnvironment : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // "default" when no profile is active.
    virtual QString activeProfileId() const = 0;
    virtual std::optional<QString> activeProfileBackendId() const = 0;
    virtual bool smartGroupingEnabled() const = 0;
    virtual QSet<QString> hiddenLiveCategories() const = 0;
    virtual QSet<QString> hiddenMovieCategories() const = 0;
    virtual QSet<QString> hiddenSeriesCategories() const = 0;
    // While the profile locks its sensitive content, none of its titles is listed.
    virtual bool sensitiveContentLocked() const = 0;
    // Whether the player may go on to `title` (the next episode): its locks asked, the parental PIN
    // first for a locked one.
    virtual QCoro::Task<bool> mayPlay(Channel title) = 0;
    // The lists fed by the watch history and the favourites (continue watching, the home rail, the
    // recently watched channels, the favourite channels) read them again: the player was left, or
    // changed a favourite.
    virtual void reloadWatchViews() = 0;
    // The recently watched live channels read the history again: the player was left, and the channel
    // it played was recorded there.
    virtual void reloadRecentChannels() = 0;

    // 0 when there is none or the id is not a number.
    qint64 activeProfileIdInt() const;
};

// Every collaborator a player screen uses; a null store or lookup means its feature is not there yet and
// its steps are skipped.
struct PlayerServices {
    PlayerEnvironment *environment = nullptr;
    AppDatabase *db = nullptr;
    PreferencesStore *preferences = nullptr;
    Clock *clock = nullptr;
    PlaylistRepository *playlists = nullptr;
    EpgRepository *guide = nullptr;
    XtreamReplayRepository *xtreamReplay = nullptr;
    ReplayProgressRepository *replayProgress = nullptr;
    PlaybackStreamCacheRepository *streamCache = nullptr;
    XtreamParser *xtream = nullptr;
    CatalogV2PlaybackServices *catalog = nullptr;
    PlayerHistoryStore *history = nullptr;
    PlayerEpisodeProgressStore *episodes = nullptr;
    PlayerFavoritesStore *favorites = nullptr;
    PlayerDownloadLookup *downloads = nullptr;
    // The application's state holders, which give the TMDB titles; none: titles without TMDB's.
    ProviderContainer *providers = nullptr;
    // The redirect inspector and the diagnosis probe of the player.
    HttpClient *redirectInspector = nullptr;
    HttpClient *probe = nullptr;
    // The skip-segment service's address; empty for the one fixed at build time.
    QString skipSegmentsBaseUrl;
    // Engines without picture and sound, for checks that run without a display.
    bool headlessEngine = false;
    // Engines of a check's own in place of libmpv ones; unset for the real engine.
    std::function<std::unique_ptr<Player>()> engineFactory;

    // What the service locator holds now.
    static PlayerServices fromServiceLocator();
    // The services the application's screens use; replaced by tests.
    static PlayerServices current();
    static void overrideForTesting(std::optional<PlayerServices> services);
};
