#pragma once

// The small state holders beside the global search: the recent searches of this run, the voice search
// state and transcript, and the maps from result ids to TMDB titles that the result cards show.
#include "core/database/app_database.h"
#include "features/catalog_v2/domain/search_server_catalog.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

class SearchNotifier;
class SearchEnvironment;

// Most recent first, at most 10, no two that differ only in letter case; kept in memory only.
class SearchHistoryNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList entries READ entries NOTIFY entriesChanged)

public:
    static constexpr int kMaximumEntries = 10;

    using QObject::QObject;

    const QStringList &entries() const { return m_entries; }
    Q_INVOKABLE void addSearch(const QString &text);

signals:
    void entriesChanged();

private:
    QStringList m_entries;
};

// Nothing in this build starts voice recognition; the search page only reads the state.
enum class VoiceSearchState { idle, listening, processing, recognized, failed, unavailable };

class VoiceSearchStateNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(int state READ stateIndex NOTIFY stateChanged)

public:
    using QObject::QObject;

    VoiceSearchState state() const { return m_state; }
    int stateIndex() const { return int(m_state); }

signals:
    void stateChanged();

private:
    VoiceSearchState m_state = VoiceSearchState::idle;
};

// Result id to trimmed TMDB title, for the movie or series results of the search shown, of the active
// profile's rows; computed again whenever the results or the profile change.
class SearchTitleMap : public QObject {
    Q_OBJECT

public:
    enum class Kind { movies, series };

    SearchTitleMap(Kind kind, SearchNotifier &search, SearchEnvironment &environment, AppDatabase &db, QObject *parent = nullptr);

    const QHash<qint64, QString> &titles() const { return m_titles; }

signals:
    void titlesChanged();

private:
    QCoro::Task<> refresh();

    Kind m_kind;
    SearchNotifier &m_search;
    SearchEnvironment &m_environment;
    AppDatabase &m_db;
    QHash<qint64, QString> m_titles;
    quint64 m_refresh = 0;
};

// The movie a result opens: the item itself for the local catalogue, else its local mirror row.
// Fails with "Catalog V2 movie detail requires CatalogMirrorService" when there is no mirror.
QCoro::Task<MovieItem> searchMovieDetailTarget(MovieItem item, SearchCatalogMirror *mirror);
