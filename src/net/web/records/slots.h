#pragma once

#include <array>
#include <cstdint>

/// The contents of three slots that are numbered from 1.
struct Slots {
    std::array<uint32_t, 3> contents;

    /// 0 for any other number.
    uint32_t At(auto slot) const
    {
        const auto index = static_cast<uint32_t>(slot) - 1;
        return index < contents.size() ? contents[index] : 0;
    }

    /// The number of the first slot that holds `id`, or 0.
    uint32_t NumberOf(uint32_t id) const
    {
        for (uint32_t index = 0; index < contents.size(); ++index) {
            if (contents[index] == id)
                return index + 1;
        }
        return 0;
    }

    static bool Exists(auto slot) { return Slots{1, 1, 1}.At(slot) != 0; }
};
