#pragma once

// Conversions between libmpv's node values and Qt values.
#include <mpv/client.h>

#include <QStringList>
#include <QVariant>

#include <vector>

// Maps become QVariantMaps, arrays QVariantLists, texts QStrings; none gives an invalid QVariant.
QVariant engineNodeToVariant(const mpv_node &node);

// A node array of texts; the node points into this object, which must outlive its use.
class EngineStringListNode {
public:
    explicit EngineStringListNode(const QStringList &texts);
    EngineStringListNode(const EngineStringListNode &) = delete;
    EngineStringListNode &operator=(const EngineStringListNode &) = delete;

    mpv_node *node() { return &m_node; }

private:
    std::vector<QByteArray> m_texts;
    std::vector<mpv_node> m_values;
    mpv_node_list m_list{};
    mpv_node m_node{};
};
