/*
 * Turns level text into a TileGrid by two separate routes. A tile-map goes from XML to its
 * declared size and then to its CSV data, and a fault in the structure, size or cell count ends in
 * Refuse with a reason. The plain CSV route takes its size from the lines themselves, logs a bad
 * field and carries on. The routes also read numbers differently: 0 is a wall in a tile-map and
 * free in plain CSV. Both flip the rows, as text runs downwards and y upwards.
 */
#include "maze_painter/grid/grid_tmx_reader.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/xml.h"

namespace Rivulo {

namespace {

constexpr const char* kBadField = "WTF";

// Carriage returns count as space, so the last field of a line that ends in "\r\n" still parses.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view TrimSpace(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A signed decimal integer of at most `bits` bits, with an optional sign and surrounding white space.
bool ParseInteger(std::string_view field, int bits, int64_t& out) {
    std::string_view s = TrimSpace(field);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    // The negative side reaches one further: for 32 bits the limit is 2147483647, or 2147483648
    // after a minus sign.
    const uint64_t limit = (uint64_t{1} << (bits - 1)) - (negative ? 0 : 1);
    uint64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, so `value` cannot wrap. For "2147483648" in 32 bits the last
        // step has value 214748364 and digit 8; (2147483647 - 8) / 10 is 214748363, so the number
        // is refused.
        if (value > (limit - digit) / 10) return false;
        value = value * 10 + digit;
    }
    // Negating in unsigned arithmetic keeps the lowest 64-bit value from overflowing.
    out = negative ? static_cast<int64_t>(~value + 1) : static_cast<int64_t>(value);
    return true;
}

// Empty fields are kept: "1,0," gives three, the last one empty, and an empty text gives one. The
// pieces are views into `s`, which must outlive them.
std::vector<std::string_view> SplitView(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<TileGrid> Refuse(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

bool ReadSide(const engine::xml::XmlElement& map, std::string_view name, int& out, std::string& reason) {
    if (!map.HasAttribute(name)) {
        reason = "the map has no " + std::string(name);
        return false;
    }
    int64_t v = 0;
    const std::string text = map.Attribute(name);
    // A number too large for 32 bits fails here and is reported as not a number, while 0 or 257
    // gets the range message.
    if (!ParseInteger(text, 32, v)) {
        reason = "the map's " + std::string(name) + " is not a number: " + text;
        return false;
    }
    if (v < 1 || v > GridTMXReader::kMaxSide) {
        reason = "the map's " + std::string(name) + " is out of range: " + text;
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

}  // namespace

std::optional<TileGrid> GridTMXReader::GenerateTileDataFromTMX(const engine::TextAsset& asset,
                                                               std::string* error) {
    return GenerateTileDataFromTMXText(asset.text, error);
}

std::optional<TileGrid> GridTMXReader::GenerateTileDataFromTMXText(std::string_view xml, std::string* error) {
    engine::xml::XmlDocument doc;
    std::string parseError;
    if (!doc.Load(xml, parseError)) return Refuse(error, "not a tile-map document: " + parseError);
    // The first map element supplies the size and the first data element the cells; further ones
    // are not read. A layer only has to be present.
    const auto maps = doc.ElementsByTag("map");
    if (maps.empty()) return Refuse(error, "no map element");
    if (doc.ElementsByTag("layer").empty()) return Refuse(error, "no layer element");
    const auto data = doc.ElementsByTag("data");
    if (data.empty()) return Refuse(error, "no data element");
    int width = 0, height = 0;
    std::string reason;
    if (!ReadSide(maps.front(), "width", width, reason) || !ReadSide(maps.front(), "height", height, reason))
        return Refuse(error, reason);
    return GenerateTileDataFromTMX(data.front().InnerXml(), width, height, error);
}

std::optional<TileGrid> GridTMXReader::GenerateTileDataFromTMX(std::string_view csv, int width, int height,
                                                               std::string* error) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return Refuse(error, "bad size " + std::to_string(width) + " x " + std::to_string(height));
    TileGrid grid(width, height);
    // Marks the cells that were written, since a wall read from the data could not be told from a
    // cell never reached.
    Grid2D<uint8_t> set(width, height);
    int row = 0;
    int lineNumber = 0;
    for (std::string_view line : SplitView(csv, '\n')) {
        ++lineNumber;
        const auto fields = SplitView(line, ',');
        // A line with too few fields uses up no row. This passes over the blank lines around the
        // data when the width is above 1; lineNumber still counts them, so messages match the
        // text.
        if (static_cast<int>(fields.size()) < width) continue;
        int x = 0;
        for (std::string_view field : fields) {
            int64_t value = 0;
            if (ParseInteger(field, 64, value)) {
                if (row >= height)
                    return Refuse(error, "more lines than the height " + std::to_string(height) + " (line " +
                                             std::to_string(lineNumber) + ")");
                if (x >= width)
                    return Refuse(error, "more values than the width " + std::to_string(width) + " on line " +
                                             std::to_string(lineNumber));
                // With a height of 15, row 0 goes to y = 14 and row 14 to y = 0.
                const int y = height - 1 - row;
                grid.at(x, y) = TileData(x, y, value != 0);
                set.at(x, y) = 1;
                // Only a number moves on to the next column. With a width of 3, "1,x,0" fills
                // columns 0 and 1, and column 2 stays unset, which refuses the level below.
                ++x;
            } else if (!TrimSpace(field).empty()) {
                // An empty field (after a trailing comma, or a lone line end) sets nothing, silently.
                engine::Log::Error(kBadField);
            }
        }
        ++row;
    }
    int unset = 0;
    set.ForEach([&](int, int, uint8_t s) { unset += s ? 0 : 1; });
    if (unset > 0) return Refuse(error, std::to_string(unset) + " cells are not set");
    return grid;
}

std::optional<TileGrid> GridTMXReader::GenerateTileDataFromCSV(std::string_view csv) {
    const auto lines = SplitView(csv, '\n');
    int count = 0;
    int width = 0;
    for (std::string_view line : lines) {
        // The empty piece after a final line end must not add a row: "0,1\n1,0\n" gives a grid of
        // 2 by 2.
        if (line.empty()) continue;
        if (count == 0) width = static_cast<int>(SplitView(line, ',').size());
        ++count;
    }
    if (count == 0 || width > kMaxSide || count > kMaxSide) return std::nullopt;
    TileGrid grid(width, count);
    for (int i = 0; i < count; ++i) {
        const auto fields = SplitView(lines[static_cast<size_t>(i)], ',');
        for (size_t j = 0; j < fields.size(); ++j) {
            int64_t v = 0;
            if (!ParseInteger(fields[j], 32, v)) {
                engine::Log::Error(kBadField);
                // The column comes from the field's index here, so a bad field leaves its own cell
                // as constructed and does not shift the ones after it.
                continue;
            }
            const int x = static_cast<int>(j), y = count - 1 - i;
            if (!grid.Contains(x, y)) continue;  // a line longer than the first one
            grid.at(x, y) = TileData(x, y, v == 0, v == 2);
        }
    }
    return grid;
}

}  // namespace Rivulo
