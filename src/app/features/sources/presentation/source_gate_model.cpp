#include "features/sources/presentation/source_gate_model.h"

#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/utils/text_spaces.h"
#include "features/profile/providers/profile_providers.h"
#include "features/sources/providers/source_list_providers.h"

SourceGateModel::SourceGateModel(QObject *parent)
    : QObject(parent)
{
    m_sources = std::make_unique<ProviderWatch<SourceListState>>(providerContainer(), playlistsProvider, &SourceListState::changed,
                                                                 [this] { update(); });
    m_profile = std::make_unique<ProviderWatch<ActiveProfileNotifier>>(providerContainer(), activeProfileNotifierProvider,
                                                                       &ActiveProfileNotifier::stateChanged, [this] { update(); });
    update();
}

SourceGateModel::~SourceGateModel() = default;

QString SourceGateModel::formatLoadError(const QString &error)
{
    QString text = TextSpaces::trimmed(error);
    if (text.isEmpty())
        return AppTexts::instance().table().sourceGateLoadFailed();
    for (const QLatin1String word : {QLatin1String("Exception:"), QLatin1String("Bad state:")}) {
        const qsizetype at = text.indexOf(word);
        if (at >= 0)
            text.remove(at, word.size());
    }
    return TextSpaces::trimmed(text);
}

void SourceGateModel::retry()
{
    providerContainer().invalidate(playlistsProvider);
}

void SourceGateModel::update()
{
    const SourceListState &sources = *m_sources->holder();
    QString decision;
    const ActiveProfileNotifier &profile = *m_profile->holder();
    const bool noProfile = !profile.isLoading() && !profile.valueOrNull();
    switch (noProfile ? SourceListState::Status::data : sources.status()) {
    case SourceListState::Status::loading:
        // A list already shown stays while it reloads.
        decision = m_decision == QLatin1String("child") ? m_decision : QStringLiteral("syncing");
        break;
    case SourceListState::Status::error:
        decision = QStringLiteral("error");
        m_errorMessage = formatLoadError(sources.errorText());
        break;
    case SourceListState::Status::data:
        decision = noProfile || !sources.playlists().isEmpty() ? QStringLiteral("child") : QStringLiteral("onboarding");
        break;
    }
    if (decision == m_decision && decision != QLatin1String("error"))
        return;
    m_decision = decision;
    emit decisionChanged();
}
