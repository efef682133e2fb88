/*
 * Connects the source forms to the application's repositories, providers and account sync. The
 * form obtains a profile id it may write to, has its source checked and saved through the playlist
 * repository, then calls refreshAfterSave so that the lists are read again. Adding a source
 * reports false for one already stored, without changing it. The playlist repository is resolved
 * once at construction; the other services are looked up when a call needs them.
 */
#include "features/sources/data/source_form_services.h"

#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "core/storage/preferences_store.h"
#include "core/sync/account_sync.h"
#include "features/playlist/data/playlist_rows_revision.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/presentation/profile_pin_dialog.h"
#include "features/profile/providers/profile_providers.h"
#include "features/sources/providers/source_edit_access.h"
#include "features/sources/providers/source_list_providers.h"

#include <QGuiApplication>

namespace {

ActiveProfileNotifier &activeProfile()
{
    return *providerContainer().read(activeProfileNotifierProvider);
}

} // namespace

ApplicationSourceFormServices::ApplicationSourceFormServices()
    : m_playlists(serviceLocator().get<PlaylistRepository>())
{
}

QCoro::Task<PlaylistSourceHealthResult> ApplicationSourceFormServices::checkM3uLink(Playlist probe, CancelToken token)
{
    co_return co_await m_playlists.checkNewM3uLink(probe, token);
}

QCoro::Task<std::optional<XtreamAccountInfo>> ApplicationSourceFormServices::fetchAccountInfo(XtreamSource source)
{
    co_return co_await serviceLocator().get<XtreamParser>().fetchAccountInfo(source);
}

QCoro::Task<std::optional<Playlist>> ApplicationSourceFormServices::playlist(qint64 playlistId)
{
    co_return co_await m_playlists.getPlaylistById(playlistId);
}

qint64 ApplicationSourceFormServices::activeProfileId() const
{
    const std::optional<Profile> &profile = activeProfile().valueOrNull();
    // 0 stands for no active profile.
    return profile ? profile->id : 0;
}

QCoro::Task<qint64> ApplicationSourceFormServices::writableProfileId()
{
    ProfileRepository &profiles = profileRepositoryOf(providerContainer());
    if (const std::optional<Profile> &active = activeProfile().valueOrNull()) {
        // The id is copied before the wait: `active` refers into the notifier's value, which may
        // be replaced while this coroutine is suspended.
        const qint64 id = active->id;
        // The notifier may still hold a profile whose row is gone, so the row is looked up before
        // its id is used. If it is missing, the repository names the active profile instead.
        if (co_await profiles.getProfile(id))
            co_return id;
    }
    const Profile profile = co_await profiles.getActiveProfile();
    // Refreshed before returning, so that activeProfileId() does not go on answering from the
    // outdated value.
    co_await activeProfile().refresh();
    co_return profile.id;
}

QCoro::Task<std::optional<QString>> ApplicationSourceFormServices::ensureBackendId(qint64 profileId)
{
    const std::optional<QString> id = co_await profileRepositoryOf(providerContainer()).ensureBackendId(profileId);
    // The profile may just have received its backend id, so the notifier's copy is loaded again
    // before the caller goes on.
    co_await activeProfile().refresh();
    co_return id;
}

// A source the profile already has is refused before the add: the repository's add would adopt it
// and rename it after the form, locally only.
QCoro::Task<bool> ApplicationSourceFormServices::addM3u(PlaylistRepository::M3uAdd add)
{
    if (co_await m_playlists.hasStoredSource(add.profileId, QStringLiteral("M3U"), add.url))
        co_return false;
    co_await m_playlists.addM3UPlaylist(add);
    co_return true;
}

QCoro::Task<bool> ApplicationSourceFormServices::updateM3u(qint64 playlistId, QString name, QString url, std::optional<QString> epgUrl)
{
    co_return co_await m_playlists.updateM3UPlaylist(playlistId, name, url, epgUrl);
}

// Checked before the account is asked to prepare the portal, so that it keeps one copy too.
QCoro::Task<bool> ApplicationSourceFormServices::addXtream(PlaylistRepository::XtreamAdd add)
{
    // The user name goes into the check along with the address, since one portal can serve several
    // accounts.
    if (co_await m_playlists.hasStoredSource(add.profileId, QStringLiteral("XTREAM"), add.url, add.username))
        co_return false;
    co_await m_playlists.addXtreamPlaylist(add);
    co_return true;
}

QCoro::Task<bool> ApplicationSourceFormServices::updateXtream(PlaylistRepository::XtreamEdit edit)
{
    co_return co_await m_playlists.updateXtreamPlaylist(edit);
}

void ApplicationSourceFormServices::refreshAfterSave(bool contentChanged)
{
    // A save that left the content alone, such as a new name, needs only the list of sources read
    // again; otherwise everything that depends on the sources is invalidated.
    if (contentChanged)
        invalidateSourceDependents(providerContainer());
    else
        providerContainer().invalidate(playlistsProvider);
}

QCoro::Task<std::optional<QSet<QString>>> ApplicationSourceFormServices::fetchServerPlaylistIds(qint64 profileId)
{
    ServiceLocator &locator = serviceLocator();
    // Without an account sync the server's ids are unknown, which is not the same as an empty set,
    // meaning that the server has none.
    if (!locator.isRegistered<AccountSync>())
        co_return std::nullopt;
    co_return co_await locator.get<AccountSync>().fetchServerPlaylistIds(profileId);
}

PreferencesStore &ApplicationSourceFormServices::preferences()
{
    return serviceLocator().get<PreferencesStore>();
}

Clock &ApplicationSourceFormServices::clock()
{
    return providerContainer().clock();
}

bool ApplicationSourceFormServices::inForeground() const
{
    // A process without a GUI application object counts as being in the foreground. With one, only
    // the active state does, so a visible window that has lost the focus does not.
    return !qGuiApp || qGuiApp->applicationState() == Qt::ApplicationActive;
}

QCoro::Task<bool> ApplicationSourceFormServices::maySave()
{
    // The decision is left to the shared edit check, which is given the PIN dialogs to ask
    // through.
    return maySourcesBeEdited(providerContainer(), ProfilePinDialogs::instance());
}
