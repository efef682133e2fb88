#pragma once

// What the source gate shows instead of, or as, its child: while the active profile's sources load, a
// waiting screen; when they cannot be read, the load error; a profile without sources first gets its
// sources from the account (once per profile, "Loading sources..."), then the add-source screen in its
// onboarding form, or the import error of the account's last source; any source, or no profile at all,
// lets the user through to the child.
#include "core/providers/provider_watch.h"
#include "features/profile/providers/active_profile_notifier.h"
#include "features/sources/providers/source_list_state.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class SourceGateModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString decision READ decision NOTIFY decisionChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY decisionChanged)
    Q_PROPERTY(QString importName READ importName NOTIFY decisionChanged)
    Q_PROPERTY(QString importMessage READ importMessage NOTIFY decisionChanged)
    Q_PROPERTY(QString importAddress READ importAddress NOTIFY decisionChanged)

public:
    explicit SourceGateModel(QObject *parent = nullptr);
    ~SourceGateModel() override;

    // "child", "syncing", "onboarding", "importError" or "error".
    QString decision() const { return m_decision; }
    QString errorMessage() const { return m_errorMessage; }
    QString importName() const;
    QString importMessage() const;
    QString importAddress() const;

    // The error's text without the exception's class word; a fixed sentence when empty.
    static QString formatLoadError(const QString &error);

    // Reads the sources again.
    Q_INVOKABLE void retry();
    // The import error's Retry: the account's sources are fetched again.
    Q_INVOKABLE void retryEmptySync();
    // The onboarding form saw a new source in the account: it is fetched.
    Q_INVOKABLE void importRemoteSource();

signals:
    void decisionChanged();

private:
    void update();
    QString emptyDecision(qint64 profileId);
    QCoro::Task<> recoverEmptyPlaylists(qint64 profileId);

    std::unique_ptr<ProviderWatch<SourceListState>> m_sources;
    std::unique_ptr<ProviderWatch<ActiveProfileNotifier>> m_profile;
    QMetaObject::Connection m_importErrorConnection;
    std::optional<qint64> m_emptySyncProfileId;
    std::optional<qint64> m_recoveringProfileId;
    QString m_decision = QStringLiteral("syncing");
    QString m_errorMessage;
};
