#pragma once

// What the user holds over a refresh they started: its progress, and a stop that is honoured while
// nothing stored has changed yet (the download, the parse, the checks). Once the new list is being
// written it is written to its end, so the catalogue is always the old list or the new one.
#include "core/database/db_session.h"
#include "core/errors/app_exception.h"
#include "core/network/cancel_token.h"
#include "features/playlist/providers/playlist_import_progress.h"

struct RefreshControl {
    CancelToken cancel;
    PlaylistProgressCallback onProgress;
    // From this call on, `cancel` is no longer taken.
    std::function<void()> onWriteStarted;
    // Written by the refresh's swap too, after the catalogue (the stamp of the source's row).
    std::function<void(DbSession &)> alsoInSwap;
};

// The user stopped a refresh, or an add (whose new source is then taken back).
class RefreshCancelledException : public AppException {
public:
    static constexpr const char *kCode = "REFRESH_CANCELLED";

    RefreshCancelledException();

    [[noreturn]] void raise() const override { throw *this; }

    // Throws when `cancel` was cancelled: called just before the first write of a refresh.
    static void throwIfCancelled(const CancelToken &cancel);
    static bool is(const std::exception_ptr &failure);
    // How a run that `cancel` stopped ended: stopped, whatever broke off on the way.
    static std::exception_ptr stopOr(const CancelToken &cancel, std::exception_ptr failure);
};
