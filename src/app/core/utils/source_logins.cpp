#include "core/utils/source_logins.h"

#include "core/utils/url_query_items.h"

#include <QUrl>

#include <map>
#include <mutex>

namespace {

QString keyOf(const QString &username, const QString &password)
{
    return username + QChar(u'\0') + password;
}

// Whether the text stands in an address as it is, whatever part of it: no character of it is one that
// an address encodes or that ends a part.
bool writtenAsItIs(const QString &text)
{
    static const QString safe = QStringLiteral("-._~!$'()*+,;");
    for (const QChar c : text)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && !safe.contains(c))
            return false;
    return !text.isEmpty();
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
        std::vector<SourceLogin> all;
        for (const auto &[owner, own] : m_byHolder)
            all.insert(all.end(), own.begin(), own.end());
        m_union = std::make_shared<const SourceLoginSet>(std::move(all));
    }

private:
    std::mutex m_mutex;
    std::map<const void *, std::vector<SourceLogin>> m_byHolder;
    std::shared_ptr<const SourceLoginSet> m_union = std::make_shared<const SourceLoginSet>();
};

} // namespace

SourceLoginSet::SourceLoginSet(std::vector<SourceLogin> logins)
    : m_logins(std::move(logins))
{
    for (qsizetype index = 0; index < qsizetype(m_logins.size()); ++index) {
        const SourceLogin &login = m_logins[size_t(index)];
        m_keys.insert(keyOf(login.username, login.password));
        if (login.mark.isEmpty())
            continue;
        m_keys.insert(keyOf(login.username, login.mark));
        m_marks.insert(keyOf(login.username, login.password), login.mark);
        if (!m_loginsByMark.contains(login.mark))
            m_loginsByMark.insert(login.mark, index);
        for (const QString &text : {login.password, QString::fromLatin1(QUrl::toPercentEncoding(login.password))})
            if (!m_passwordTexts.contains(text))
                m_passwordTexts.append(text);
        if (writtenAsItIs(login.username) && writtenAsItIs(login.password))
            m_written.push_back({login.password, login.mark, QStringLiteral("://") + login.username + u':' + login.password + u'@',
                                 QStringLiteral("://") + login.username + u':' + login.mark + u'@',
                                 u'/' + login.username + u'/' + login.password + u'/',
                                 QStringLiteral("username=") + login.username + QStringLiteral("&password=") + login.password});
    }
}

bool SourceLoginSet::contains(const QString &username, const QString &password) const
{
    return !m_keys.isEmpty() && m_keys.contains(keyOf(username, password));
}

std::optional<QString> SourceLoginSet::markOf(const QString &username, const QString &password) const
{
    const auto found = m_marks.constFind(keyOf(username, password));
    return found == m_marks.cend() ? std::nullopt : std::optional<QString>(*found);
}

std::optional<QString> SourceLoginSet::passwordOf(const QString &mark) const
{
    const SourceLogin *login = loginOf(mark);
    return login ? std::optional<QString>(login->password) : std::nullopt;
}

const SourceLogin *SourceLoginSet::loginOf(const QString &mark) const
{
    const auto found = m_loginsByMark.constFind(mark);
    return found == m_loginsByMark.cend() ? nullptr : &m_logins[size_t(*found)];
}

bool SourceLoginSet::mayHoldPassword(QStringView text) const
{
    const auto holds = [this](QStringView written) {
        for (const QString &password : m_passwordTexts)
            if (written.contains(password))
                return true;
        return false;
    };
    // A password may be written with other escapes than its own encoding gives ("%2f", "%72").
    return holds(text) || (!m_passwordTexts.isEmpty() && text.contains(u'%') && holds(QUrl::fromPercentEncoding(text.toUtf8())));
}

SourceLoginSet SourceLoginSet::with(SourceLogin login) const
{
    std::vector<SourceLogin> all = m_logins;
    all.push_back(std::move(login));
    return SourceLoginSet(std::move(all));
}

namespace SourceLogins {

bool isMark(QStringView text)
{
    constexpr qsizetype kDigits = 16;
    if (text.size() != kDigits + 1 || text.front() != u'~')
        return false;
    for (const QChar digit : text.sliced(1))
        if (!((digit >= u'0' && digit <= u'9') || (digit >= u'a' && digit <= u'f')))
            return false;
    return true;
}

bool isStreamKind(QStringView segment)
{
    for (const char *kind : {"live", "movie", "series", "timeshift"})
        if (segment.compare(QLatin1String(kind), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<SourceLogin> ofLink(const QString &link)
{
    const QUrl url(link.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString host = url.host().toLower();
    // A mark stands for a login stored already.
    if (!url.userName().isEmpty() && !url.password().isEmpty())
        return isMark(url.password()) ? std::nullopt
                                      : std::optional<SourceLogin>({url.userName(QUrl::FullyDecoded), url.password(QUrl::FullyDecoded), {}, host});
    const UrlQueryItems query(url.query(QUrl::FullyEncoded));
    SourceLogin login{query.value(QStringLiteral("username")).value_or(QString()),
                      query.value(QStringLiteral("password")).value_or(QString()), {}, host};
    if (login.username.isEmpty() || login.password.isEmpty() || isMark(login.password))
        return std::nullopt;
    return login;
}

std::optional<SourceLogin> ofSource(const QString &username, const QString &password, const QString &listUrl)
{
    const QString host = QUrl(listUrl.trimmed(), QUrl::TolerantMode).host().toLower();
    if (!username.trimmed().isEmpty() && !password.isEmpty())
        return SourceLogin{username.trimmed(), password, {}, host};
    return ofLink(listUrl);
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
