#pragma once

// The rows of a categories column: the "all" entry first, then the groups in the order given, each shown
// under its custom name, else its cleaned name, else its raw name.
#include <QAbstractListModel>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class CategoryListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList groups READ groups WRITE setGroups NOTIFY groupsChanged)
    Q_PROPERTY(QVariantMap customNames READ customNames WRITE setCustomNames NOTIFY customNamesChanged)
    Q_PROPERTY(QString allLabel MEMBER m_allLabel NOTIFY allLabelChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, LabelRole, IsAllRole };

    explicit CategoryListModel(QObject *parent = nullptr);

    static QString displayCategoryLabel(const QString &name, const QString &customName);

    const QStringList &groups() const { return m_groups; }
    void setGroups(const QStringList &groups);
    const QVariantMap &customNames() const { return m_customNames; }
    void setCustomNames(const QVariantMap &names);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The row of a group (0 for the all entry, which `name` empty stands for).
    Q_INVOKABLE int rowOf(const QString &name) const;

signals:
    void groupsChanged();
    void customNamesChanged();
    void allLabelChanged();

private:
    QStringList m_groups;
    QVariantMap m_customNames;
    QString m_allLabel;
};
