#pragma once

// The crash-reporting facade. This build sends nothing anywhere; a back end can be plugged in.
#include "core/errors/error_description.h"

#include <QString>

#include <functional>
#include <optional>

class CrashReportingService {
public:
    using Backend =
        std::function<void(const ErrorDescription &error, const std::optional<QString> &stackTrace, bool fatal)>;

    static CrashReportingService &instance();

    void recordError(const ErrorDescription &error, const std::optional<QString> &stackTrace, bool fatal);
    // Replaces the back end; an empty one records nothing.
    void setBackend(Backend backend);

private:
    CrashReportingService() = default;
    Backend m_backend;
};
