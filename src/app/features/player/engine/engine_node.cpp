/*
 * Reads libmpv nodes into Qt values by recursion, and lays a string list out as a libmpv node
 * array for the other direction.
 */
#include "features/player/engine/engine_node.h"

QVariant engineNodeToVariant(const mpv_node &node)
{
    switch (node.format) {
    case MPV_FORMAT_STRING:
        return QString::fromUtf8(node.u.string);
    case MPV_FORMAT_FLAG:
        return node.u.flag != 0;
    case MPV_FORMAT_INT64:
        return qint64(node.u.int64);
    case MPV_FORMAT_DOUBLE:
        return node.u.double_;
    case MPV_FORMAT_NODE_ARRAY: {
        QVariantList list;
        for (int i = 0; i < node.u.list->num; ++i)
            list.append(engineNodeToVariant(node.u.list->values[i]));
        return list;
    }
    case MPV_FORMAT_NODE_MAP: {
        QVariantMap map;
        for (int i = 0; i < node.u.list->num; ++i)
            map.insert(QString::fromUtf8(node.u.list->keys[i]), engineNodeToVariant(node.u.list->values[i]));
        return map;
    }
    // Formats without a case above, such as MPV_FORMAT_NONE or a byte array, end here.
    default:
        return {};
    }
}

EngineStringListNode::EngineStringListNode(const QStringList &texts)
{
    m_texts.reserve(size_t(texts.size()));
    for (const QString &text : texts)
        m_texts.push_back(text.toUtf8());
    // Pointers are taken only once both vectors have their final size, since growing one could
    // move what the nodes point at. An empty list gives a valid array with num 0.
    m_values.resize(m_texts.size());
    for (size_t i = 0; i < m_texts.size(); ++i) {
        m_values[i].format = MPV_FORMAT_STRING;
        m_values[i].u.string = const_cast<char *>(m_texts[i].constData());
    }
    m_list.num = int(m_values.size());
    m_list.values = m_values.data();
    m_node.format = MPV_FORMAT_NODE_ARRAY;
    m_node.u.list = &m_list;
}
