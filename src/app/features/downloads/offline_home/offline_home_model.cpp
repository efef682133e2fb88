/*
 * Feeds the four card lists of the offline home and starts playback from them. A reload takes the
 * active profile and starts three loads, each of which gets a token from its list, awaits its
 * tiles and hands the cards back under that token; openSeries does the same for the episodes of
 * one series. Reloads come from the constructor, from the profile and content-rule watches and
 * from refresh. A read can outlast the model, so the reads share ownership of the
 * OfflineHomeLists, and the model is tested through a QPointer after an await.
 */
#include "features/categories/providers/visible_content_rules.h"
#include "features/downloads/offline_home/offline_home_model.h"

#include "core/di/service_locator.h"
#include "core/errors/error_handler.h"
#include "features/downloads/data/download_manager.h"
#include "features/downloads/data/offline_playback_launcher.h"
#include "features/downloads/offline_home/offline_home_lists.h"
#include "features/downloads/presentation/download_list_model.h"
#include "features/history/data/history_repository.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"

#include <QPointer>

namespace {

using Card = OfflineTileListModel::Card;

// Gives null when one of the four services is not available; load then shows empty lists that
// count as ready, not as failed. The result holds references to the services and a pointer to the
// manager, so these must outlive every read.
std::shared_ptr<OfflineHomeLists> appLists()
{
    ServiceLocator &locator = serviceLocator();
    DownloadsRepository *downloads = locator.tryGet<DownloadsRepository>();
    AppDatabase *database = locator.tryGet<AppDatabase>();
    HistoryRepository *history = locator.tryGet<HistoryRepository>();
    const DownloadManager *manager = locator.tryGet<DownloadManager>();
    if (!downloads || !database || !history || !manager)
        return nullptr;
    auto fileExists = [manager](const DownloadItem &item) { return manager->existingFilePath(item).has_value(); };
    // A callback and not a value, so that each read sees the lock as it is at that moment.
    auto locked = [] { return sensitiveContentLocked(providerContainer()); };
    return std::make_shared<OfflineHomeLists>(OfflineHomeLists::Dependencies{*downloads, *database, *history, fileExists, locked});
}

} // namespace

OfflineHomeModel::OfflineHomeModel(QObject *parent)
    : QObject(parent)
    , m_lists(appLists())
{
    // Only these two lists decide nothingOffline; the continue and episode lists do not affect it.
    for (OfflineTileListModel *list : {&m_movies, &m_series})
        connect(list, &OfflineTileListModel::changed, this, &OfflineHomeModel::nothingOfflineChanged);
    m_profile = std::make_unique<ProviderWatch<ValueHolder>>(providerContainer(), activeProfileIdIntProvider,
                                                             &ValueHolder::valueChanged, [this] { reload(); });
    m_rules = std::make_unique<ProviderWatch<VisibleContentRules>>(providerContainer(), visibleContentRulesProvider,
                                                                   &VisibleContentRules::changed, [this] { reload(); });
    // Must come after m_profile is set, because reload dereferences it.
    reload();
}

OfflineHomeModel::~OfflineHomeModel() = default;

bool OfflineHomeModel::nothingOffline() const
{
    // A list that is loading or has failed is empty too, so the counts alone would report an empty
    // page during each reload and after an error.
    return m_movies.status() == OfflineTileListModel::Ready && m_series.status() == OfflineTileListModel::Ready
           && m_movies.count() == 0 && m_series.count() == 0;
}

void OfflineHomeModel::reload()
{
    // Without a holder the profile is 0, which yields empty lists. The member is kept for
    // openSeries and playDownload, which need the profile of the cards on screen. The episode list
    // is not reloaded here.
    m_profileId = m_profile->holder() ? m_profile->holder()->value().toLongLong() : 0;
    // The reads capture this copy, so a profile change while they run cannot alter which profile
    // they ask for.
    const qint64 profile = m_profileId;
    // Shared with the reads, which may end after the screen closed.
    const std::shared_ptr<OfflineHomeLists> lists = m_lists;
    auto continueCards = [lists, profile]() -> QCoro::Task<QList<Card>> {
        QList<Card> cards;
        const QList<OfflineContinueTile> tiles = co_await lists->continueWatching(profile);
        for (const OfflineContinueTile &tile : tiles)
            cards.append(Card{.title = tile.title, .posterPath = tile.posterPath, .progress = tile.progress(), .download = tile.download});
        co_return cards;
    };
    auto movieCards = [lists, profile]() -> QCoro::Task<QList<Card>> {
        QList<Card> cards;
        const QList<OfflineMovieTile> tiles = co_await lists->movies(profile);
        for (const OfflineMovieTile &tile : tiles)
            cards.append(Card{.title = tile.title, .posterPath = tile.posterPath, .download = tile.download});
        co_return cards;
    };
    auto seriesCards = [lists, profile]() -> QCoro::Task<QList<Card>> {
        QList<Card> cards;
        const QList<OfflineSeriesTile> tiles = co_await lists->series(profile);
        for (const OfflineSeriesTile &tile : tiles)
            cards.append(Card{.title = tile.title, .subtitle = QString::number(tile.episodeCount), .posterPath = tile.posterPath,
                              .seriesKey = tile.seriesKey});
        co_return cards;
    };
    // None of the three is awaited, so each list becomes ready or fails on its own.
    load(m_continue, continueCards);
    load(m_movies, movieCards);
    load(m_series, seriesCards);
}

// The closure is taken by value on purpose: a coroutine lambda reaches its captures through the
// closure object, which must therefore live until the read ends. The copy in this coroutine's own
// frame provides that.
QCoro::Task<> OfflineHomeModel::load(OfflineTileListModel &list, std::function<QCoro::Task<QList<Card>>()> read)
{
    const QPointer<OfflineHomeModel> self(this);
    const quint64 token = list.setLoading();
    // The closures use the lists without a null test, so this return must stay ahead of the call
    // to read.
    if (!m_lists) {
        list.setCards(token, {});
        co_return;
    }
    try {
        QList<Card> cards = co_await read();
        if (self)
            list.setCards(token, std::move(cards));
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // Logging does not need the model, so a failure is recorded even after the screen closed;
        // only the list update depends on it.
        ErrorHandler::log(failure, QStringLiteral("Offline home lists"));
        if (self)
            list.setFailed(token, ErrorHandler::handle(failure)->message());
    }
}

void OfflineHomeModel::openSeries(int row)
{
    const Card *card = m_series.at(row);
    if (!card)
        return;
    const std::shared_ptr<OfflineHomeLists> lists = m_lists;
    // The key is copied because card points into m_series, and a reload during the read would
    // clear that list.
    auto episodeCards = [lists, profile = m_profileId, key = card->seriesKey]() -> QCoro::Task<QList<Card>> {
        QList<Card> cards;
        const QList<OfflineEpisodeTile> tiles = co_await lists->episodesOf(profile, key);
        for (const OfflineEpisodeTile &tile : tiles)
            cards.append(Card{.title = tile.title, .subtitle = tile.seasonEpisodeLabel(), .posterPath = tile.download.posterPath,
                              .download = tile.download});
        co_return cards;
    };
    load(m_episodes, episodeCards);
}

void OfflineHomeModel::play(const OfflineTileListModel &list, int row)
{
    const Card *card = list.at(row);
    // Series cards carry a key and no download, so they do nothing here, and neither does a row
    // out of range. The download is passed by value, as the list may be reset while playback is
    // starting.
    if (card && card->download)
        playDownload(*card->download);
}

QCoro::Task<> OfflineHomeModel::playDownload(DownloadItem item)
{
    const QPointer<OfflineHomeModel> self(this);
    try {
        const OfflinePlaybackLauncher::Outcome outcome = co_await OfflinePlaybackLauncher::play(this, item, m_profileId);
        // The id travels as a double, the number type of JavaScript in QML, which is exact for
        // integers up to 2^53.
        if (self && outcome == OfflinePlaybackLauncher::Outcome::fileMissing)
            emit fileMissing(double(item.id), DownloadListModel::titleOf(item));
    } catch (...) {
        // No caller awaits this task, so a failure ends here: it is logged and the screen gets no
        // signal.
        ErrorHandler::log(std::current_exception(), QStringLiteral("Offline home playback"));
    }
}

void OfflineHomeModel::playContinue(int row)
{
    play(m_continue, row);
}

void OfflineHomeModel::playMovie(int row)
{
    play(m_movies, row);
}

void OfflineHomeModel::playEpisode(int row)
{
    play(m_episodes, row);
}

void OfflineHomeModel::switchProfile()
{
    providerContainer().read(isProfileSessionActiveProvider)->setValue(false);
}
