#pragma once

// The rows of the grid guide: one channel each, with the cards of its programmes inside the six-hour
// window, placed on the shared timeline, and the channel's offset chip. Rows are built by the list only
// as they scroll into view; a row hands it only the cards that fall inside the window.
#include "core/models/channel.h"
#include "features/epg/domain/epg_guide_queries_types.h"
#include "features/tv_guide/domain/grid_card_geometry.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <vector>

struct EpgViewportData;

class EpgGridRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by EpgGridScreenModel")

public:
    enum Role { ChannelIdRole = Qt::UserRole + 1, NameRole, LogoRole, OffsetLabelRole, HasOffsetRole, CardsRole };

    struct Row {
        Channel channel;
        QList<EpgProgramSlice> slices;
        int offsetMinutes = 0;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setWindow(const EpgViewportData &data, const QDateTime &now);
    void setMetrics(const GridTimelineMetrics &metrics);
    void setReminderKeys(QSet<QString> keys);
    void setCleanNames(bool clean);

    int size() const { return int(m_rows.size()); }
    const Row *row(int index) const;
    const EpgProgramSlice *slice(int rowIndex, int sliceIndex) const;
    // The channel's name as the row shows it.
    QString displayName(int index) const;

private:
    QVariantList cardsOf(const Row &row) const;
    void cardsChanged();

    std::vector<Row> m_rows;
    QDateTime m_windowStart;
    QDateTime m_windowEnd;
    QDateTime m_now;
    GridTimelineMetrics m_metrics;
    QSet<QString> m_reminderKeys;
    bool m_cleanNames = true;
};
