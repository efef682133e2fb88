/*
 * Replaces what the search reads from the application and the server with values held in memory.
 * The environment answers from public fields, while the movie and series catalogues both pass
 * their list requests to a ScriptedPages, which records the request, may hold it, and then throws
 * or returns the page scripted for its cursor. The mirror turns found items into rows without a
 * database. Tests set the public fields before a call and can read the recorded requests
 * afterwards.
 */
#pragma once

// A search environment the test sets, and a server catalogue that answers scripted pages.
#include "core/network/http_error.h"
#include "features/catalog_v2/domain/search_server_catalog.h"
#include "features/search/providers/search_environment.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <map>

class FakeSearchEnvironment final : public SearchEnvironment {
public:
    qint64 activeProfileId() const override { return profileId; }
    std::optional<QString> activeProfileBackendId() const override { return backendId; }
    QSet<QString> hiddenLiveCategories() const override { return hiddenLive; }
    QSet<QString> hiddenMovieCategories() const override { return hiddenMovies; }
    QSet<QString> hiddenSeriesCategories() const override { return hiddenSeries; }
    bool smartGroupingEnabled() const override { return smartGrouping; }
    bool canUsePublishedXtreamCatalog() const override { return published; }
    // Fixed, unlike the other getters, which each read a field that a test can change.
    bool catalogV2VodEnabled() const override { return true; }
    bool isBackgroundLoading() const override { return backgroundLoading; }
    bool sensitiveContentLocked() const override { return sensitiveLocked; }

    // The signal carries the old and the new set, so the old one is copied before it is replaced.
    // The field changes before the signal, so a listener that asks the getter already sees the new
    // groups. The movie and series sets have no such helper: assigning them emits nothing.
    void hideLive(QSet<QString> groups)
    {
        const QSet<QString> previous = hiddenLive;
        hiddenLive = std::move(groups);
        emit hiddenCategoriesChanged(previous, hiddenLive);
    }
    void lockSensitiveContent(bool locked)
    {
        sensitiveLocked = locked;
        emit sensitiveContentLockChanged();
    }
    void switchProfile(qint64 id)
    {
        profileId = id;
        emit activeProfileChanged();
    }

    qint64 profileId = 0;
    std::optional<QString> backendId = QStringLiteral("bp-1");
    QSet<QString> hiddenLive;
    QSet<QString> hiddenMovies;
    QSet<QString> hiddenSeries;
    bool smartGrouping = true;
    bool published = false;
    bool backgroundLoading = false;
    bool sensitiveLocked = false;
};

// Builds a failure to be stored and thrown later. A status of 0 leaves the response empty, as when
// no answer came back; another value, such as 503, attaches a response with that status and body.
inline std::exception_ptr httpFailure(HttpClientErrorType type, int status = 0, const QByteArray &body = {})
{
    std::optional<HttpResponse> response;
    if (status) {
        response.emplace();
        response->status = status;
        response->body = body;
    }
    return std::make_exception_ptr(HttpError(type, HttpRequest(), response, QStringLiteral("failed")));
}

inline std::exception_ptr relevanceUnavailable()
{
    return httpFailure(HttpClientErrorType::badResponse, 503, R"({"code":"CATALOG_RELEVANCE_UNAVAILABLE"})");
}

// Pages by cursor ("" for the first); relevance and paged requests are told apart by the sort override.
template<typename Item>
struct ScriptedPages {
    // These two flags are only reported by the catalogues' own methods. answer() does not look at
    // them, so a request made in spite of a false flag is still recorded and answered.
    bool relevanceEnabled = true;
    bool available = true;
    std::map<QString, CatalogPage<Item>> relevance;
    std::map<QString, CatalogPage<Item>> paged;
    std::exception_ptr relevanceFailure;
    std::exception_ptr pagedFailure;
    // Filled in order of arrival before any hold or failure, so held and failed requests are
    // counted too.
    QList<CatalogListRequest> requests;
    // While set, every answer waits for `release`.
    bool holdAnswers = false;
    // Suspended answers in order of arrival. Once resumed they read the scripts of this object, so
    // it has to outlive them.
    std::vector<std::coroutine_handle<>> held;

    void release()
    {
        // Cleared before resuming, so that a follow-up request made by a resumed caller is
        // answered directly. The list is swapped out first because resumed code may turn holding
        // on again and append to it during the loop.
        holdAnswers = false;
        for (const std::coroutine_handle<> handle : std::exchange(held, {}))
            handle.resume();
    }

    // Takes the request by value because the coroutine may be suspended for long after the
    // caller's own copy is gone.
    QCoro::Task<CatalogPage<Item>> answer(CatalogListRequest request)
    {
        requests.append(request);
        if (holdAnswers) {
            struct Hold {
                ScriptedPages &pages;
                bool await_ready() const { return false; }
                void await_suspend(std::coroutine_handle<> handle) { pages.held.push_back(handle); }
                void await_resume() const {}
            };
            co_await Hold{*this};
        }
        // The scripts are consulted only after the hold, so a page or failure set while an answer
        // is held still takes effect.
        const bool byRelevance = request.sortOverride.has_value();
        if (byRelevance && relevanceFailure)
            std::rethrow_exception(relevanceFailure);
        if (!byRelevance && pagedFailure)
            std::rethrow_exception(pagedFailure);
        const auto &pages = byRelevance ? relevance : paged;
        // A request without a cursor looks up a null QString, which compares equal to the "" key.
        // A cursor with no script yields a default page instead of an error.
        const auto it = pages.find(request.cursor.value_or(QString()));
        co_return it == pages.end() ? CatalogPage<Item>() : it->second;
    }
};

class FakeMovieCatalog final : public SearchMovieCatalog {
public:
    QCoro::Task<bool> isAvailable() override { co_return pages.available; }
    QCoro::Task<bool> isSearchRelevanceEnabled() override { co_return pages.relevanceEnabled; }
    QCoro::Task<CatalogPage<MovieItem>> listMovies(CatalogListRequest request) override { return pages.answer(std::move(request)); }

    ScriptedPages<MovieItem> pages;
};

class FakeSeriesCatalog final : public SearchSeriesCatalog {
public:
    QCoro::Task<bool> isAvailable() override { co_return pages.available; }
    QCoro::Task<bool> isSearchRelevanceEnabled() override { co_return pages.relevanceEnabled; }
    QCoro::Task<CatalogPage<CatalogV2SeriesView>> listSeries(CatalogListRequest request) override { return pages.answer(std::move(request)); }

    ScriptedPages<CatalogV2SeriesView> pages;
};

// Mirrors a series view into a row whose id counts up from 9000; views named "broken" fail.
class FakeMirror final : public SearchCatalogMirror {
public:
    QCoro::Task<Movie> ensureMovieMirror(MovieItem item) override
    {
        if (movieFailure)
            std::rethrow_exception(movieFailure);
        Movie row;
        // Each mirrored movie gets this same id, so tests can tell two of them apart only by name.
        row.id = 7000;
        row.profileId = 1;
        row.playlistId = 5;
        row.name = item.name;
        co_return row;
    }
    QCoro::Task<QList<CatalogSeriesMirrorResult>> ensureSeriesMirrors(QList<CatalogV2SeriesView> views) override
    {
        QList<CatalogSeriesMirrorResult> results;
        for (const CatalogV2SeriesView &view : views) {
            CatalogSeriesMirrorResult result{view};
            if (view.title == QLatin1String("broken")) {
                // The failure is reported in the result instead of thrown, so the other views
                // still get their rows and the results stay in the order of the views.
                result.error = QStringLiteral("no row");
            } else {
                SeriesData row;
                // Incremented before use and only for views that succeed: "a", "broken", "b" give
                // 9001, an error and 9002. The count runs on across calls, so mirroring the same
                // view again gives it a new id.
                row.id = ++nextId;
                row.name = view.title;
                row.groupTitle = view.groupTitle;
                result.series = row;
            }
            results.append(result);
        }
        co_return results;
    }

    qint64 nextId = 9000;
    std::exception_ptr movieFailure;
};
