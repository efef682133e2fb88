#pragma once

// The cards of the version picker, in their sorted order, with what each card shows and its flags.
#include "shared/widgets/sources/source_picker_rules.h"

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class SourcePickerModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // Maps of SourceOption's fields.
    Q_PROPERTY(QVariantList options READ options WRITE setOptions NOTIFY changed)
    // The version playing now; empty (or null from QML) for none.
    Q_PROPERTY(QVariantMap currentOption READ currentOption WRITE setCurrentOption NOTIFY changed)
    // The row that takes the focus first; -1 without cards.
    Q_PROPERTY(int focusRow READ focusRow NOTIFY changed)

public:
    enum Role {
        OptionRole = Qt::UserRole + 1,
        ShownTitleRole,
        SourceLabelRole,
        CategoryRole,
        ResolutionRole,
        ResolutionColorRole,
        LanguageTagRole,
        CurrentRole,
        RecommendedRole,
        AutofocusRole,
    };

    explicit SourcePickerModel(QObject *parent = nullptr);

    const QVariantList &options() const { return m_options; }
    void setOptions(const QVariantList &options);
    const QVariantMap &currentOption() const { return m_current; }
    void setCurrentOption(const QVariantMap &option);
    int focusRow() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void changed();

private:
    void rebuild();

    QVariantList m_options;
    QVariantMap m_current;
    QList<SourceOption> m_sorted;
    QList<source_picker_rules::CardFlags> m_flags;
};
