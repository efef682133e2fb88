#pragma once

// What the home's rails share: the answer of the server catalogue for a rail, the one failure of a rail,
// the rule that falls back to local rows, and when a failed rail loads again.
#include "core/errors/app_exception.h"
#include "features/home/domain/home_rail_key.h"

#include <QList>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

enum class HomeCatalogOutcome { answered, filteredOut, notApplicable, failed };

QString homeCatalogOutcomeName(HomeCatalogOutcome outcome);

template <typename Item> struct HomeCatalogResult {
    HomeCatalogOutcome outcome = HomeCatalogOutcome::notApplicable;
    QList<Item> items;

    // `rawCount` is the number of items the catalogue returned before they were checked and mirrored.
    static HomeCatalogResult fromPage(QList<Item> items, qsizetype rawCount)
    {
        if (!items.isEmpty())
            return {HomeCatalogOutcome::answered, std::move(items)};
        return {rawCount != 0 ? HomeCatalogOutcome::filteredOut : HomeCatalogOutcome::answered, {}};
    }
    static HomeCatalogResult notApplicable() { return {HomeCatalogOutcome::notApplicable, {}}; }
    static HomeCatalogResult failed() { return {HomeCatalogOutcome::failed, {}}; }
};

class HomeSectionUnavailableException : public AppException {
public:
    explicit HomeSectionUnavailableException(HomeRailKey key, std::exception_ptr cause = nullptr,
                                             std::optional<QString> stackTrace = std::nullopt);

    HomeRailKey key() const { return m_key; }
    QString toString() const;
    const char *what() const noexcept override { return m_text.constData(); }
    [[noreturn]] void raise() const override { throw *this; }

private:
    HomeRailKey m_key;
    QByteArray m_text;
};

// The failure of a rail's load: a rail failure as it is (whichever rail it names), anything else wrapped.
std::exception_ptr asHomeSectionFailure(HomeRailKey key, std::exception_ptr error);

// The delay before the next load of a failed rail (2 s, 8 s, 30 s), none once three retries were made
// or for any other failure.
std::optional<std::chrono::milliseconds> homeSectionRetry(int retriesMade, const std::exception_ptr &error);

// "[DBG][HOME] <event> k=v ...": to the developer log.
using HomeDebugFields = std::vector<std::pair<QString, QVariant>>;
QString homeDebugLine(const QString &event, const HomeDebugFields &fields = {});
void logHomeDebug(const QString &event, const HomeDebugFields &fields = {});

// A catalogue answer, with the M3U supplement after it; any other outcome falls back to the local rows,
// and only a failed catalogue with no local rows fails the rail. Loader errors pass through.
template <typename Item>
QCoro::Task<QList<Item>> resolveHomeSection(HomeRailKey key, HomeCatalogResult<Item> catalog,
                                            std::function<QCoro::Task<QList<Item>>()> localLoader,
                                            std::function<QCoro::Task<std::optional<QList<Item>>>()> supplementLoader)
{
    if (catalog.outcome == HomeCatalogOutcome::answered) {
        const std::optional<QList<Item>> supplement = co_await supplementLoader();
        if (supplement && !supplement->isEmpty())
            co_return catalog.items + *supplement;
        co_return catalog.items;
    }
    QList<Item> local = co_await localLoader();
    if (local.isEmpty() && catalog.outcome == HomeCatalogOutcome::failed)
        throw HomeSectionUnavailableException(key);
    co_return local;
}
