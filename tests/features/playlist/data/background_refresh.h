#pragma once

// A refresh the test does not wait for, so that it can act while the refresh runs: once the refresh
// has ended, `ended` is set and `failure` holds what it threw, if anything.
#include "features/playlist/data/playlist_repository.h"

#include <QCoro/QCoroTask>

struct BackgroundRefresh {
    std::exception_ptr failure;
    bool ended = false;
};

inline QCoro::Task<> refreshInBackground(PlaylistRepository &repository, qint64 playlistId, RefreshControl control,
                                         BackgroundRefresh &outcome)
{
    try {
        co_await repository.refreshSavingToAccount(playlistId, QStringLiteral("test"), std::move(control));
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    outcome.ended = true;
}
