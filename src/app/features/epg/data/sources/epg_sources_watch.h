#pragma once

// The live list of one profile's guide sources in priority order (disabled ones included, removed
// playlist-linked ones left out), as `EpgSourcesRepository::watchSources` hands it out: a new list after
// every change of the guide sources.
#include "core/models/epg_source.h"

#include <QList>
#include <QObject>

#include <optional>

class EpgSourcesWatch : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Empty until the first list arrived.
    const std::optional<QList<EpgSource>> &latest() const { return m_latest; }

    void publish(QList<EpgSource> sources);
    void fail(const QString &message);

signals:
    void sourcesChanged();
    void failed(const QString &message);

private:
    std::optional<QList<EpgSource>> m_latest;
};
