/*
 * Turns the state of a background loader into a few properties that share one change signal.
 * attach() builds the watch on that loader once; the getters go through loader() and, before that,
 * fall back to hidden, 0 and an empty text. cancel() is passed on to the loader and does nothing
 * before attach().
 */
#include "features/settings/presentation/settings_loading_status.h"

#include "core/l10n/app_texts.h"
#include "core/providers/provider_watch.h"
#include "core/startup/background_content_loader.h"

SettingsLoadingStatus::SettingsLoadingStatus(QObject *parent)
    : QObject(parent)
{
}

// Defaulted here, where ProviderWatch is a complete type that unique_ptr can delete.
SettingsLoadingStatus::~SettingsLoadingStatus() = default;

void SettingsLoadingStatus::attach()
{
    if (m_loader)
        return;
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    m_loader = std::make_unique<ProviderWatch<BackgroundContentLoader>>(container, backgroundContentLoaderProvider,
                                                                        &BackgroundContentLoader::changed, [this] { emit changed(); });
    // Bindings may have read the fallback values before the loader was held, so they are told once
    // by hand.
    emit changed();
}

BackgroundContentLoader *SettingsLoadingStatus::loader() const
{
    return m_loader ? m_loader->holder() : nullptr;
}

bool SettingsLoadingStatus::shown() const
{
    const BackgroundContentLoader *current = loader();
    return current && (current->state() == BackgroundLoaderState::loading || current->state() == BackgroundLoaderState::error);
}

double SettingsLoadingStatus::progress() const
{
    const BackgroundContentLoader *current = loader();
    return current ? current->progress() : 0.0;
}

QString SettingsLoadingStatus::text() const
{
    const BackgroundContentLoader *current = loader();
    if (!current)
        return QString();
    const int loaded = current->loadedMovieCategories() + current->loadedSeriesCategories();
    const int total = current->totalMovieCategories() + current->totalSeriesCategories();
    // The percentage is cut, not rounded: a progress of 0.378 shows as 37.
    return AppTexts::instance().table().backgroundLoadingCategoriesProgress(loaded, total, int(current->progress() * 100));
}

void SettingsLoadingStatus::cancel()
{
    if (BackgroundContentLoader *current = loader())
        current->cancelLoading();
}
