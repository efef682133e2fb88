/*
 * Packs channels into byte blocks to save memory and rebuilds a Channel each time one is read. A
 * block is filled with add(), closed with seal() and moved into a list, which maps a global index
 * to a block and a place in it; range() exposes the list without unpacking it whole. The bytes
 * carry no field tags, so add() and at() must handle the same fields in the same order under the
 * same flags.
 */
#include "features/playlist/data/xtream/xtream_channel_list.h"

#include <algorithm>
#include <cstring>

namespace {

// Each bit says that a field is left out, shortened or present. The seven bits together reach at
// most 127, so the flags take one varint byte; an eighth would make it two for records that set
// it.
enum Flag : quint32 {
    kNameIsOriginal = 1u << 0,
    kUrlPrefixed = 1u << 1,
    kCatchupPrefixed = 1u << 2,
    kEpgIsTvg = 1u << 3,
    kHasCatchupDays = 1u << 4,
    kHasRating = 1u << 5,
    kHasCreatedAt = 1u << 6,
};

// Seven bits per byte, lowest first, with the high bit meaning that more follow: 300 becomes AC
// 02.
void putVarint(QByteArray &out, quint64 value)
{
    while (value >= 0x80) {
        out.append(char((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out.append(char(value));
}

// Maps 0, -1, 1, -2 to 0, 1, 2, 3, so small negative numbers stay short; cast directly, -1 would
// take ten varint bytes.
quint64 zigzag(qint64 value)
{
    return (quint64(value) << 1) ^ quint64(value >> 63);
}

qint64 unzigzag(quint64 value)
{
    return qint64(value >> 1) ^ -qint64(value & 1);
}

// A text as its length plus one (0 for a null text) and its UTF-8 bytes. Most texts of a list (addresses,
// ids) are ASCII and are copied without a conversion.
void putText(QByteArray &out, QStringView text, bool isNull = false)
{
    if (isNull) {
        putVarint(out, 0);
        return;
    }
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii) {
        const QByteArray utf8 = text.toUtf8();
        putVarint(out, quint64(utf8.size()) + 1);
        out.append(utf8);
        return;
    }
    putVarint(out, quint64(text.size()) + 1);
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char *bytes = out.data() + at;
    for (const QChar c : text)
        *bytes++ = char(c.unicode());
}

// Keeps null apart from empty. The view overload called directly writes an empty remainder as a
// non-null text.
void putText(QByteArray &out, const QString &text)
{
    putText(out, QStringView(text), text.isNull());
}

// The text up to and including its last "/": what the addresses of one portal list share.
QString directoryOf(const QString &url)
{
    // "a/b/7.ts" gives "a/b/". Without a slash the result is empty, and add() then stores the
    // addresses whole.
    return url.left(url.lastIndexOf(QLatin1Char('/')) + 1);
}

class Reader {
public:
    explicit Reader(const char *at) : m_at(reinterpret_cast<const uchar *>(at)) {}

    quint64 varint()
    {
        quint64 value = 0;
        for (int shift = 0;; shift += 7) {
            const uchar byte = *m_at++;
            value |= quint64(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return value;
        }
    }
    QString text()
    {
        const quint64 length = varint();
        if (length == 0)
            return QString();
        // A stored length of 1 is an empty text and must not come back as null.
        const QString text = length == 1 ? QStringLiteral("") : QString::fromUtf8(reinterpret_cast<const char *>(m_at), qsizetype(length - 1));
        m_at += length - 1;
        return text;
    }
    double real()
    {
        double value = 0;
        // Copied bytewise because the number can start at any offset, aligned or not.
        std::memcpy(&value, m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }

private:
    const uchar *m_at;
};

} // namespace

void XtreamChannelBlock::add(const Channel &channel)
{
    // Only the first channel's playlist id is kept and at() gives it to every channel, so a block
    // must hold channels of one playlist.
    if (m_offsets.isEmpty())
        m_playlistId = channel.playlistId;
    // The first non-empty address fixes the prefix for the whole block; later addresses that do
    // not start with it are stored in full.
    if (!m_urlPrefix && !channel.streamUrl.isEmpty())
        m_urlPrefix = directoryOf(channel.streamUrl);
    if (!m_catchupPrefix && !channel.catchupSource.isEmpty())
        m_catchupPrefix = directoryOf(channel.catchupSource);
    // Groups and catch-up types share one table. A text is stored as its position plus one, so the
    // third distinct text is written as 3 and 0 remains for null.
    const auto repeated = [this](const QString &text) -> quint64 {
        if (text.isNull())
            return 0;
        auto found = m_repeatedIndex.constFind(text);
        if (found == m_repeatedIndex.cend()) {
            found = m_repeatedIndex.insert(text, qint32(m_repeated.size()));
            m_repeated.append(text);
        }
        return quint64(*found) + 1;
    };
    quint32 flags = 0;
    if (!channel.name.isNull() && channel.originalName == channel.name)
        flags |= kNameIsOriginal;
    if (m_urlPrefix && !m_urlPrefix->isEmpty() && channel.streamUrl.startsWith(*m_urlPrefix))
        flags |= kUrlPrefixed;
    if (m_catchupPrefix && !m_catchupPrefix->isEmpty() && channel.catchupSource.startsWith(*m_catchupPrefix))
        flags |= kCatchupPrefixed;
    // QString treats null and empty as equal, so nullness is compared separately; otherwise an
    // empty id could come back as null.
    if (channel.epgChannelId.isNull() == channel.tvgId.isNull() && channel.epgChannelId == channel.tvgId)
        flags |= kEpgIsTvg;
    if (channel.catchupDays)
        flags |= kHasCatchupDays;
    if (channel.rating)
        flags |= kHasRating;
    if (channel.createdAt.isValid())
        flags |= kHasCreatedAt;

    // Marks where the record starts, so it is taken before the flags are written. Offsets are
    // 32-bit, which keeps a block's data below 2 GiB.
    m_offsets.append(qint32(m_data.size()));
    putVarint(m_data, flags);
    putText(m_data, channel.name);
    if (!(flags & kNameIsOriginal))
        putText(m_data, channel.originalName);
    if (flags & kUrlPrefixed)
        putText(m_data, QStringView(channel.streamUrl).sliced(m_urlPrefix->size()));
    else
        putText(m_data, channel.streamUrl);
    putText(m_data, channel.logo);
    putText(m_data, channel.tvgId);
    if (!(flags & kEpgIsTvg))
        putText(m_data, channel.epgChannelId);
    if (flags & kCatchupPrefixed)
        putText(m_data, QStringView(channel.catchupSource).sliced(m_catchupPrefix->size()));
    else
        putText(m_data, channel.catchupSource);
    putText(m_data, channel.tmdbId);
    putVarint(m_data, repeated(channel.group));
    putVarint(m_data, repeated(channel.catchupType));
    putVarint(m_data, zigzag(channel.duration));
    if (channel.catchupDays)
        putVarint(m_data, zigzag(*channel.catchupDays));
    if (channel.rating) {
        const double rating = *channel.rating;
        m_data.append(reinterpret_cast<const char *>(&rating), sizeof rating);
    }
    if (channel.createdAt.isValid())
        putVarint(m_data, zigzag(channel.createdAt.toMSecsSinceEpoch()));
}

Channel XtreamChannelBlock::at(qsizetype index) const
{
    Reader read(m_data.constData() + m_offsets[index]);
    const quint32 flags = quint32(read.varint());
    Channel channel;
    channel.playlistId = m_playlistId;
    channel.name = read.text();
    // Left-out fields are copied from ones already decoded, so the name must be read before this
    // and tvgId before epgChannelId.
    channel.originalName = flags & kNameIsOriginal ? channel.name : read.text();
    channel.streamUrl = flags & kUrlPrefixed ? *m_urlPrefix + read.text() : read.text();
    channel.logo = read.text();
    channel.tvgId = read.text();
    channel.epgChannelId = flags & kEpgIsTvg ? channel.tvgId : read.text();
    channel.catchupSource = flags & kCatchupPrefixed ? *m_catchupPrefix + read.text() : read.text();
    channel.tmdbId = read.text();
    const quint64 group = read.varint();
    channel.group = group ? m_repeated[qsizetype(group - 1)] : QString();
    const quint64 catchupType = read.varint();
    channel.catchupType = catchupType ? m_repeated[qsizetype(catchupType - 1)] : QString();
    channel.duration = unzigzag(read.varint());
    if (flags & kHasCatchupDays)
        channel.catchupDays = unzigzag(read.varint());
    if (flags & kHasRating)
        channel.rating = read.real();
    if (flags & kHasCreatedAt)
        channel.createdAt = QDateTime::fromMSecsSinceEpoch(unzigzag(read.varint()), Qt::UTC);
    return channel;
}

// Call after the last add(): the index that finds repeated texts is dropped here, while the texts
// themselves stay for at().
void XtreamChannelBlock::seal()
{
    m_data.squeeze();
    m_offsets.squeeze();
    m_repeatedIndex = {};
}

void XtreamChannelList::append(XtreamChannelBlock block)
{
    // Skipping empty blocks keeps the first indexes strictly rising, so the search in at() finds
    // exactly one block.
    if (block.size() == 0)
        return;
    m_firstIndex.append(m_size);
    m_size += block.size();
    m_blocks.append(std::move(block));
}

Channel XtreamChannelList::at(qsizetype index) const
{
    // With blocks of 100 and 50 the first indexes are 0 and 100. Index 120 lands on the second
    // block, place 20. The index must lie within the list.
    const auto block = std::upper_bound(m_firstIndex.cbegin(), m_firstIndex.cend(), index) - 1;
    return m_blocks[block - m_firstIndex.cbegin()].at(index - *block);
}

QList<Channel> XtreamChannelList::toList() const
{
    QList<Channel> channels;
    channels.reserve(m_size);
    // Walks block by block, which spares the search at() makes for each index.
    for (qsizetype block = 0; block < m_blocks.size(); ++block) {
        for (qsizetype i = 0; i < m_blocks[block].size(); ++i)
            channels.append(m_blocks[block].at(i));
    }
    return channels;
}

ChannelRange XtreamChannelList::range(XtreamChannelList list)
{
    // The function inside the range shares ownership of the list, so the blocks live as long as a
    // copy of the range does.
    const auto shared = std::make_shared<const XtreamChannelList>(std::move(list));
    return ChannelRange(shared->size(), [shared](qsizetype index) { return shared->at(index); });
}

ChannelRange XtreamChannelList::range(XtreamChannelList list, const std::function<bool(const Channel &)> &keep)
{
    // Keeps only the indexes of accepted channels. Each channel is decoded once for the test and
    // again when it is read through the range.
    QList<qsizetype> kept;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (keep(list.at(i)))
            kept.append(i);
    }
    return range(std::move(list)).subset(std::move(kept));
}
