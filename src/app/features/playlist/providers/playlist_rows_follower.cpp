/*
 * Starts a kSettle timer on each change of the playlist rows, replacing the pending one, and runs
 * the list's callback when it fires.
 */
#include "features/playlist/providers/playlist_rows_follower.h"

#include "features/playlist/data/playlist_rows_revision.h"

PlaylistRowsFollower::PlaylistRowsFollower(Clock &clock, std::function<void()> onRowsChanged, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_onRowsChanged(std::move(onRowsChanged))
{
    connect(&PlaylistRowsRevision::instance(), &PlaylistRowsRevision::changed, this, [this] {
        m_settling = m_clock.startTimer(kSettle, [this] {
            // The list may end its follower from inside the call.
            const std::function<void()> onRowsChanged = m_onRowsChanged;
            // From here on only the local copy is used, no member.
            m_settling.reset();
            onRowsChanged();
        });
    });
}

PlaylistRowsFollower::~PlaylistRowsFollower() = default;
