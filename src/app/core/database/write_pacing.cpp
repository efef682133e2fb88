#include "core/database/write_pacing.h"

#include "core/errors/error_description.h"
#include "core/services/diagnostics_service.h"

#include <QCoro/QCoroTimer>

#include <array>

namespace WritePacing {
namespace {

constexpr std::array<std::chrono::milliseconds, 3> kLockRetryDelays{std::chrono::milliseconds(150),
                                                                    std::chrono::milliseconds(350),
                                                                    std::chrono::milliseconds(750)};

} // namespace

QCoro::Task<> yieldToEventLoop()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

QCoro::Task<> yieldCooperatively(qsizetype index, qsizetype step)
{
    if (index > 0 && index % step == 0)
        co_await yieldToEventLoop();
}

bool isDatabaseLockError(const std::exception_ptr &error)
{
    const QString text = ErrorDescription(error).text.toLower();
    return text.contains(u"database is locked") || text.contains(u"database table is locked")
        || text.contains(u"sqlite_busy");
}

QCoro::Task<> runWithDatabaseLockRetry(std::function<QCoro::Task<>()> action, QString label, qint64 playlistId,
                                       Clock &clock)
{
    for (std::size_t retry = 0;; ++retry) {
        std::exception_ptr failure;
        try {
            co_await action();
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!isDatabaseLockError(failure) || retry == kLockRetryDelays.size())
            std::rethrow_exception(failure);
        const auto delay = kLockRetryDelays[retry];
        diagnostics().info(QStringLiteral("DATABASE"),
                           QStringLiteral("[DB] Retrying %1 after database lock (playlistId=%2, attempt=%3, "
                                          "delayMs=%4): %5")
                               .arg(label)
                               .arg(playlistId)
                               .arg(retry + 1)
                               .arg(delay.count())
                               .arg(ErrorDescription(failure).text));
        co_await clock.sleep(delay);
    }
}

} // namespace WritePacing
