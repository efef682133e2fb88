#pragma once

// Warms the artwork of a tab's cards in the background: the provider's details of the title first, then
// its TMDB match and details while TMDB is on. At most 4 cards of a page are warmed, never one title
// twice at a time, and a card is replaced in place only when what it shows changed. A failed warm-up
// leaves the list as it was.
#include "core/providers/paginated_notifier.h"
#include "core/services/diagnostics_service.h"

#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// What a card shows of a title, and what tells whether TMDB can give it more.
struct CardArtwork {
    // The image the card shows.
    std::optional<QString> poster;
    std::optional<QString> tmdbTitle;
    std::optional<QString> tmdbId;
    std::optional<QString> backdrop;
};

namespace CardArtworkRules {
inline constexpr int kWarmupsPerPage = 4;
// A card without an image or a TMDB title; with TMDB on, also a matched card whose image is not TMDB's.
bool needsWarmup(const CardArtwork &card, bool tmdbOn);
// Same image, TMDB title and backdrop, each trimmed.
bool showsTheSame(const CardArtwork &shown, const CardArtwork &warmed);
} // namespace CardArtworkRules

// How one kind of title is warmed, and how the list holds it; the steps get the title's local row id.
template <typename Item, typename Row> struct CardWarmupSteps {
    // Names the kind in the failure log ("Series", "Movie").
    QString kind;
    QString tmdbReason;
    std::function<qint64(const Row &)> id;
    std::function<CardArtwork(const Row &)> artwork;
    std::function<QCoro::Task<>(qint64)> loadProviderDetails;
    std::function<QCoro::Task<std::optional<Row>>(qint64)> read;
    std::function<QCoro::Task<bool>(qint64)> ensureTmdbId;
    std::function<QCoro::Task<bool>(qint64, QString)> loadTmdbDetails;
    // The local row of a listed item, none for an item of the server catalogue.
    std::function<const Row *(const Item &)> rowOf;
    // What makes rows one title on a page (see cardTitleKey); empty for a row that is a title of its own.
    std::function<QString(const Row &)> titleKey;
    std::function<Item(Row)> itemOf;
};

void logCardWarmupFailure(const QString &kind, qint64 id, const QString &error);
// Rows of one TMDB id in one category: pages that walk the categories list a title once in each.
QString cardTitleKey(const QString &group, const std::optional<QString> &tmdbId);

template <typename Item, typename Row> class CardArtworkWarmup {
public:
    CardArtworkWarmup(PaginatedNotifier<Item> &list, CardWarmupSteps<Item, Row> steps)
        : m_list(&list)
        , m_shared(std::make_shared<Shared>(Shared{std::move(steps), {}}))
    {
    }

    // Starts, without waiting, the warm-ups of the first cards of a page that need one.
    template <typename Rows> void schedule(const Rows &rows, bool tmdbOn)
    {
        int started = 0;
        for (const Row &row : rows) {
            if (started == CardArtworkRules::kWarmupsPerPage)
                break;
            if (!CardArtworkRules::needsWarmup(m_shared->steps.artwork(row), tmdbOn))
                continue;
            ++started;
            const qint64 id = m_shared->steps.id(row);
            if (m_shared->inFlight.contains(id))
                continue;
            m_shared->inFlight.insert(id);
            warm(m_shared, m_list, id, tmdbOn);
        }
    }

    bool isWarming(qint64 id) const { return m_shared->inFlight.contains(id); }
    bool isWarmingAny() const { return !m_shared->inFlight.isEmpty(); }

private:
    struct Shared {
        CardWarmupSteps<Item, Row> steps;
        QSet<qint64> inFlight;
    };

    // Works on the list as it stands at its end; the list may be gone by then.
    static QCoro::Task<> warm(std::shared_ptr<Shared> shared, QPointer<PaginatedNotifierBase> list, qint64 id, bool tmdbOn)
    {
        const CardWarmupSteps<Item, Row> &steps = shared->steps;
        try {
            co_await steps.loadProviderDetails(id);
            std::optional<Row> row = co_await steps.read(id);
            if (row && tmdbOn && CardArtworkRules::needsWarmup(steps.artwork(*row), true)) {
                const bool matched = co_await steps.ensureTmdbId(id);
                if (matched) {
                    co_await steps.loadTmdbDetails(id, steps.tmdbReason);
                    row = co_await steps.read(id);
                }
            }
            if (row && list)
                place(static_cast<PaginatedNotifier<Item> &>(*list), steps, std::move(*row));
        } catch (const std::exception &error) {
            logCardWarmupFailure(steps.kind, id, QString::fromUtf8(error.what()));
        } catch (...) {
            logCardWarmupFailure(steps.kind, id, QStringLiteral("unknown error"));
        }
        shared->inFlight.remove(id);
    }

    static void place(PaginatedNotifier<Item> &list, const CardWarmupSteps<Item, Row> &steps, Row row)
    {
        const qint64 id = steps.id(row);
        const QList<Item> &items = list.state().items;
        for (qsizetype index = 0; index < items.size(); ++index) {
            const Row *shown = steps.rowOf(items[index]);
            if (!shown || steps.id(*shown) != id)
                continue;
            const bool changed = !CardArtworkRules::showsTheSame(steps.artwork(*shown), steps.artwork(row));
            // Matched on TMDB just now, the row may be a version of a title listed already, which a
            // page read now would list once: the later of the two leaves.
            const std::optional<qsizetype> other = sameTitleAs(items, steps, row, index);
            if (other)
                list.removeItem(std::max(index, *other));
            if (changed && (!other || *other > index))
                list.replaceItem(index, steps.itemOf(std::move(row)));
            return;
        }
    }

    static std::optional<qsizetype> sameTitleAs(const QList<Item> &items, const CardWarmupSteps<Item, Row> &steps, const Row &row, qsizetype index)
    {
        const QString key = steps.titleKey ? steps.titleKey(row) : QString();
        if (key.isEmpty())
            return std::nullopt;
        for (qsizetype other = 0; other < items.size(); ++other) {
            const Row *listed = other == index ? nullptr : steps.rowOf(items[other]);
            if (listed && steps.titleKey(*listed) == key)
                return other;
        }
        return std::nullopt;
    }

    QPointer<PaginatedNotifierBase> m_list;
    std::shared_ptr<Shared> m_shared;
};
