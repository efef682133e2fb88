#pragma once

// Short texts that recur through a guide (the categories, a show's title aired again, a filler
// description) decoded once and then shared. Each decoded text is an allocation, and a guide is read on
// several threads that share the allocator's few pools: every text not allocated again is a lock not
// taken. Direct-mapped, so a lookup never allocates; longer texts are not kept.
#include <QString>

#include <array>
#include <cstring>
#include <functional>
#include <string_view>

class RecentTextCache {
public:
    static constexpr std::size_t kLongestKept = 62;

    // The text of `bytes` as `decode` makes it, decoded again only when these bytes did not come recently.
    template <typename Decode>
    QString text(std::string_view bytes, Decode &&decode)
    {
        if (bytes.size() > kLongestKept)
            return decode(bytes);
        Slot &slot = m_slots[std::hash<std::string_view>{}(bytes) % m_slots.size()];
        if (slot.length != bytes.size() + 1 || std::memcmp(slot.bytes, bytes.data(), bytes.size()) != 0) {
            slot.text = decode(bytes);
            std::memcpy(slot.bytes, bytes.data(), bytes.size());
            slot.length = static_cast<unsigned char>(bytes.size() + 1);
        }
        return slot.text;
    }

private:
    struct Slot {
        // The key's length plus one; zero while the slot is empty.
        unsigned char length = 0;
        char bytes[kLongestKept];
        QString text;
    };
    std::array<Slot, 128> m_slots{};
};
