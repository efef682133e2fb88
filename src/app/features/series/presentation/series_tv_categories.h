#pragma once

// The Series tab's category names on a television (sensitive ones last, or behind one locked entry while
// the profile locks them), the parental check when that entry is chosen, and the Down rule of its grid.
#include "core/providers/provider_watch.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class CategoryOrdersView;
class ProfilePinPrompt;
class ValueHolder;

class SeriesTvCategories : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QStringList groups READ groups WRITE setGroups NOTIFY groupsChanged)
    Q_PROPERTY(QStringList names READ names NOTIFY namesChanged)
    Q_PROPERTY(bool sensitiveLocked READ sensitiveLocked NOTIFY namesChanged)
    // The name that stands for all sensitive categories while they are locked.
    Q_PROPERTY(QString lockedEntry READ lockedEntry CONSTANT)

public:
    explicit SeriesTvCategories(QObject *parent = nullptr);
    ~SeriesTvCategories() override;

    void setContainer(ProviderContainer *container) { m_container = container; }
    void setPrompt(ProfilePinPrompt *prompt) { m_prompt = prompt; }
    void attach();
    void classBegin() override {}
    void componentComplete() override { attach(); }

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

signals:
    void groupsChanged();
    void namesChanged();
    void accessGranted();

private:
    void update();

    ProviderContainer *m_container = nullptr;
    ProfilePinPrompt *m_prompt = nullptr;
    QStringList m_groups;
    QStringList m_names;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_locked;
    std::unique_ptr<ProviderWatch<CategoryOrdersView>> m_orders;
    std::unique_ptr<ProviderWatch<CategoryOrdersView>> m_ordersRead;
};
