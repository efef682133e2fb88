/*
 * Stores a new list before signalling it; a failure keeps the last list.
 */
#include "features/epg/data/sources/epg_sources_watch.h"

void EpgSourcesWatch::publish(QList<EpgSource> sources)
{
    m_latest = std::move(sources);
    emit sourcesChanged();
}

void EpgSourcesWatch::fail(const QString &message)
{
    emit failed(message);
}
