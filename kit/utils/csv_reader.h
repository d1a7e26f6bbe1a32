// A CSV line reader: split at commas (no quoting, no trimming), header skipped by default, a line
// whose first field is "end" stops the reading. A callback that throws is logged and the next line
// is read.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/text_resources.h"

namespace kit {

class CSVReader {
  public:
    using ReadCSVLine = std::function<void(const std::vector<std::string>& fields, int index)>;
    using ParseCSVToLines = std::function<std::vector<std::string>(const engine::TextAsset& textAsset)>;

    // The text split at every "\n"; a carriage return stays at the end of its line.
    static std::vector<std::string> ReadLines(const engine::TextAsset& textAsset);
    static void Read(const engine::TextAsset& file, const ReadCSVLine& readCSVLine);
    static void Read(const engine::TextAsset& file, const ReadCSVLine& readCSVLine,
                     const ParseCSVToLines& parseCSVToLines, int startLine);
};

}  // namespace kit
