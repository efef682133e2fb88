/*
 * Hides or shows categories in bulk by country. load() reads the names of the three kinds of
 * content, groups them into country choices and ticks those the current hidden sets already amount
 * to. toggle() changes ticks in memory only, and apply() turns them into hide and show lists and
 * writes them through the three hidden-categories holders. As both load and apply suspend, they
 * work on copies and check that the controller still exists before touching members again;
 * m_applying keeps a load from replacing the choices during an apply.
 */
#include "features/settings/presentation/country_filter_controller.h"

#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/string_cleaner.h"
#include "features/categories/domain/hidden_category_names.h"
#include "features/categories/presentation/category_edit_context.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_providers.h"

#include <QPointer>

namespace {

const QString kCategory = QStringLiteral("SETTINGS");
constexpr int kSampleCount = 3;

// Kinds without categories are left out: 3 live, 0 movies and 2 series give two parts with one
// separator between them.
QString countsLine(const CategoryCountryChoice &choice, const AppLocalizations &l10n)
{
    QStringList parts;
    if (!choice.liveCategories.isEmpty())
        parts << l10n.settingsCountryLive() + QLatin1Char(' ') + QString::number(choice.liveCategories.size());
    if (!choice.movieCategories.isEmpty())
        parts << l10n.settingsCountryMovies() + QLatin1Char(' ') + QString::number(choice.movieCategories.size());
    if (!choice.seriesCategories.isEmpty())
        parts << l10n.settingsCountrySeries() + QLatin1Char(' ') + QString::number(choice.seriesCategories.size());
    return parts.join(QStringLiteral(" · "));
}

// Shows at most three repaired names. The ellipsis appears only when some are left out: three
// names have none, four show three and the ellipsis.
QString samplesLine(const CategoryCountryChoice &choice)
{
    const QStringList all = choice.categories();
    QStringList samples;
    for (const QString &name : all.mid(0, kSampleCount))
        samples << StringCleaner::fixEncoding(name).trimmed();
    return samples.join(QStringLiteral(", ")) + (all.size() > kSampleCount ? QStringLiteral("…") : QString());
}

CountryFilterController::Catalogue playlistCatalogue()
{
    CountryFilterController::Catalogue catalogue;
    catalogue.live = [](qint64 id) { return serviceLocator().get<PlaylistRepository>().getAllGroups(id); };
    catalogue.movies = [](qint64 id) { return serviceLocator().get<PlaylistRepository>().getMovieGroups(id); };
    catalogue.series = [](qint64 id) { return serviceLocator().get<PlaylistRepository>().getSeriesGroups(id); };
    catalogue.liveChannelNames = [](QSet<QString> groups, qint64 id) {
        return serviceLocator().get<PlaylistRepository>().getLiveChannelRawNamesByGroup(std::move(groups), id);
    };
    return catalogue;
}

} // namespace

// Construction starts no load; the choices stay empty until load() is called.
CountryFilterController::CountryFilterController(QObject *parent)
    : CountryFilterController(providerContainer(), playlistCatalogue(), [] { return CategoryEditContext::current().ensureEditAccess(); },
                              parent)
{
}

CountryFilterController::CountryFilterController(ProviderContainer &container, Catalogue catalogue, Access access, QObject *parent)
    : QObject(parent)
    , m_container(container)
    , m_catalogue(std::move(catalogue))
    , m_access(std::move(access))
{
}

CountryFilterController::~CountryFilterController() = default;

std::optional<qint64> CountryFilterController::profileId() const
{
    const qint64 id = m_container.read(activeProfileIdIntProvider)->value().toLongLong();
    return id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

QVariantList CountryFilterController::choices() const
{
    const AppLocalizations &l10n = AppTexts::instance().table();
    // The first two letters are the language: a locale name such as "fr_CA" gives "fr".
    const QString language = l10n.localeName().left(2);
    QVariantList list;
    for (const CategoryCountryChoice &choice : m_choices)
        list.append(QVariantMap{
            {QStringLiteral("key"), choice.key},
            {QStringLiteral("title"), choice.key == kNoCountryKey ? l10n.settingsCountryNone()
                                                                  : categoryCountryName(choice.key, language)},
            {QStringLiteral("counts"), countsLine(choice, l10n)},
            {QStringLiteral("samples"), samplesLine(choice)},
            {QStringLiteral("ticked"), m_ticked.contains(choice.key)},
        });
    return list;
}

// The group of categories without a country does not count, so a list holding only that group
// gives false, as does an empty one.
bool CountryFilterController::hasCountries() const
{
    return std::any_of(m_choices.begin(), m_choices.end(), [](const CategoryCountryChoice &c) { return c.key != kNoCountryKey; });
}

void CountryFilterController::load()
{
    // Loading now would clear the choices on screen and replace the running apply task in
    // m_running.
    if (m_applying)
        return;
    m_state = QStringLiteral("loading");
    m_choices.clear();
    m_ticked.clear();
    emit changed();
    m_running.emplace(runLoad(++m_generation));
}

// Without a profile nothing is read and the choices are built from empty name lists. Any failure
// other than that of the channel names leads to the "failed" state.
QCoro::Task<> CountryFilterController::runLoad(quint64 generation)
{
    const QPointer<CountryFilterController> self(this);
    const std::optional<qint64> profile = profileId();
    QList<CategoryCountryChoice> choices;
    QSet<QString> inForce;
    try {
        // The three hidden sets are read once, before the first wait. The names and the ticks thus
        // rest on the same snapshot, even if a category is hidden elsewhere while the catalogue is
        // being read.
        const QSet<QString> hiddenLive = m_container.read(hiddenLiveTvCategoriesProvider)->hiddenByUser();
        const QSet<QString> hiddenMovies = m_container.read(hiddenMoviesCategoriesProvider)->hiddenByUser();
        const QSet<QString> hiddenSeries = m_container.read(hiddenSeriesCategoriesProvider)->hiddenByUser();
        QStringList live, movies, series;
        QHash<QString, QStringList> channels;
        if (profile) {
            // A copy keeps the four functions alive across the waits, even if the controller is
            // destroyed.
            const Catalogue catalogue = m_catalogue;
            live = withHiddenCategories(co_await catalogue.live(*profile), hiddenLive);
            movies = withHiddenCategories(co_await catalogue.movies(*profile), hiddenMovies);
            series = withHiddenCategories(co_await catalogue.series(*profile), hiddenSeries);
            QSet<QString> european;
            // Channel names are fetched only for the live categories whose own name does not
            // settle the country, which keeps the extra read small or avoids it altogether.
            for (const QString &name : live)
                if (categoryCountryNeedsChannels(name))
                    european.insert(name);
            if (!european.isEmpty()) {
                // Channel names only refine the grouping, so a failure here is logged and the load
                // goes on with none of them.
                try {
                    channels = co_await catalogue.liveChannelNames(european, *profile);
                } catch (...) {
                    diagnostics().warning(kCategory, QStringLiteral("[Settings] Channel names of European categories not read"),
                                          std::nullopt, std::current_exception());
                }
            }
        }
        choices = categoryCountryChoices(live, channels, movies, series);
        inForce = categoryCountryChoicesInForce(choices, hiddenLive, hiddenMovies, hiddenSeries);
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[Settings] Country filter not loaded"), std::nullopt,
                              std::current_exception());
        if (self && generation == m_generation) {
            m_state = QStringLiteral("failed");
            emit changed();
        }
        co_return;
    }
    // A load overtaken by a newer one, or whose controller is gone, leaves no trace on the screen.
    if (!self || generation != m_generation)
        co_return;
    m_choices = choices;
    m_ticked = inForce;
    m_state = QStringLiteral("ready");
    emit changed();
}

// QSet::remove() returns whether the key was there, so one call both unticks and tells whether to
// tick instead. Before the choices are ready there is nothing to tick.
void CountryFilterController::toggle(const QString &key)
{
    if (m_state != u"ready")
        return;
    if (!m_ticked.remove(key))
        m_ticked.insert(key);
    emit changed();
}

void CountryFilterController::apply()
{
    if (!canApply())
        return;
    if (!profileId()) {
        // The hidden categories belong to a profile: without one nothing could be stored.
        emit notice(QStringLiteral("error"), AppTexts::instance().table().settingsCountryNoProfile());
        return;
    }
    // Passed by value, so the apply works on the ticks as they were at this moment.
    m_running.emplace(runApply(m_choices, m_ticked));
}

QCoro::Task<> CountryFilterController::runApply(QList<CategoryCountryChoice> choices, QSet<QString> ticked)
{
    const QPointer<CountryFilterController> self(this);
    // Kept in the coroutine's frame to the end, because the steps below hold pointers into it.
    const CategoryCountryVisibilities visibility = categoryCountryVisibility(choices, ticked);
    m_applying = true;
    emit changed();
    const Access access = m_access;
    const bool granted = co_await access();
    if (!self)
        co_return;
    // A refusal restores the screen without a notice and leaves the ticks as the user set them.
    if (!granted) {
        m_applying = false;
        emit changed();
        co_return;
    }
    emit applyStarted();
    const std::pair<const Provider<ActiveHiddenCategories> *, const CategoryCountryVisibility *> steps[] = {
        {&hiddenLiveTvCategoriesProvider, &visibility.live},
        {&hiddenMoviesCategoriesProvider, &visibility.movies},
        {&hiddenSeriesCategoriesProvider, &visibility.series},
    };
    ProviderContainer &container = m_container;
    bool failed = false;
    // Only the tabs whose hidden categories were written count; a tab that could not be written is a
    // failure, not a silent skip.
    qint64 hidden = 0;
    // The tabs are written one after the other, and a failure does not stop the next one or undo
    // the previous one. If live hides 4, movies throws and series hides 2, both successful writes
    // stay in place, but the outcome is reported as an error. The loop uses no members, so it
    // finishes even when the controller is gone.
    for (const auto &[provider, lists] : steps) {
        HiddenCategoriesNotifier *notifier = container.read(*provider)->notifier();
        if (!notifier)
            continue;
        try {
            if (co_await notifier->applyVisibility(lists->hide, lists->show))
                hidden += lists->hide.size();
            else
                failed = true;
        } catch (...) {
            failed = true;
            diagnostics().warning(kCategory, QStringLiteral("[Settings] Country filter not applied"), std::nullopt,
                                  std::current_exception());
        }
    }
    if (!self)
        co_return;
    // Cleared before the notice goes out, so a load() made in answer to it is accepted.
    m_applying = false;
    emit changed();
    const AppLocalizations &l10n = AppTexts::instance().table();
    if (failed) {
        emit notice(QStringLiteral("error"), l10n.settingsCountryApplyFailed());
        co_return;
    }
    emit notice(QStringLiteral("success"), hidden == 0   ? l10n.settingsCountryHiddenNone()
                                           : hidden == 1 ? l10n.settingsCountryHiddenOne()
                                                         : l10n.settingsCountryHiddenMany(int(hidden)));
}

QCoro::Task<> CountryFilterController::settled()
{
    // Emptying the slot before waiting lets a task started in the meantime be noticed and awaited
    // in the next round.
    while (m_running) {
        QCoro::Task<> running = std::move(*m_running);
        m_running.reset();
        co_await std::move(running);
    }
}
