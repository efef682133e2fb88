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

private:
    std::vector<Slice> m_slices;
    qsizetype m_size = 0;
};
