/*
 * Builds the nickname table on first use and draws random names from it, noting the drawn indexes
 * in a list shared by the whole program so that names seldom repeat.
 */
#include "runner/data/fake_nicknames.h"

#include <algorithm>

#include "engine/core/random.h"

namespace runner::DataScripts {

const std::array<std::string, FakeNicknames::kCount>& FakeNicknames::Names() {
    // 24 stems by 12 endings: 288 distinct short names.
    static const std::array<std::string, kCount> names = [] {
        // The sizes must multiply to kCount, because the loops below write one entry per pair. The
        // index is ending * 24 + stem, so 25 is "Dash99".
        static constexpr const char* stems[24] = {
            "Zip",  "Dash", "Bolt", "Rex",  "Kiko", "Nova", "Pip", "Taz", "Juno", "Milo", "Ozzy", "Rudy",
            "Skye", "Tito", "Vex",  "Wren", "Yuki", "Zeno", "Ace", "Bea", "Coco", "Dex",  "Echo", "Fizz"};
        static constexpr const char* endings[12] = {"",   "99", "X",   "_GG", "Pro", "007",
                                                    "Jr", "Z",  "_21", "Max", "42",  "Fox"};
        std::array<std::string, kCount> out;
        size_t i = 0;
        for (const char* e : endings)
            for (const char* s : stems) out[i++] = std::string(s) + e;
        return out;
    }();
    return names;
}

std::string FakeNicknames::GetRandomName() {
    int index = 0;
    // The limit keeps the loop finite once the table is used up. With half of the 288 drawn, ten
    // misses in a row happen about once in a thousand calls.
    for (int draw = 0; draw < 10; ++draw) {
        index = engine::Random::Range(0, kCount);
        if (std::find(_nameIndexes.begin(), _nameIndexes.end(), index) == _nameIndexes.end()) {
            _nameIndexes.push_back(index);
            break;
        }
    }
    return Names()[static_cast<size_t>(index)];
}

}  // namespace runner::DataScripts
