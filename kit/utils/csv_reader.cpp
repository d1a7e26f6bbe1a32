/*
 * Turns a text asset into one callback per non-empty line, in file order. The short Read passes
 * its defaults to the full one, which lets the parser cut the text into lines and SplitAt cut each
 * line into fields.
 */
#include "kit/utils/csv_reader.h"

#include <exception>

#include "engine/core/log.h"

namespace kit {

namespace {
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    // The tail is added even when empty, so there is at least one part and fields[0] is valid
    // below; "a,,b" gives "a", "" and "b".
    parts.push_back(text.substr(from));
    return parts;
}
}  // namespace

std::vector<std::string> CSVReader::ReadLines(const engine::TextAsset& textAsset) {
    return SplitAt(textAsset.text, '\n');
}

void CSVReader::Read(const engine::TextAsset& file, const ReadCSVLine& readCSVLine) {
    Read(file, readCSVLine, ReadLines, 1);
}

void CSVReader::Read(const engine::TextAsset& file, const ReadCSVLine& readCSVLine,
                     const ParseCSVToLines& parseCSVToLines, int startLine) {
    const std::vector<std::string> lines = parseCSVToLines(file);
    // A negative start counts as 0. The index given to the callback includes header and blank
    // lines.
    for (size_t i = startLine > 0 ? static_cast<size_t>(startLine) : 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const std::vector<std::string> fields = SplitAt(lines[i], ',');
        if (fields[0] == "end") break;
        try {
            readCSVLine(fields, static_cast<int>(i));
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }
}

}  // namespace kit
