#pragma once

// What an Xtream portal says of a source's account (status, expiry, connections), one answer shared by
// every view of that source. None for a source that is not an Xtream portal, lacks its address or a
// credential, or whose portal cannot be read. Asked again only when the source's address, user name,
// password or User-Agent changes; the last answer stays until the new one is there.
#include "core/models/playlist.h"
#include "core/providers/provider.h"
#include "core/providers/provider_watch.h"
#include "features/playlist/data/xtream/xtream_parser.h"
#include "features/sources/providers/source_list_state.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class XtreamAccountInfoState : public QObject {
    Q_OBJECT

public:
    XtreamAccountInfoState(ProviderContainer &container, XtreamParser &parser, qint64 playlistId, QObject *parent = nullptr);
    ~XtreamAccountInfoState() override;

    // The portal has answered (or cannot be asked) at least once.
    bool settled() const { return m_settled; }
    const std::optional<XtreamAccountInfo> &value() const { return m_value; }

signals:
    void changed();

private:
    void follow();
    QCoro::Task<> load(quint64 generation, XtreamSource source);
    void publish(std::optional<XtreamAccountInfo> value);

    XtreamParser &m_parser;
    const qint64 m_playlistId;
    std::unique_ptr<ProviderWatch<SourceListState>> m_sources;
    // What the current answer was asked with; none before the first list, empty fields when not asked.
    std::optional<std::optional<XtreamSource>> m_readFrom;
    quint64 m_generation = 0;
    bool m_settled = false;
    std::optional<XtreamAccountInfo> m_value;
};

// By local source id.
extern const ProviderFamily<XtreamAccountInfoState, qint64> xtreamAccountInfoProvider;
