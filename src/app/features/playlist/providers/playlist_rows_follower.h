#pragma once

// Tells a list that the sources' rows changed under it (a refresh, an import, a removal), once they
// settle: a refresh writes its rows in several steps, and the list reads them again only once.
#include "core/utils/clock.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

class PlaylistRowsFollower : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSettle{400};

    PlaylistRowsFollower(Clock &clock, std::function<void()> onRowsChanged, QObject *parent = nullptr);
    ~PlaylistRowsFollower() override;

private:
    Clock &m_clock;
    std::function<void()> m_onRowsChanged;
    std::unique_ptr<ClockTimer> m_settling;
};
