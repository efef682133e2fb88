/*
 * Holds the error handling the home's rails share: one exception type that names the failed rail,
 * the wrapping of other errors into it, and the retry delays, which apply to that type alone. An
 * error must therefore be of this type, or have passed through asHomeSectionFailure, before
 * homeSectionRetry gives it a delay. The rest turns outcomes and debug events into text.
 */
#include "features/home/domain/home_section_result.h"

#include "core/errors/error_description.h"
#include "core/services/diagnostics_logger.h"

#include <array>

using namespace std::chrono_literals;

namespace {

// Indexed by the number of retries already made; its size is also the limit on retries.
constexpr std::array kRetryDelays{2000ms, 8000ms, 30000ms};

QString fieldText(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? value.toString() : QStringLiteral("null");
}

} // namespace

QString homeCatalogOutcomeName(HomeCatalogOutcome outcome)
{
    switch (outcome) {
    case HomeCatalogOutcome::answered:
        return QStringLiteral("answered");
    case HomeCatalogOutcome::filteredOut:
        return QStringLiteral("filteredOut");
    case HomeCatalogOutcome::notApplicable:
        return QStringLiteral("notApplicable");
    case HomeCatalogOutcome::failed:
        return QStringLiteral("failed");
    }
    return {};
}

// The text is built last because toString reads m_key and the cause held by the base class. It is
// kept as a member since what() returns a pointer into it.
HomeSectionUnavailableException::HomeSectionUnavailableException(HomeRailKey key, std::exception_ptr cause,
                                                                 std::optional<QString> stackTrace)
    : AppException(QStringLiteral("Home section ") + wireName(key) + QStringLiteral(" is unavailable"),
                   QStringLiteral("HOME_SECTION_UNAVAILABLE"), std::move(cause), std::move(stackTrace))
    , m_key(key)
    , m_text(toString().toUtf8())
{
}

QString HomeSectionUnavailableException::toString() const
{
    QString text = QStringLiteral("HomeSectionUnavailableException(") + wireName(m_key);
    if (cause())
        text += QStringLiteral(", cause: ") + ErrorDescription(cause()).text;
    return text + u')';
}

// Rethrowing is how the type behind the pointer is found, so error must not be null. A rail
// failure comes back as the same pointer, which avoids wrapping it twice.
std::exception_ptr asHomeSectionFailure(HomeRailKey key, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const HomeSectionUnavailableException &) {
        return error;
    } catch (...) {
        return std::make_exception_ptr(HomeSectionUnavailableException(key, error));
    }
}

// With 0 retries made the delay is 2000 ms, with 2 it is 30000 ms, and with 3 there is none. The
// range and null checks must come first, as they guard the array index and the rethrow.
std::optional<std::chrono::milliseconds> homeSectionRetry(int retriesMade, const std::exception_ptr &error)
{
    if (retriesMade < 0 || retriesMade >= static_cast<int>(kRetryDelays.size()) || !error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const HomeSectionUnavailableException &) {
        return kRetryDelays[static_cast<std::size_t>(retriesMade)];
    } catch (...) {
        return std::nullopt;
    }
}

QString homeDebugLine(const QString &event, const HomeDebugFields &fields)
{
    QString line = QStringLiteral("[DBG][HOME] ") + event;
    for (const auto &[key, value] : fields)
        line += u' ' + key + u'=' + fieldText(value);
    return line;
}

void logHomeDebug(const QString &event, const HomeDebugFields &fields)
{
    DiagnosticsLogger::developerLog(QStringLiteral("Home"), homeDebugLine(event, fields));
}
