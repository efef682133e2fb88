#pragma once

// The state of a paged list: what is loaded so far, whether more may come, and how the last fetch went.
// Every builder returns a new state; a state is never changed in place.
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// Has-more and the total of a list, counted after its page was shown.
struct PageCount {
    bool hasMore = false;
    std::optional<int> totalCount;
};

template<typename T>
struct PaginationResult {
    QList<T> items;
    bool hasMore = false;
    std::optional<int> totalCount;
    // Runs once the page is shown, when counting would hold it back; its answer replaces has-more and
    // the total above, which stand meanwhile.
    std::function<QCoro::Task<PageCount>()> countAfterShown{};
};

template<typename T>
struct PaginatedState {
    QList<T> items;
    // Pages loaded so far, which is also the next page to fetch.
    int page = 0;
    bool hasMore = true;
    bool isLoading = false;
    std::optional<QString> error;
    std::optional<int> totalCount;

    struct Changes {
        std::optional<QList<T>> items{};
        std::optional<int> page{};
        std::optional<bool> hasMore{};
        std::optional<bool> isLoading{};
        // Outer empty: keep; inner empty: clear.
        std::optional<std::optional<QString>> error{};
        std::optional<std::optional<int>> totalCount{};
    };

    static PaginatedState initial() { return {}; }

    static PaginatedState reset(bool hasMore, QList<T> items, std::optional<int> totalCount, int pages = 1)
    {
        return {std::move(items), pages, hasMore, false, std::nullopt, totalCount};
    }

    PaginatedState loading() const { return {items, page, hasMore, true, std::nullopt, totalCount}; }

    PaginatedState success(bool moreAvailable, const QList<T> &newItems, std::optional<int> total) const
    {
        QList<T> all = items;
        all.append(newItems);
        return {std::move(all), page + 1, moreAvailable, false, std::nullopt, total};
    }

    PaginatedState failure(QString errorText) const
    {
        return {items, page, hasMore, false, std::move(errorText), totalCount};
    }

    PaginatedState copyWith(const Changes &changes) const
    {
        return {changes.items.value_or(items),
                changes.page.value_or(page),
                changes.hasMore.value_or(hasMore),
                changes.isLoading.value_or(isLoading),
                changes.error.value_or(error),
                changes.totalCount.value_or(totalCount)};
    }

    bool hasItems() const { return !items.isEmpty(); }
    bool hasErrorWithNoItems() const { return error.has_value() && items.isEmpty(); }
    bool isFirstLoad() const { return page == 0 && items.isEmpty() && (isLoading || !error.has_value()); }

    QString toString() const
    {
        const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
        return QStringLiteral("PaginatedState(items: %1, page: %2, hasMore: %3, isLoading: %4, error: %5)")
            .arg(items.size())
            .arg(page)
            .arg(flag(hasMore), flag(isLoading), error.value_or(QStringLiteral("null")));
    }

    bool operator==(const PaginatedState &) const = default;
};
