#pragma once

// The profile's sensitive-content lock as the on-demand tabs, the search and the home apply it: while it
// is locked, adult categories are listed as one locked entry, and their titles leave every list, count
// and search. Choosing the locked entry asks for the parental PIN, which opens them for the session.
#include "core/providers/provider_watch.h"
#include "core/utils/sensitive_category_policy.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

class ProfilePinPrompt;
class ValueHolder;

bool sensitiveContentLocked(ProviderContainer &container);
// The sensitive names of `groups` while the content is locked, else none.
QSet<QString> lockedSensitiveGroups(bool locked, const QStringList &groups);
// `items` without those of a sensitive category while the content is locked.
template <typename Item, typename GroupOf> Item withoutSensitiveGroups(bool locked, Item items, GroupOf groupOf)
{
    using std::erase_if;
    if (locked)
        erase_if(items, [&groupOf](const auto &item) { return isSensitiveCategoryName(std::invoke(groupOf, item)); });
    return items;
}
// Asks for the parental PIN when the content is locked; true once it is open. A prompt that cannot run
// leaves it locked.
QCoro::Task<bool> requestSensitiveContentAccess(ProviderContainer &container, ProfilePinPrompt *prompt);

// A tab's category names for its sidebar or selector: `names` with the locked entry in place of the
// sensitive ones while the content is locked, `namesWithoutLocked` with none of them.
class SensitiveCategoryLock : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QStringList groups READ groups WRITE setGroups NOTIFY groupsChanged)
    Q_PROPERTY(QStringList names READ names NOTIFY namesChanged)
    Q_PROPERTY(QStringList namesWithoutLocked READ namesWithoutLocked NOTIFY namesChanged)
    Q_PROPERTY(bool locked READ locked NOTIFY namesChanged)
    Q_PROPERTY(QString lockedEntry READ lockedEntry CONSTANT)

public:
    explicit SensitiveCategoryLock(QObject *parent = nullptr);
    ~SensitiveCategoryLock() override;

    // Tests give their own container and prompt; by default the process ones.
    void setContainer(ProviderContainer *container) { m_container = container; }
    void setPrompt(ProfilePinPrompt *prompt) { m_prompt = prompt; }
    void attach();
    void classBegin() override {}
    void componentComplete() override { attach(); }

    const QStringList &groups() const { return m_groups; }
    void setGroups(const QStringList &groups);
    QStringList names() const;
    QStringList namesWithoutLocked() const;
    bool locked() const;
    static QString lockedEntry() { return kLockedSensitiveCategory; }

    // `accessGranted` once the PIN is given (or nothing is locked any more).
    Q_INVOKABLE void requestAccess();

signals:
    void groupsChanged();
    void namesChanged();
    void accessGranted();

private:
    QCoro::Task<> requestAccessNow();

    ProviderContainer *m_container = nullptr;
    ProfilePinPrompt *m_prompt = nullptr;
    QStringList m_groups;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_locked;
};
