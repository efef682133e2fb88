/*
 * Keeps a process-wide table of logins keyed by holder and gives readers one immutable set that
 * joins them. A holder's `replace` or `withdraw` goes through `Registry::set`, which builds a new
 * set under the mutex; `current` hands out the shared pointer under the same mutex, and lookups
 * then run without a lock. A reader keeps the set it took, so it must call `current` again to see
 * later changes.
 */
#include "shared/utils/source_logins.h"

#include <QUrl>
#include <QUrlQuery>

#include <map>
#include <mutex>

namespace {

QString keyOf(const QString &username, const QString &password)
{
    // The NUL keeps different pairs apart: without it "ab" with "c" and "a" with "bc" would both
    // give "abc".
    return username + QChar(u'\0') + password;
}

// The holders' logins and their union, which readers take without copying.
class Registry {
public:
    // Never destroyed: a database that the process frees at exit withdraws its logins after the
    // function statics are gone.
    static Registry &instance()
    {
        static Registry *const registry = new Registry;
        return *registry;
    }

    std::shared_ptr<const SourceLoginSet> current()
    {
        std::lock_guard lock(m_mutex);
        return m_union;
    }

    void set(const void *holder, std::optional<std::vector<SourceLogin>> logins)
    {
        std::lock_guard lock(m_mutex);
        if (logins)
            m_byHolder[holder] = std::move(*logins);
        else
            m_byHolder.erase(holder);
        // Rebuilt from every share, because two holders may publish the same login: it stays in
        // the union until the last of them withdraws it.
        std::vector<SourceLogin> all;
        for (const auto &[owner, own] : m_byHolder)
            all.insert(all.end(), own.begin(), own.end());
        m_union = std::make_shared<const SourceLoginSet>(all);
    }

private:
    std::mutex m_mutex;
    std::map<const void *, std::vector<SourceLogin>> m_byHolder;
    std::shared_ptr<const SourceLoginSet> m_union = std::make_shared<const SourceLoginSet>();
};

} // namespace

SourceLoginSet::SourceLoginSet(const std::vector<SourceLogin> &logins)
{
    for (const SourceLogin &login : logins)
        m_keys.insert(keyOf(login.username, login.password));
}

bool SourceLoginSet::contains(const QString &username, const QString &password) const
{
    return !m_keys.isEmpty() && m_keys.contains(keyOf(username, password));
}

namespace SourceLogins {

std::optional<SourceLogin> ofSource(const QString &username, const QString &password, const QString &listUrl)
{
    SourceLogin login{username.trimmed(), password};
    // When either part is missing both come from the address, so a stored username is never paired
    // with a password from the query.
    if (login.username.isEmpty() || login.password.isEmpty()) {
        const QUrlQuery query(QUrl(listUrl.trimmed()).query());
        login = SourceLogin{query.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded),
                            query.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded)};
    }
    if (login.username.isEmpty() || login.password.isEmpty())
        return std::nullopt;
    return login;
}

std::shared_ptr<const SourceLoginSet> current()
{
    return Registry::instance().current();
}

} // namespace SourceLogins

PublishedSourceLogins::PublishedSourceLogins(std::vector<SourceLogin> logins)
{
    replace(std::move(logins));
}

PublishedSourceLogins::~PublishedSourceLogins()
{
    // Drops the entry while the address still belongs to this holder; a later object could be
    // given the same one.
    withdraw();
}

void PublishedSourceLogins::replace(std::vector<SourceLogin> logins)
{
    Registry::instance().set(this, std::move(logins));
}

void PublishedSourceLogins::withdraw()
{
    Registry::instance().set(this, std::nullopt);
}
