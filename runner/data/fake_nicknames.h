// Opponents' nicknames: a fixed table of 288 and the indexes drawn so far in this run of the app.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace runner::DataScripts {

struct FakeNicknames {
    static constexpr int kCount = 288;
    static const std::array<std::string, kCount>& Names();
    // Indexes drawn so far; kept for the whole run (leaving the runner keeps them).
    static inline std::vector<int> _nameIndexes;

    // Up to ten draws for an index not drawn yet; when all ten hit drawn ones, the tenth draw's name
    // is returned and nothing is recorded.
    static std::string GetRandomName();
};

}  // namespace runner::DataScripts
