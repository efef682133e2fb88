#pragma once

// The guide refresh a user asks for from a guide screen: reloads the profile's guide sources, then has
// every guide view reload what it shows, and gives the line to tell the user. It never throws.
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class ProviderContainer;

struct GuideRefreshOutcome {
    bool succeeded = false;
    QString message;
};

QCoro::Task<GuideRefreshOutcome> refreshGuideSources(ProviderContainer &container, std::optional<qint64> profileId);
