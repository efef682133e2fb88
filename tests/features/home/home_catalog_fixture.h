/*
 * Starts one backend process for a whole suite and gives every test its own account, proxy and
 * repositories on top of it. The constructor creates the profile and portal on the backend, writes
 * their ids into the local rows and then builds client, catalogue and rails, each from the one
 * before. Tests fetch through movies and series, or script the catalogue with film and
 * answerItems.
 */
#pragma once

// The development backend's server catalogue behind a fault proxy that can script its answers, a
// signed-in account with a profile and its demo portal, and a real database whose Xtream source is
// that portal.
#include "features/home/data/home_catalog_rails.h"

#include "features/catalog_v2/data/catalog_mirror_service.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"

#include "backend_fault_proxy.h"
#include "dev_backend_account.h"
#include "dev_backend_process.h"
#include "features/history/history_catalog_fixture.h"

#include <QJsonArray>

// Both patterns match request paths at the proxy. They serve to script an answer as well as to
// count requests.
inline const std::string kItemsPath = ".*/catalog/v2/.*/items";
inline const std::string kStreamItemPath = ".*/catalog/v2/.*/streams/.*";

class HomeCatalogTest : public HistoryCatalogTest {
protected:
    // GoogleTest calls this before it constructs the suite's first fixture. The account and the
    // proxy dereference s_backend in their initialisers, so the process has to exist by then.
    static void SetUpTestSuite() { s_backend = new DevBackendProcess(); }
    static void TearDownTestSuite()
    {
        delete s_backend;
        s_backend = nullptr;
    }

    HomeCatalogTest()
        : account(*s_backend)
    {
        backendProfile = account.addProfile(QStringLiteral("Salon"));
        backendSource = account.addDemoPortal(backendProfile);
        xtreamSource = addPlaylist(QStringLiteral("XTREAM"), s_backend->origin());
        // These two updates tie the local profile and playlist to their backend counterparts, so
        // both sides speak of the same profile and source.
        execute(QStringLiteral("UPDATE profiles SET backend_id = ? WHERE id = ?"), {backendProfile, profileId});
        execute(QStringLiteral("UPDATE playlists SET backend_id = ? WHERE id = ?"), {backendSource, xtreamSource});
        HttpClientOptions options;
        // Only this client goes through the proxy. The account was set up on the backend itself,
        // so a scripted failure cannot disturb it.
        options.baseUrl = proxy.apiBaseUrl();
        options.headers.set(QStringLiteral("apikey"), DevBackendProcess::kApiKey);
        options.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + account.accessToken);
        client = std::make_unique<HttpClient>(std::make_shared<HttpTransport>(), options);
        catalog = std::make_unique<CatalogV2Repository>(*client, clock);
        rails = std::make_shared<HomeCatalogRails>(*catalog, movieMirror, seriesMirror);
    }

    HomeCatalogResult<Channel> movies(HomeCatalogMovieQuery query)
    {
        // Fills in the fixture's profile when the query names none; a value given by the test is
        // kept.
        if (!query.backendProfileId)
            query.backendProfileId = backendProfile;
        return ::waitFor(rails->fetchMovies(std::move(query)));
    }
    HomeCatalogResult<SeriesData> series(QSet<QString> hidden = {})
    {
        return ::waitFor(rails->fetchSeries(backendProfile, std::move(hidden), CatalogV2Sort::recentlyAdded, QStringLiteral("recentSeries")));
    }
    qint64 mirroredMovies() { return count(QStringLiteral("SELECT COUNT(*) FROM movies WHERE catalog_v2_item_id IS NOT NULL")); }

    // A catalogue film of the portal's source as the backend would list it.
    QJsonObject film(const QString &stream, const QString &title, QJsonObject extra = {}) const
    {
        // For stream "8" the item id becomes "movie:", the source id and ":8", and the stream id
        // is the source id and ":8".
        QJsonObject item{{"id", "movie:" + backendSource + ":" + stream},
                         {"type", "movie"},
                         {"title", title},
                         {"streams", QJsonArray{QJsonObject{{"streamId", backendSource + ":" + stream},
                                                            {"sourceId", backendSource},
                                                            {"categoryName", "Films"},
                                                            {"isPlayable", true}}}},
                         {"source", QJsonObject{{"id", backendSource}, {"name", "Demo portal"}}}};
        // The extra fields go in last, and insert replaces an existing key, so a test can override
        // a default as well as add a field.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            item.insert(it.key(), it.value());
        return item;
    }
    void answerItems(const QJsonArray &items)
    {
        // hasMore is false, so the scripted list is a complete single page.
        proxy.fail("GET", kItemsPath, 200, QJsonDocument(QJsonObject{{"items", items}, {"page", QJsonObject{{"hasMore", false}}}}).toJson().toStdString());
    }

    static QStringList names(const QList<Channel> &channels)
    {
        QStringList list;
        for (const Channel &channel : channels)
            list.append(channel.name);
        return list;
    }

    static inline DevBackendProcess *s_backend = nullptr;
    DevBackendAccount account;
    BackendFaultProxy proxy{s_backend->port()};
    QString backendProfile;
    QString backendSource;
    qint64 xtreamSource = 0;
    // Members are destroyed in reverse order: the rails go first, then the mirrors, the catalogue
    // and the client they were built from.
    std::unique_ptr<HttpClient> client;
    std::unique_ptr<CatalogV2Repository> catalog;
    CatalogMirrorService movieMirror{*db, clock};
    CatalogSeriesMirror seriesMirror{*db, clock};
    std::shared_ptr<HomeCatalogRails> rails;
};

