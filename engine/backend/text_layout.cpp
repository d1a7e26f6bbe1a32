#include "engine/backend/text_layout.h"

namespace engine::backend {

namespace {

size_t NextCodePoint(const std::string& s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Wraps one paragraph (no '\n') into `out`.
void WrapParagraph(const std::string& para, float width, const MeasureText& measure,
                   std::vector<std::string>& out) {
    std::string line;
    const size_t first = out.size();
    size_t i = 0;
    while (i < para.size()) {
        // The next word and the spaces before it.
        size_t spaceEnd = para.find_first_not_of(' ', i);
        if (spaceEnd == std::string::npos) {
            line += para.substr(i);
            break;
        }
        size_t wordEnd = para.find(' ', spaceEnd);
        if (wordEnd == std::string::npos) wordEnd = para.size();
        std::string spaces = para.substr(i, spaceEnd - i);
        std::string word = para.substr(spaceEnd, wordEnd - spaceEnd);
        i = wordEnd;
        // Spaces before the first word of a paragraph stay (indents); at a wrap point they go.
        bool paragraphStart = line.empty() && out.size() == first;
        std::string candidate = line.empty() && !paragraphStart ? word : line + spaces + word;
        if (measure(candidate) <= width) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) {
            out.push_back(std::move(line));
            line.clear();
        }
        // The word alone; break it between characters while it is too wide.
        while (!word.empty() && measure(word) > width) {
            size_t cut = 0, next = NextCodePoint(word, 0);
            while (next <= word.size() && measure(std::string_view(word).substr(0, next)) <= width) {
                cut = next;
                if (next == word.size()) break;
                next = NextCodePoint(word, next);
            }
            if (cut == 0) cut = NextCodePoint(word, 0);  // not even one character fits: one per line
            out.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        line = std::move(word);
    }
    if (!line.empty() || out.size() == first) out.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> BreakLines(const std::string& text, float wrapWidth, const MeasureText& measure) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (wrapWidth > 0.0f)
            WrapParagraph(para, wrapWidth, measure, out);
        else
            out.push_back(std::move(para));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

}  // namespace engine::backend
