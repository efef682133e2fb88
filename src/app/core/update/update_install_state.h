#pragma once

// The state of the in-place installer dialog: idle, downloading (with a whole percentage), verifying or
// installing; after a failure other than a cancellation, the retry form. It decides what the dialog
// shows and which buttons it has.
#include "core/update/app_update_models.h"

#include <QString>

#include <optional>

class AppLocalizations;

class UpdateInstallState {
public:
    bool idle() const { return !m_progress.has_value(); }
    bool failed() const { return m_failed; }
    const std::optional<WindowsUpdateProgress> &progress() const { return m_progress; }

    void started();
    // Answers whether the view has to be rebuilt: only a new phase or a new whole percent counts.
    bool progressed(const WindowsUpdateProgress &progress);
    // `cancelled`: the user cancelled or refused the elevation prompt; no failure text then.
    void finishedWithError(bool cancelled);

    // The whole percent of a download fraction (0.427 gives 42).
    static int wholePercent(double fraction);
    // "Downloading… 42 %", "Verifying the update…" ...; empty when idle.
    QString statusText(const AppLocalizations &texts) const;

    bool showsCancel() const;
    bool showsLater(bool mandatory) const { return idle() && !mandatory; }
    bool primaryEnabled() const { return idle(); }
    // A Back request closes the dialog only when idle and the update is optional.
    bool backCloses(bool mandatory) const { return idle() && !mandatory; }

private:
    std::optional<WindowsUpdateProgress> m_progress;
    bool m_failed = false;
};
