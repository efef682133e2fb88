#pragma once

// What the source gate shows instead of, or as, its child: while the active profile's sources load, a
// waiting screen; when they cannot be read, the load error; a profile without sources gets the
// add-source screen in its onboarding form; any source, or no profile at all, lets the user through to
// the child.
#include "core/providers/provider_watch.h"
#include "features/profile/providers/active_profile_notifier.h"
#include "features/sources/providers/source_list_state.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class SourceGateModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString decision READ decision NOTIFY decisionChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY decisionChanged)

public:
    explicit SourceGateModel(QObject *parent = nullptr);
    ~SourceGateModel() override;

    // "child", "syncing", "onboarding" or "error".
    QString decision() const { return m_decision; }
    QString errorMessage() const { return m_errorMessage; }

    // The error's text without the exception's class word; a fixed sentence when empty.
    static QString formatLoadError(const QString &error);

    // Reads the sources again.
    Q_INVOKABLE void retry();

signals:
    void decisionChanged();

private:
    void update();

    std::unique_ptr<ProviderWatch<SourceListState>> m_sources;
    std::unique_ptr<ProviderWatch<ActiveProfileNotifier>> m_profile;
    QString m_decision = QStringLiteral("syncing");
    QString m_errorMessage;
};
