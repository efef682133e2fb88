#pragma once

// The one store of the categories a profile hides (live-TV groups, movie and series categories): rows of
// `hidden_categories` per local profile and content type. Hiding removes the category's rows from the
// local catalogue; showing makes the Xtream lazy loader fetch that kind again and refreshes the M3U
// sources, which bring the rows back. The set is mirrored to the backend account, so that every device
// of the account hides the same categories.
#include "core/database/app_database.h"
#include "core/database/tables/hidden_categories_table.h"
#include "core/network/http_client.h"
#include "core/network/session_tokens.h"
#include "core/sync/local_write_ledger.h"
#include "core/sync/profile_push_queue.h"

#include <QHash>
#include <QSet>
#include <QString>

class PlaylistRepository;
class PreferencesStore;

struct HiddenCategoryEntry {
    // The local value: "live_tv", "movies", "series" or another type in lower case.
    QString contentType;
    QString categoryName;
    bool operator==(const HiddenCategoryEntry &) const = default;
};

class HiddenCategoriesRepository {
public:
    static inline const QString kLiveTv = QStringLiteral("live_tv");
    static inline const QString kMovies = QStringLiteral("movies");
    static inline const QString kSeries = QStringLiteral("series");
    static inline const QString kPath = QStringLiteral("/hidden-categories");

    struct Dependencies {
        AppDatabase &db;
        // The shared backend client.
        HttpClient &backend;
        PlaylistRepository &playlists;
        // The account's tokens as they are at the moment of a push.
        const SessionTokens &session;
        // Where a profile whose last push failed is remembered until its set reaches the backend.
        PreferencesStore &preferences;
    };

    explicit HiddenCategoriesRepository(Dependencies dependencies);

    static QString toBackendContentType(const QString &localType);
    static QString toLocalContentType(const QString &backendType);

    QCoro::Task<QSet<QString>> getHiddenCategories(QString contentType, qint64 profileId);
    // "live_tv", "movies" and "series", always all three.
    QCoro::Task<QHash<QString, QSet<QString>>> getAllHiddenCategories(qint64 profileId);
    QCoro::Task<> hideCategory(QString categoryName, QString contentType, qint64 profileId);
    QCoro::Task<> hideCategories(QStringList categoryNames, QString contentType, qint64 profileId);
    QCoro::Task<> showCategory(QString categoryName, QString contentType, qint64 profileId);
    QCoro::Task<> showCategories(QStringList categoryNames, QString contentType, qint64 profileId);
    QCoro::Task<> showAllCategories(QString contentType, qint64 profileId);
    QCoro::Task<> purgeHiddenContentForProfile(qint64 profileId);

    // The backend's set in local types; with `swallowErrors` a failure gives an empty list.
    QCoro::Task<QList<HiddenCategoryEntry>> pullHiddenCategories(QString backendProfileId, QString accessToken, bool swallowErrors = true);
    // Makes the local set the backend's; true when it changed. A profile whose last push failed sends its
    // set first instead, so that the change it holds is not lost. Never throws.
    QCoro::Task<bool> refreshFromBackend(QString backendProfileId, QString accessToken);
    // Pushes the local set and adopts the answer (restores from the backend when the local set is
    // empty); true when the local set changed. Never throws.
    QCoro::Task<bool> syncHiddenCategories(QString backendProfileId, QString accessToken);
    // Queues a push of the profile's whole set; never fails. A push skipped or failed marks the set unsent.
    SharedTask<> syncToBackend(QString backendProfileId, QString trigger, qint64 profileId);
    // The profile's set holds changes the backend has not received: the next refresh sends it first.
    void markUnsent(qint64 profileId);
    // Completes once every queued push has run.
    QCoro::Task<> drainPushes() { return m_pushes.drain(); }

private:
    QCoro::Task<std::vector<HiddenCategory>> rowsOf(qint64 profileId);
    // With `replace`, the entries become the profile's set; the categories hidden or shown here since
    // `written` began stay as they are either way.
    QCoro::Task<> insertAll(qint64 profileId, QList<HiddenCategoryEntry> entries, bool replace, QSet<QString> written = {});
    void noteWrite(qint64 profileId, const QString &contentType, const QStringList &categoryNames);
    QCoro::Task<> purge(QSet<QString> names, QString contentType, qint64 profileId);
    QCoro::Task<> clearLazyCacheWhenEmpty(QString contentType, qint64 profileId);
    // After `shownCount` categories were shown again: the loaders and refreshes that bring their rows back.
    QCoro::Task<> bringBackShown(qint64 shownCount, QString contentType, qint64 profileId);
    // The same after the account's set replaced `before`: another device showed those categories again.
    QCoro::Task<> bringBackShownBySync(std::vector<HiddenCategory> before, QList<HiddenCategoryEntry> after, qint64 profileId);
    void refreshListSourcesOf(qint64 profileId);
    QCoro::Task<QList<HiddenCategoryEntry>> pushSet(QString backendProfileId, QString accessToken, std::vector<HiddenCategory> rows);
    QCoro::Task<> runPush(QString backendProfileId, QString trigger, qint64 profileId);
    QString unsentKey(qint64 profileId) const;

    AppDatabase &m_db;
    HttpClient &m_backend;
    PlaylistRepository &m_playlists;
    const SessionTokens &m_session;
    PreferencesStore &m_preferences;
    ProfilePushQueue m_pushes;
    // "<type>:<name>" of the categories hidden or shown, "<type>:" for a whole type, by profile.
    LocalWriteLedger m_writes;
};
