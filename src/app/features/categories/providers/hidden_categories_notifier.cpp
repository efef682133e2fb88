/*
 * Keeps one profile's hidden names in m_state and expresses each edit as a Change, so that it can
 * be replayed on a table read that was already under way. load() replaces the state with the
 * stored names plus those replayed changes, and the write methods go through apply() and then
 * pushToBackend(). toggleCategory applies before writing, the bulk methods after. With a profile
 * id of 0 or less, nothing is written or pushed and the state is empty.
 */
#include "features/categories/providers/hidden_categories_notifier.h"

#include "core/concurrency/background_task.h"
#include "core/services/diagnostics_service.h"
#include "features/categories/data/hidden_categories_repository.h"

namespace {

const QString kCategory = QStringLiteral("HiddenCategories");

// The first load runs on its own; its failure is logged, the state stays empty.
QCoro::Task<> firstLoadOf(QPointer<QObject> owner, std::function<QCoro::Task<>()> load, QString logTag)
{
    try {
        if (owner)
            co_await load();
    } catch (...) {
        diagnostics().warning(kCategory, logTag + QStringLiteral("state not read: ") + redactedErrorText(std::current_exception()));
    }
}

} // namespace

HiddenCategoriesNotifier::HiddenCategoriesNotifier(HiddenCategoriesRepository &repository, QString contentType, QString logTag, qint64 profileId,
                                                   BackendIdOf backendIdOf, QObject *parent)
    : QObject(parent)
    , m_repository(repository)
    , m_contentType(std::move(contentType))
    , m_logTag(std::move(logTag))
    , m_profileId(profileId)
    , m_backendIdOf(std::move(backendIdOf))
{
    const std::function<QCoro::Task<>()> first = [this]() { return load(); };
    // The task starts running at once and goes on after its handle is dropped. A load that needn't
    // wait therefore finishes inside this constructor, before anyone can connect to `changed`.
    firstLoadOf(QPointer<QObject>(this), first, m_logTag);
}

void HiddenCategoriesNotifier::setState(QSet<QString> state)
{
    if (state == m_state)
        return;
    QSet<QString> previous = std::exchange(m_state, std::move(state));
    emit changed(previous, m_state);
}

// The order decides the result: on {A, B}, show {B, C} with hide {C} first leaves {A} and then
// gives {A, C}.
QSet<QString> HiddenCategoriesNotifier::Change::appliedTo(QSet<QString> names) const
{
    if (showAll)
        names.clear();
    names.subtract(show);
    names.unite(hide);
    return names;
}

void HiddenCategoriesNotifier::apply(Change change)
{
    setState(change.appliedTo(m_state));
    ++m_changeSerial;
    // A change is noted only while a read is under way, since a read that starts later begins
    // after it.
    if (m_readsRunning > 0)
        m_changesDuringReads.emplace_back(m_changeSerial, std::move(change));
}

QCoro::Task<> HiddenCategoriesNotifier::load()
{
    QPointer<HiddenCategoriesNotifier> self(this);
    std::exception_ptr failure;
    if (m_profileId <= 0) {
        setState({});
    } else {
        // Changes with a higher serial came after this read began. With 4 here and changes 5 and 6
        // made meanwhile, both are replayed in that order; a second read begun at 5 replays only
        // 6.
        const quint64 seenUpTo = m_changeSerial;
        ++m_readsRunning;
        std::optional<QSet<QString>> names;
        try {
            names = co_await m_repository.getHiddenCategories(m_contentType, m_profileId);
        } catch (...) {
            // Held back so that the read count is lowered and the first load completed before the
            // error goes on to the caller.
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        if (names) {
            for (const auto &[serial, change] : m_changesDuringReads)
                if (serial > seenUpTo)
                    names = change.appliedTo(std::move(*names));
            setState(std::move(*names));
        }
        // Overlapping reads share the list, so it is emptied only when the last of them ends.
        if (--m_readsRunning == 0)
            m_changesDuringReads.clear();
    }
    m_firstLoad.complete(!failure);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> HiddenCategoriesNotifier::refresh()
{
    co_await load();
}

QCoro::Task<> HiddenCategoriesNotifier::toggleCategory(QString categoryName)
{
    if (m_profileId <= 0)
        co_return;
    QPointer<HiddenCategoriesNotifier> self(this);
    // Taken before apply() changes the state, because the write below must go the same way as the
    // toggle.
    const bool wasHidden = m_state.contains(categoryName);
    const Change toggle = wasHidden ? Change{.show = {categoryName}} : Change{.hide = {categoryName}};
    apply(toggle);
    try {
        if (wasHidden)
            co_await m_repository.showCategory(categoryName, m_contentType, m_profileId);
        else
            co_await m_repository.hideCategory(categoryName, m_contentType, m_profileId);
    } catch (...) {
        diagnostics().warning(kCategory, m_logTag + QStringLiteral("toggle failed, rollback: ") + redactedErrorText(std::current_exception()));
        // The opposite change undoes this one name and keeps others made during the write; after a
        // failed hide of A it shows A. Going through apply() lets a running read replay the
        // rollback as well.
        if (self)
            apply(Change{.show = toggle.hide, .hide = toggle.show});
        co_return;
    }
    if (self)
        co_await pushToBackend();
}

QCoro::Task<> HiddenCategoriesNotifier::hideAllCategories(QStringList categoryNames)
{
    if (m_profileId <= 0)
        co_return;
    QPointer<HiddenCategoriesNotifier> self(this);
    QString error;
    try {
        co_await m_repository.hideCategories(categoryNames, m_contentType, m_profileId);
    } catch (...) {
        // C++ allows no co_await inside a catch block, so the text is carried out and the reload
        // happens below.
        error = redactedErrorText(std::current_exception());
    }
    if (!self)
        co_return;
    if (!error.isEmpty()) {
        co_await showStoredStateAfterFailure(QStringLiteral("hideAllCategories"), error);
        co_return;
    }
    apply(Change{.hide = QSet<QString>(categoryNames.begin(), categoryNames.end())});
    co_await pushToBackend();
}

QCoro::Task<> HiddenCategoriesNotifier::showAllCategories()
{
    if (m_profileId <= 0)
        co_return;
    QPointer<HiddenCategoriesNotifier> self(this);
    co_await m_repository.showAllCategories(m_contentType, m_profileId);
    if (!self)
        co_return;
    // A showAll change, and not a plain setState({}), so that a running read also drops the names
    // it brings.
    apply(Change{.showAll = true});
    co_await pushToBackend();
}

QCoro::Task<bool> HiddenCategoriesNotifier::applyVisibility(QStringList hide, QStringList show)
{
    if (m_profileId <= 0)
        co_return false;
    QPointer<HiddenCategoriesNotifier> self(this);
    QString error;
    try {
        // Shown first and hidden second, in the same order as Change::appliedTo, so that table and
        // memory agree on a name in both lists.
        co_await m_repository.showCategories(show, m_contentType, m_profileId);
        co_await m_repository.hideCategories(hide, m_contentType, m_profileId);
    } catch (...) {
        error = redactedErrorText(std::current_exception());
    }
    // The writes have ended even though the holder is gone, so the caller still learns how they
    // went.
    if (!self)
        co_return error.isEmpty();
    if (!error.isEmpty()) {
        co_await showStoredStateAfterFailure(QStringLiteral("applyVisibility"), error);
        co_return false;
    }
    apply(Change{.show = QSet<QString>(show.begin(), show.end()), .hide = QSet<QString>(hide.begin(), hide.end())});
    co_await pushToBackend();
    co_return true;
}

// Reads the table again because a bulk operation may have failed halfway, for example after the
// show and before the hide. If that read fails too, it is only logged and the state stays.
QCoro::Task<> HiddenCategoriesNotifier::showStoredStateAfterFailure(QString operation, QString error)
{
    diagnostics().warning(kCategory, m_logTag + QStringLiteral("%1 failed: %2").arg(operation, error));
    try {
        co_await load();
    } catch (...) {
        diagnostics().warning(kCategory, m_logTag + QStringLiteral("state not read: ") + redactedErrorText(std::current_exception()));
    }
}

// The local write has already succeeded by now, so a failure here is logged and not passed to the
// caller. Without a backend id, or after an error, the profile is marked unsent.
QCoro::Task<> HiddenCategoriesNotifier::pushToBackend()
{
    if (m_profileId <= 0 || !m_backendIdOf)
        co_return;
    QPointer<HiddenCategoriesNotifier> self(this);
    try {
        const std::optional<QString> backendId = co_await m_backendIdOf(m_profileId);
        if (!self)
            co_return;
        if (!backendId || backendId->isEmpty()) {
            m_repository.markUnsent(m_profileId);
            diagnostics().info(kCategory, m_logTag + QStringLiteral("skip realtime sync: no backendProfileId (localProfileId=%1)").arg(m_profileId));
            co_return;
        }
        m_repository.syncToBackend(*backendId, m_contentType, m_profileId);
    } catch (...) {
        if (self)
            m_repository.markUnsent(m_profileId);
        diagnostics().warning(kCategory, m_logTag + QStringLiteral("skip realtime sync: ") + redactedErrorText(std::current_exception()));
    }
}
