#pragma once

// One list of downloads as the views show it: a title, a status line, a progress and the actions the
// status allows. Fed by a watch of the downloads table; while the profile locks its sensitive content,
// the downloads of a sensitive category are not listed.
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/categories/providers/visible_content_rules.h"
#include "features/downloads/data/downloads_repository.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class DownloadListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
    enum Role {
        DownloadIdRole = Qt::UserRole + 1,
        TitleRole,
        StatusLineRole,
        ProgressRole,
        StatusRole,
        PosterRole,
        EpisodeRole,
        // A completed download whose file is no longer on disk.
        FileMissingRole,
    };

    explicit DownloadListModel(QObject *parent = nullptr);

    using Filter = std::function<bool(const DownloadItem &)>;

    // Follows `watch` from now on (none: an empty list), keeping the rows `filter` accepts; the completed
    // rows for which `fileMissing` holds are marked so each time the list is read.
    void follow(std::unique_ptr<DownloadsRepository::ListWatch> watch, Filter filter = {}, Filter fileMissing = {});

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_items.size()); }
    bool loaded() const { return m_loaded; }
    std::optional<DownloadItem> at(int row) const;
    const QList<DownloadItem> &items() const { return m_items; }

    static QString titleOf(const DownloadItem &item);
    static QString statusLineOf(const DownloadItem &item, const QString &languageCode, bool fileMissing = false);

signals:
    void countChanged();
    void loadedChanged();

private:
    void refresh();
    QCoro::Task<> show(quint64 generation, QList<DownloadItem> items, bool loaded);
    void apply(QList<DownloadItem> items, bool loaded);

    std::unique_ptr<DownloadsRepository::ListWatch> m_watch;
    Filter m_filter;
    Filter m_fileMissing;
    QList<DownloadItem> m_items;
    QSet<qint64> m_missing;
    bool m_loaded = false;
    std::unique_ptr<ProviderWatch<VisibleContentRules>> m_rules;
    quint64 m_generation = 0;
};
