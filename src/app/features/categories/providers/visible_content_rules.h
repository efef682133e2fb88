#pragma once

// The one signal that every list on screen follows to judge its rows again: it moves once for whatever
// changed in one turn of the event loop among the profile's sensitive-content lock, the categories each
// kind of content leaves out (hidden by the user, or locked, a newly refreshed adult category included)
// and the sources' rows once a refresh settled. A screen that reads its rules once at load would keep
// showing what the lock now hides.
#include "core/providers/provider.h"
#include "core/providers/provider_watch.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class ActiveHiddenCategories;
class PlaylistRowsFollower;
class ValueHolder;

class VisibleContentRules : public QObject {
    Q_OBJECT

public:
    explicit VisibleContentRules(ProviderContainer &container);
    ~VisibleContentRules() override;

    // Moves by one with every `changed`.
    quint64 revision() const { return m_revision; }

signals:
    void changed();

private:
    void schedule();

    QTimer m_turn;
    quint64 m_revision = 0;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_lock;
    std::vector<std::unique_ptr<ProviderWatch<ActiveHiddenCategories>>> m_hidden;
    std::unique_ptr<PlaylistRowsFollower> m_rows;
};

extern const Provider<VisibleContentRules> visibleContentRulesProvider;
