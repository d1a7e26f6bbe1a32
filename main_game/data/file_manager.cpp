#include "main_game/data/file_manager.h"

#include <vector>

namespace Lumora::Data {

std::string FileManager::EncryptString(const std::string& text) {
    return engine::text::Base64Encode(engine::text::AsciiBytes(text));
}

std::string FileManager::DecryptString(const std::string& text) {
    std::vector<uint8_t> bytes;
    if (!engine::text::Base64Decode(text, bytes)) {
        engine::Log::Error("Could not decrypt: the text is not valid Base64 (" + std::to_string(text.size()) +
                           " characters)");
        return {};
    }
    std::string out;
    out.reserve(bytes.size());
    for (uint8_t b : bytes) out.push_back(b < 0x80 ? static_cast<char>(b) : '?');
    return out;
}

bool FileManager::ReadText(const std::string& path, bool decrypt, std::string& text) {
    if (!engine::files::Exists(path)) return false;
    std::string raw;
    if (!engine::files::ReadAllText(path, raw)) return false;
    if (engine::text::Trim(raw).empty()) {
        engine::Log::Error("Could not read " + path + ": the file is empty");
        return false;
    }
    // A line break added by hand or by a tool is not part of the record.
    text = decrypt ? DecryptString(engine::text::Trim(raw)) : raw;
    return !text.empty();  // a failed decode was logged by DecryptString
}

}  // namespace Lumora::Data
