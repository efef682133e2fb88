#pragma once

// What the root view keeps besides choosing its home: the formatting locale of the chosen language,
// the traces of its branches, and, when the sign-in ends, a new count of the local profiles that the
// signed-out branch may open offline.
#include "core/providers/provider_watch.h"
#include "features/auth/providers/auth_notifier.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class RootViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit RootViewModel(QObject *parent = nullptr);
    ~RootViewModel() override;

    // "initial", "loading", "authenticated", "unauthenticated" or "error".
    static QString describeAuthBranch(AuthState::Kind kind);

    // The root view built its home for the sign-in state of this kind.
    Q_INVOKABLE void homeBuilt();

private:
    void onAuthState();

    std::unique_ptr<ProviderWatch<AuthNotifier>> m_auth;
    std::optional<bool> m_wasSignedIn;
    std::optional<QString> m_lastBranch;
};
