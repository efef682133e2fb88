#pragma once

// Lays items out in lines like words, with a separator between two neighbours only when both stand
// on the same line: a separator never begins or ends a line. Children come as item, separator, item,
// separator, item...; a separator of width 0 is a missing one (the items stay `spacing` apart).
#include <QList>
#include <QPointF>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <limits>

namespace separated_wrap {

struct Layout {
    QSizeF size;
    QList<QPointF> offsets;
    QList<bool> visible;
};

// `sizes` are the children's sizes in order; lines break where the next item and its separator no
// longer fit in `maxWidth`.
Layout layout(const QList<QSizeF> &sizes, double maxWidth, double spacing, double runSpacing);

} // namespace separated_wrap

class SeparatedWrapLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(double runSpacing READ runSpacing WRITE setRunSpacing NOTIFY spacingChanged)
    // The widest a line may grow; unbounded unless set.
    Q_PROPERTY(double maxWidth READ maxWidth WRITE setMaxWidth NOTIFY maxWidthChanged)

public:
    explicit SeparatedWrapLayout(QQuickItem *parent = nullptr);

    double spacing() const { return m_spacing; }
    void setSpacing(double spacing);
    double runSpacing() const { return m_runSpacing; }
    void setRunSpacing(double spacing);
    double maxWidth() const { return m_maxWidth; }
    void setMaxWidth(double width);

signals:
    void spacingChanged();
    void maxWidthChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void updatePolish() override;

private:
    void watch(QQuickItem *child);

    double m_spacing = 8;
    double m_runSpacing = 8;
    double m_maxWidth = std::numeric_limits<double>::infinity();
    // The separators hidden at line ends; other children keep their own visibility.
    QList<QQuickItem *> m_hidden;
};
