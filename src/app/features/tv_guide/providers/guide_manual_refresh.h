#pragma once

// The guide refresh a user asks for from a guide screen (or the guide settings): reloads the profile's
// guide sources, then has every guide view reload what it shows, and gives the line to tell the user,
// which says so when there was nothing to update. It never throws.
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class ProviderContainer;

struct GuideRefreshOutcome {
    // The snack bar that tells it: "success", "info" (nothing to update) or "error".
    QString kind;
    QString message;
};

QCoro::Task<GuideRefreshOutcome> refreshGuideSources(ProviderContainer &container, std::optional<qint64> profileId);
