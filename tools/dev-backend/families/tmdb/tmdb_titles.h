#pragma once

// The titles the TMDB stand-in knows: the demo source's films and series under fixed ids, and for any
// other searched title a deterministic fake whose id, year, images and facts follow from the title.
// A searched title that begins with "Unmatched" finds nothing, so clients can see a miss.
#include <QJsonObject>
#include <QString>

#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

struct TmdbTitle {
    qint64 id = 0;
    bool isTv = false;
    QString title;
    int year = 2000;
    // Fakes keep the year a search asked for; the demo titles keep their own.
    bool fake = false;
};

class TmdbTitles {
public:
    TmdbTitles();

    // The search hits for `query` of one kind (or both for the multi search); none for an empty query.
    std::vector<TmdbTitle> search(const QString &query, std::optional<bool> isTv, std::optional<int> year);
    // The title under `id` of that kind: a demo title, a fake already searched, or none.
    std::optional<TmdbTitle> find(qint64 id, bool isTv) const;
    // 20 entries of page `page` (1 to 500): the demo titles lead page 1.
    std::vector<TmdbTitle> popular(bool isTv, int page);
    std::vector<TmdbTitle> recommendations(const TmdbTitle &title);

    static QJsonObject searchHit(const TmdbTitle &title, bool withMediaType, bool french);
    static QJsonObject details(const TmdbTitle &title, bool withExtras, bool french);
    // Null when the series has no such season.
    static std::optional<QJsonObject> season(const TmdbTitle &series, int seasonNumber, bool french);

private:
    TmdbTitle remembered(TmdbTitle title);

    std::vector<TmdbTitle> m_demo;
    mutable std::mutex m_mutex;
    std::unordered_map<qint64, TmdbTitle> m_fakes;
};
