// orvik-bench-media-tab-join: the Movies tab pages through 100,000 films, 30 a page, half of them with
// a TMDB id and every one with an address that holds a login, as the catalogue's and the M3U sources'
// rows meet; times the join of each page with the cards listed before it. A page costs its own rows
// however deep the list: the target is that the second half of the walk takes at most 1.5 times as
// long as the first.
#include "core/providers/paginated_notifier.h"
#include "domain/movies/movie_item.h"
#include "features/media_tab/joined_titles.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kFilms = 100000;
constexpr int kPageSize = PaginatedNotifierBase::kPageSize;
constexpr int kPages = (kFilms + kPageSize - 1) / kPageSize;
constexpr double kTargetRatio = 1.5;

QList<MovieItem> page(int index)
{
    QList<MovieItem> films;
    for (int place = index * kPageSize; place < std::min(kFilms, (index + 1) * kPageSize); ++place) {
        MovieItem film;
        film.name = QStringLiteral("Film %1").arg(place);
        film.streamUrl = QStringLiteral("http://provider.test/movie/alice/s3cret/%1.mkv").arg(place);
        if (place % 2 == 1)
            film.tmdbId = QString::number(place);
        films.append(film);
    }
    return films;
}

} // namespace

int main()
{
    QList<MovieItem> shown;
    ListedTitleIdentities listed;
    qint64 halvesNs[2] = {0, 0};
    qint64 slowestNs = 0;
    for (int index = 0; index < kPages; ++index) {
        QList<MovieItem> rows = page(index);
        QElapsedTimer timer;
        timer.start();
        const QSet<QString> before = index > 0 ? listed.of(shown, 0, &MovieItem::titleIdentity) : QSet<QString>();
        shown.append(joinedTitles(before, std::move(rows), &MovieItem::titleIdentity));
        const qint64 spent = timer.nsecsElapsed();
        halvesNs[index < kPages / 2 ? 0 : 1] += spent;
        slowestNs = std::max(slowestNs, spent);
    }
    const double ratio = double(halvesNs[1]) / double(std::max<qint64>(1, halvesNs[0]));
    std::printf("join_films=%lld first_half_ms=%.1f second_half_ms=%.1f slowest_page_ms=%.3f ratio=%.2f (target at most %.1f)\n",
                qint64(shown.size()), double(halvesNs[0]) / 1e6, double(halvesNs[1]) / 1e6, double(slowestNs) / 1e6, ratio, kTargetRatio);
    return shown.size() == kFilms && ratio <= kTargetRatio ? 0 : 1;
}
