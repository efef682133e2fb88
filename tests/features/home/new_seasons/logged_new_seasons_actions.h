#pragma once

// Scripted new-season actions that write each call into one log, in the order they came, and fail
// where a test asks them to.
#include "features/home/new_seasons/new_seasons_actions.h"

#include <QStringList>

#include <stdexcept>

class LoggedNewSeasonsActions : public NewSeasonsActions {
public:
    explicit LoggedNewSeasonsActions(QStringList &log) : m_log(log) {}

    QCoro::Task<> reloadSeriesInfo(qint64 seriesId) override
    {
        m_log.append(QStringLiteral("reload %1").arg(seriesId));
        co_return;
    }
    QCoro::Task<std::optional<NewEpisodesStateData>> newEpisodesInfo(qint64 profileId, qint64 seriesId) override
    {
        m_log.append(QStringLiteral("info %1 %2").arg(profileId).arg(seriesId));
        if (failInfo)
            throw std::runtime_error("store down");
        co_return info;
    }
    QCoro::Task<> markSeen(qint64 profileId, qint64 seriesId) override
    {
        m_log.append(QStringLiteral("seen %1 %2").arg(profileId).arg(seriesId));
        if (failMarking)
            throw std::runtime_error("backend down");
        co_return;
    }
    QCoro::Task<int> markAllSeen(qint64 profileId) override
    {
        m_log.append(QStringLiteral("all %1").arg(profileId));
        co_return unseen;
    }
    QCoro::Task<> refreshFromServer(qint64 profileId) override
    {
        m_log.append(QStringLiteral("check %1").arg(profileId));
        co_await whileChecking();
        if (failCheck)
            throw std::runtime_error("check failed");
    }

    std::optional<NewEpisodesStateData> info;
    int unseen = 0;
    bool failInfo = false;
    bool failMarking = false;
    bool failCheck = false;

protected:
    // What a check waits for before it ends; nothing by default.
    virtual QCoro::Task<> whileChecking() { co_return; }

    QStringList &m_log;
};
