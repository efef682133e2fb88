#include "gui/player_on_screen.h"

#include "core/database/app_database.h"
#include "core/database/tables/movies_table.h"
#include "core/di/service_locator.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_controls.h"
#include "features/player/providers/player_environment.h"

#include "task_wait.h"

#include <QQuickItem>

namespace gui {

EnginePlayerScreenState *playerScreenState(const GuiWindow &window)
{
    QQuickItem *screen = window.find(QStringLiteral("enginePlayerScreen"));
    return screen ? qobject_cast<EnginePlayerScreenState *>(screen->property("state").value<QObject *>()) : nullptr;
}

bool playerPlaysBeyond(GuiWindow &window, std::chrono::milliseconds beyond, std::chrono::milliseconds timeout)
{
    return window.waitUntil(
        [&] {
            EnginePlayerScreenState *screen = playerScreenState(window);
            return screen && screen->hasPlayer() && !screen->loading() && screen->player().state().playing &&
                   screen->player().state().position > beyond;
        },
        timeout);
}

bool leavePlayerWithBack(GuiWindow &window)
{
    using namespace std::chrono_literals;
    const auto controlsHidden = [&] {
        EnginePlayerScreenState *screen = playerScreenState(window);
        return !screen || !screen->controls().visible();
    };
    // Back over shown controls only hides them, and playing controls hide by themselves: pressed just as
    // they hide, that Back would close the player and a second one would reach the page below. So wait
    // for them to hide first; only controls that stay (a paused player) get a Back of their own.
    if (!window.waitUntil(controlsHidden, 8s)) {
        window.press(Qt::Key_Escape);
        if (!window.waitUntil(controlsHidden, 10s))
            return false;
    }
    if (!playerScreenState(window))
        return true;
    window.press(Qt::Key_Escape);
    return window.waitUntil([&] { return !playerScreenState(window); }, 20s);
}

Channel storedFilm(const QString &name, const QString &url)
{
    const qint64 profileId = PlayerServices::current().environment->activeProfileId().toLongLong();
    auto job = [=](DbSession &session) {
        const SqlValue playlist = session.scalar(QStringLiteral("SELECT id FROM playlists WHERE profile_id = ? LIMIT 1"), {profileId});
        MoviesCompanion row = MoviesCompanion::insert(profileId, playlist.integer(), name, url);
        row.group = QStringLiteral("Films");
        return session.insert(row);
    };
    Channel film;
    film.id = ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
    film.name = name;
    film.group = QStringLiteral("Films");
    film.streamUrl = url;
    film.itemType = QStringLiteral("MOVIE");
    film.duration = 360;
    return film;
}

} // namespace gui
