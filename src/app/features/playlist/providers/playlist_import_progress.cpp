/*
 * Holds the latest progress report as properties and emits one `changed` per report, after all
 * fields are set.
 */
#include "features/playlist/providers/playlist_import_progress.h"

#include <QPointer>

PlaylistProgressCallback PlaylistImportProgress::callback()
{
    // The callback may outlive this object; the QPointer is null by then and the report is
    // dropped.
    return [self = QPointer<PlaylistImportProgress>(this)](int step, const QString &text, int done, int total) {
        if (self)
            self->report(step, text, done, total);
    };
}

void PlaylistImportProgress::report(int step, const QString &text, int done, int total)
{
    m_running = true;
    m_step = step;
    m_text = text;
    m_done = done;
    m_total = total;
    emit changed();
}

void PlaylistImportProgress::finish()
{
    // Step, text and counts keep their last values.
    m_running = false;
    emit changed();
}
