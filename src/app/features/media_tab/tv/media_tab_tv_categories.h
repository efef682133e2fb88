#pragma once

// An on-demand tab's category names on a television (sensitive ones last, or behind one locked entry
// while the profile locks them), the parental check when that entry is chosen, and the tab's Down and
// Left rules for its grid. `contentType` ("MOVIE", "SERIES") names whose saved order counts.
#include "core/providers/provider_watch.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class CategoryOrdersView;
class ProfilePinPrompt;
class QQuickItem;
class ValueHolder;

class MediaTabTvCategories : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString contentType READ contentType WRITE setContentType NOTIFY contentTypeChanged)
    Q_PROPERTY(QStringList groups READ groups WRITE setGroups NOTIFY groupsChanged)
    Q_PROPERTY(QStringList names READ names NOTIFY namesChanged)
    Q_PROPERTY(bool sensitiveLocked READ sensitiveLocked NOTIFY namesChanged)
    // The name that stands for all sensitive categories while they are locked.
    Q_PROPERTY(QString lockedEntry READ lockedEntry CONSTANT)

public:
    explicit MediaTabTvCategories(QObject *parent = nullptr);
    ~MediaTabTvCategories() override;

    void setContainer(ProviderContainer *container) { m_container = container; }
    void setPrompt(ProfilePinPrompt *prompt) { m_prompt = prompt; }
    void attach();
    void classBegin() override {}
    void componentComplete() override { attach(); }

    const QString &contentType() const { return m_contentType; }
    void setContentType(const QString &contentType);
    const QStringList &groups() const { return m_groups; }
    void setGroups(const QStringList &groups);
    const QStringList &names() const { return m_names; }
    bool sensitiveLocked() const;
    static QString lockedEntry();

    // Asks for the parental PIN; `accessGranted` once it is given (or nothing is locked).
    Q_INVOKABLE void requestSensitiveAccess();
    QCoro::Task<bool> requestSensitiveAccessNow();
    // `extentBelow` is NaN while the grid has no scroll position.
    Q_INVOKABLE static bool trapsGridDown(bool loadingNextPage, bool focusInGrid, double extentBelow, double posterWidth,
                                          double deviceGap);
    Q_INVOKABLE static bool isAtLeftEdge(QQuickItem *focused, QQuickItem *grid);

signals:
    void contentTypeChanged();
    void groupsChanged();
    void namesChanged();
    void accessGranted();

private:
    void watchOrders();
    void update();

    ProviderContainer *m_container = nullptr;
    ProfilePinPrompt *m_prompt = nullptr;
    QString m_contentType;
    QStringList m_groups;
    QStringList m_names;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_locked;
    std::unique_ptr<ProviderWatch<CategoryOrdersView>> m_orders;
    std::unique_ptr<ProviderWatch<CategoryOrdersView>> m_ordersRead;
};
