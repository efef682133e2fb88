#pragma once

// Bytes of a document held as slices of the chunks they arrived in: the chunks are shared, not copied,
// so a run of children travels to its reader without the serial splitter touching its bytes.
#include <QByteArray>
#include <QByteArrayView>

#include <vector>

class XmltvByteRun {
public:
    struct Slice {
        QByteArray chunk;
        qsizetype offset = 0;
        qsizetype length = 0;

        QByteArrayView view() const { return {chunk.constData() + offset, length}; }
    };

    void append(Slice slice)
    {
        m_size += slice.length;
        m_slices.push_back(std::move(slice));
    }
    qsizetype size() const { return m_size; }
    const std::vector<Slice> &slices() const { return m_slices; }
    // The bytes in one array, shared rather than copied when they are one whole chunk.
    QByteArray joined() const
    {
        if (m_slices.size() == 1 && m_slices.front().length == m_slices.front().chunk.size())
            return m_slices.front().chunk;
        QByteArray bytes;
        bytes.reserve(m_size);
        for (const Slice &slice : m_slices)
            bytes.append(slice.view());
        return bytes;
    }

private:
    std::vector<Slice> m_slices;
    qsizetype m_size = 0;
};
