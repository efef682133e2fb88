#pragma once

// The state holder of every paged list (live channels, movies, series, favourites, watched lists).
// A subclass supplies only `fetchPage`; pages are 30 items. Each loadMore, refresh, reload in place and
// clear raises a generation number, and only the answer of the latest request is applied.
//
// Build one with makePaginatedNotifier, which starts loading the first page at once. An answer that
// arrives after the holder is gone is dropped; `fetchPage` itself must not touch the holder after its
// own awaits unless it guards against that.
#include "core/providers/paginated_state.h"

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

// What QML reads of a paged list; the items themselves reach views through the feature's list model.
class PaginatedNotifierBase : public QObject {
    Q_OBJECT
    Q_PROPERTY(int itemCount READ itemCount NOTIFY stateChanged)
    Q_PROPERTY(int page READ page NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    // -1 while the source does not know it.
    Q_PROPERTY(int totalCount READ totalCount NOTIFY stateChanged)
    Q_PROPERTY(bool hasItems READ hasItems NOTIFY stateChanged)
    Q_PROPERTY(bool hasErrorWithNoItems READ hasErrorWithNoItems NOTIFY stateChanged)
    Q_PROPERTY(bool isFirstLoad READ isFirstLoad NOTIFY stateChanged)

public:
    static constexpr int kPageSize = 30;

    using QObject::QObject;

    Q_INVOKABLE virtual void loadMore() = 0;
    Q_INVOKABLE virtual void refresh(bool keepCurrentItems = true) = 0;
    Q_INVOKABLE virtual void clear() = 0;

    virtual int itemCount() const = 0;
    virtual int page() const = 0;
    virtual bool hasMore() const = 0;
    virtual bool isLoading() const = 0;
    virtual QString error() const = 0;
    virtual int totalCount() const = 0;
    virtual bool hasItems() const = 0;
    virtual bool hasErrorWithNoItems() const = 0;
    virtual bool isFirstLoad() const = 0;

signals:
    void stateChanged();

protected:
    static void logFailure(const char *operation, const QString &error);
};

template<typename T>
class PaginatedNotifier : public PaginatedNotifierBase {
public:
    using PaginatedNotifierBase::PaginatedNotifierBase;

    const PaginatedState<T> &state() const { return m_state; }

    void loadMore() override
    {
        if (m_state.isLoading || !m_state.hasMore)
            return;
        const quint64 generation = ++m_generation;
        setState(m_state.loading());
        fetch(m_state.page, generation, Mode::append);
    }

    void refresh(bool keepCurrentItems = true) override
    {
        const quint64 generation = ++m_generation;
        ++m_itemsRevision;
        PaginatedState<T> next = PaginatedState<T>::initial();
        next.isLoading = true;
        if (keepCurrentItems && m_state.hasItems()) {
            next.items = m_state.items;
            next.totalCount = m_state.totalCount;
        }
        setState(std::move(next));
        fetch(0, generation, Mode::replace);
    }

    // Reads the loaded pages again one after the other and shows them in place of the old ones once all
    // are read: rows that changed under the list leave the user where they were in it. The old items
    // stay shown meanwhile.
    void reloadInPlace()
    {
        const int pages = std::max(1, m_state.page);
        const quint64 generation = ++m_generation;
        ++m_itemsRevision;
        m_reloaded = {generation, {}};
        setState(m_state.loading());
        reload(pages, generation);
    }

    void clear() override
    {
        ++m_generation;
        ++m_itemsRevision;
        setState(PaginatedState<T>::initial());
    }

    // Puts a fresher copy of one shown item in its place; the page, loading and error stay as they are.
    void replaceItem(qsizetype index, T item)
    {
        PaginatedState<T> next = m_state;
        next.items[index] = std::move(item);
        ++m_itemsRevision;
        setState(std::move(next));
    }

    // Takes one shown item out, as a repeat of another; a known total counts one fewer.
    void removeItem(qsizetype index)
    {
        PaginatedState<T> next = m_state;
        next.items.removeAt(index);
        ++m_itemsRevision;
        if (next.totalCount && *next.totalCount > 0)
            next.totalCount = *next.totalCount - 1;
        setState(std::move(next));
    }

    int itemCount() const override { return static_cast<int>(m_state.items.size()); }
    int page() const override { return m_state.page; }
    bool hasMore() const override { return m_state.hasMore; }
    bool isLoading() const override { return m_state.isLoading; }
    QString error() const override { return m_state.error.value_or(QString()); }
    int totalCount() const override { return m_state.totalCount.value_or(-1); }
    bool hasItems() const override { return m_state.hasItems(); }
    bool hasErrorWithNoItems() const override { return m_state.hasErrorWithNoItems(); }
    bool isFirstLoad() const override { return m_state.isFirstLoad(); }
    // The shown page's has-more and total are still being counted.
    bool isCounting() const { return m_countingGeneration == m_generation; }

protected:
    virtual QCoro::Task<PaginationResult<T>> fetchPage(int page, int pageSize) = 0;

    // The items of the pages before the one `fetchPage` is asked for: while the list reloads in place,
    // those it has read again so far, else the shown ones.
    const QList<T> &itemsBeforeFetchedPage() const
    {
        return m_reloaded.generation == m_generation ? m_reloaded.items : m_state.items;
    }
    // Raised whenever those items change other than by a page added at their end, so that what a
    // subclass read of them on one page may serve the next.
    quint64 itemsRevision() const { return m_itemsRevision; }

private:
    enum class Mode { append, replace };

    void setState(PaginatedState<T> state)
    {
        m_state = std::move(state);
        emit stateChanged();
    }

    // The answer of a task, or the text of what it threw.
    template<typename R>
    struct Outcome {
        std::optional<R> value;
        QString failure;
    };

    template<typename R>
    static QCoro::Task<Outcome<R>> outcomeOf(QCoro::Task<R> task)
    {
        Outcome<R> outcome;
        try {
            outcome.value = co_await std::move(task);
        } catch (const std::exception &error) {
            outcome.failure = QString::fromUtf8(error.what());
        } catch (...) {
            outcome.failure = QStringLiteral("unknown error");
        }
        co_return outcome;
    }

    QCoro::Task<> fetch(int page, quint64 generation, Mode mode)
    {
        const QPointer<PaginatedNotifierBase> alive(this);
        QCoro::Task<PaginationResult<T>> fetching = fetchPage(page, kPageSize);
        auto [answer, failure] = co_await outcomeOf(std::move(fetching));
        if (!alive || generation != m_generation)
            co_return;
        if (!answer) {
            logFailure(mode == Mode::append ? "loadMore" : "refresh", failure);
            setState(m_state.failure(failure));
        } else if (mode == Mode::append) {
            setState(m_state.success(answer->hasMore, answer->items, answer->totalCount));
        } else {
            ++m_itemsRevision;
            setState(PaginatedState<T>::reset(answer->hasMore, std::move(answer->items), answer->totalCount));
        }
        if (answer && answer->countAfterShown)
            co_await count(std::move(answer->countAfterShown), generation, mode);
    }

    QCoro::Task<> reload(int pages, quint64 generation)
    {
        const QPointer<PaginatedNotifierBase> alive(this);
        PaginationResult<T> last;
        int read = 0;
        do {
            QCoro::Task<PaginationResult<T>> fetching = fetchPage(read, kPageSize);
            auto [answer, failure] = co_await outcomeOf(std::move(fetching));
            if (!alive || generation != m_generation)
                co_return;
            if (!answer) {
                logFailure("reload", failure);
                m_reloaded = {};
                setState(m_state.failure(failure));
                co_return;
            }
            m_reloaded.items.append(answer->items);
            last = std::move(*answer);
            ++read;
        } while (read < pages && last.hasMore);
        ++m_itemsRevision;
        setState(PaginatedState<T>::reset(last.hasMore, std::exchange(m_reloaded, {}).items, last.totalCount, read));
        if (last.countAfterShown)
            co_await count(std::move(last.countAfterShown), generation, Mode::replace);
    }

    QCoro::Task<> count(std::function<QCoro::Task<PageCount>()> counting, quint64 generation, Mode mode)
    {
        const QPointer<PaginatedNotifierBase> alive(this);
        m_countingGeneration = generation;
        QCoro::Task<PageCount> task = counting();
        const auto [counted, failure] = co_await outcomeOf(std::move(task));
        if (!alive || generation != m_generation)
            co_return;
        m_countingGeneration.reset();
        if (!counted) {
            logFailure(mode == Mode::append ? "loadMore" : "refresh", failure);
            setState(m_state.failure(failure));
        } else {
            setState(m_state.copyWith({.hasMore = counted->hasMore, .totalCount = counted->totalCount}));
        }
    }

    PaginatedState<T> m_state = PaginatedState<T>::initial();
    quint64 m_generation = 0;
    quint64 m_itemsRevision = 0;
    std::optional<quint64> m_countingGeneration;
    // The pages a reload in place has read so far, for the generation it runs in.
    struct Reloaded {
        std::optional<quint64> generation;
        QList<T> items;
    } m_reloaded;
};

// Builds a paged list holder and starts loading its first page.
template<typename Notifier, typename... Args>
std::unique_ptr<Notifier> makePaginatedNotifier(Args &&...args)
{
    auto notifier = std::make_unique<Notifier>(std::forward<Args>(args)...);
    notifier->loadMore();
    return notifier;
}
