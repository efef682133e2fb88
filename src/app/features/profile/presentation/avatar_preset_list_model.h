#pragma once

// The tiles of one tab of the avatar picker: the tab's offered presets, with a retired preset that the
// profile carries first.
#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

struct AvatarPreset;

class AvatarPresetListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int category READ category WRITE setCategory NOTIFY categoryChanged)
    Q_PROPERTY(QString currentId READ currentId WRITE setCurrentId NOTIFY currentIdChanged)
    // The row of the current avatar's tile, -1 when the tab does not hold it.
    Q_PROPERTY(int currentRow READ currentRow NOTIFY currentIdChanged)

public:
    enum Role { presetIdRole = Qt::UserRole + 1, labelRole, currentRole };

    explicit AvatarPresetListModel(QObject *parent = nullptr);

    int category() const { return m_category; }
    void setCategory(int category);
    const QString &currentId() const { return m_currentId; }
    void setCurrentId(const QString &currentId);
    int currentRow() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void categoryChanged();
    void currentIdChanged();

private:
    void reload();

    int m_category = 0;
    QString m_currentId;
    std::vector<const AvatarPreset *> m_presets;
};
