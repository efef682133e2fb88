/*
 * Inserts one playlist and its films under the active profile in a single write job, then waits
 * for that job, so the rows are there when the profile's id is returned. A profile has to be
 * active before the call, since its id is read at once.
 */
#include "generated_films.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "features/profile/providers/active_profile_notifier.h"
#include "features/profile/providers/profile_providers.h"
#include "task_wait.h"

qint64 addGeneratedFilms(const GeneratedFilms &films)
{
    const qint64 profile = providerContainer().read(activeProfileNotifierProvider)->valueOrNull()->id;
    auto job = [profile, films](DbSession &s) {
        s.execute(QStringLiteral("INSERT INTO playlists (profile_id, name, url, type) VALUES (?, 'Generated', 'http://provider.test/generated.m3u', 'M3U')"),
                  {profile});
        // Picks up the id of the playlist inserted just above, which every film row refers to.
        const qint64 playlist = s.scalar(QStringLiteral("SELECT MAX(id) FROM playlists")).integer();
        for (int n = 0; n < films.count; ++n) {
            // With 40 categories, film 83 goes to "Generated 3".
            const QString group = films.categories > 1 ? QStringLiteral("Generated %1").arg(n % films.categories) : QStringLiteral("Generated");
            // Ratings repeat every 50 films: films 7 and 57 both get 5.7.
            const SqlValue rating = films.rated ? SqlValue(5.0 + (n % 50) / 10.0) : SqlValue();
            s.execute(QStringLiteral("INSERT INTO movies (profile_id, playlist_id, name, \"group\", stream_url, rating) VALUES (?, ?, ?, ?, ?, ?)"),
                      {profile, playlist, QStringLiteral("Film %1").arg(n, films.nameDigits, 10, QLatin1Char('0')), group,
                       QStringLiteral("http://provider.test/movie/%1.mp4").arg(n), rating});
        }
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
    return profile;
}
