#pragma once

// The categories of an on-demand tab for the active profile: the server catalogue's and the M3U
// sources' when the catalogue is published and answers, else the local ones; hidden ones removed and
// the saved order applied. A failing catalogue gives the local list; any other error an empty list.
// A selected category that is no longer listed is let go.
#include "core/concurrency/shared_task.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class ProviderContainer;
struct MediaTabKind;

// The active backend profile while its Xtream sources are published in the server catalogue; else none.
std::optional<QString> publishedCatalogueBackendId(ProviderContainer &container);

class MediaTabGroups : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList groups READ groups NOTIFY changed)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)

public:
    MediaTabGroups(ProviderContainer &container, const MediaTabKind &kind);
    ~MediaTabGroups() override;

    const std::optional<QStringList> &value() const { return m_value; }
    bool hasValue() const { return m_value.has_value(); }
    QStringList groups() const { return m_value.value_or(QStringList()); }
    SharedTask<QStringList> current() const { return m_current; }

    Q_INVOKABLE void recompute();

signals:
    void changed();

private:
    QCoro::Task<QStringList> compute(quint64 generation);

    ProviderContainer &m_container;
    const MediaTabKind &m_kind;
    std::optional<QStringList> m_value;
    SharedTask<QStringList> m_current;
    quint64 m_generation = 0;
    std::vector<std::shared_ptr<void>> m_watches;
};
