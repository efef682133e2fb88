#include "features/playlist/data/playlist_rows_revision.h"

PlaylistRowsRevision &PlaylistRowsRevision::instance()
{
    static PlaylistRowsRevision revision;
    return revision;
}

void PlaylistRowsRevision::bump()
{
    PlaylistRowsRevision &self = instance();
    ++self.m_revision;
    emit self.changed(self.m_revision);
}
