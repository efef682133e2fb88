#pragma once

// The state behind EpgSourcesScreen, the guide sources of one profile in priority order: each card's
// texts, its load progress and paused state, the actions enabled on it, and the page's work — reload
// all, and per source reload, enable, move, edit and delete. A card is busy while its own action runs,
// which keeps it from starting a second one; the list redraws from the store after every change.
#include "core/models/epg_source.h"
#include "features/epg/domain/sources/epg_source_card_rules.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QQmlParserStatus>
#include <QSet>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class EpgSourcesRepository;
class EpgSourcesWatch;

class EpgSourcesScreenModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(double profileId READ profileId WRITE setProfileId NOTIFY profileIdChanged)
    // "loading", "error" or "ready".
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(int count READ count NOTIFY statusChanged)
    Q_PROPERTY(bool refreshingAll READ refreshingAll NOTIFY refreshingAllChanged)
    // The add/edit form: title, name, url (masked when it holds credentials), masked, userAgent.
    Q_PROPERTY(QVariantMap editor READ editor NOTIFY editorChanged)

public:
    enum Role {
        SourceIdRole = Qt::UserRole + 1,
        NameRole,
        DisplayUrlRole,
        EnabledRole,
        AutoManagedRole,
        UserAgentRole,
        PriorityRole,
        PausedRole,
        BlockedMessageRole,
        HasProgressRole,
        ProgressTextRole,
        ProgressValueRole,
        BusyRole,
        ActionsRole,
    };

    explicit EpgSourcesScreenModel(QObject *parent = nullptr);
    // Null gives the application's repository.
    explicit EpgSourcesScreenModel(EpgSourcesRepository *repository, QObject *parent = nullptr);
    ~EpgSourcesScreenModel() override;

    void classBegin() override {}
    void componentComplete() override { start(); }
    void start();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    double profileId() const { return double(m_profileId); }
    void setProfileId(double id);
    QString status() const { return m_status; }
    int count() const { return int(m_sources.size()); }
    bool refreshingAll() const { return m_refreshingAll; }
    QVariantMap editor() const { return m_editor; }

    Q_INVOKABLE void refreshAll();
    Q_INVOKABLE void refresh(int row);
    Q_INVOKABLE void toggle(int row);
    // `delta` −1 moves up, +1 down.
    Q_INVOKABLE void move(int row, int delta);
    // Called once the user confirmed.
    Q_INVOKABLE void remove(int row);
    // The card's activation: the edit form, or for a playlist-linked source why it cannot be edited.
    Q_INVOKABLE void activate(int row);
    // Row −1 adds a source.
    Q_INVOKABLE void openEditor(int row);
    // False, with nothing saved, when a masked address still holds part of its mask.
    Q_INVOKABLE bool submitEditor(const QString &name, const QString &url, const QString &userAgent);

signals:
    void profileIdChanged();
    void statusChanged();
    void refreshingAllChanged();
    void editorChanged();
    void editorRequested();

private:
    using Action = std::function<QCoro::Task<>()>;

    EpgSourcesRepository *repository() const;
    void watch();
    void setSources(QList<EpgSource> sources);
    void progressChanged();
    const EpgSource *sourceAt(int row) const;
    QCoro::Task<> runSourceAction(qint64 sourceId, Action action, QString label, QString failureText);
    QCoro::Task<> runRefreshAll();
    QCoro::Task<> runMove(qint64 sourceId, int target, QString name);
    QCoro::Task<> runSave(EpgSource source, bool isNew, QString name, QString url, QString userAgent);
    void busyChanged(qint64 sourceId);
    void logFailure(const QString &label, const std::exception_ptr &error) const;

    EpgSourcesRepository *m_repository = nullptr;
    qint64 m_profileId = 0;
    QString m_status = QStringLiteral("loading");
    QList<EpgSource> m_sources;
    QSet<qint64> m_busy;
    bool m_refreshingAll = false;
    std::unique_ptr<EpgSourcesWatch> m_watch;
    QVariantMap m_editor;
    std::optional<EpgSource> m_edited;
    EpgSourceAddressField m_editedAddress;
    bool m_started = false;
};
