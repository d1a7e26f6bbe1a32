// Whole-file saves of records: indented JSON, optionally "encrypted", which only means the 7-bit
// ASCII bytes of the text written as standard Base64 (no key is involved).
#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/core.h"

namespace Lumora::Data {

class FileManager {
  public:
    // Replaces the file with the text of `obj` (the string itself, or the record's indented JSON).
    // The write goes through a temporary file, so a failed write leaves the old file intact.
    template <class T>
    static bool SaveFile(const std::string& path, const T& obj, bool encrypt) {
        std::string text;
        if constexpr (std::is_convertible_v<const T&, std::string_view>)
            text = std::string(std::string_view(obj));
        else
            text = engine::json::Write(obj);
        if (encrypt) text = EncryptString(text);
        return engine::files::WriteAllTextAtomic(path, text);
    }

    // Reads a record back: none when no file exists (no error), when the text cannot be decoded
    // or parsed (logged), or when it is empty. Absent members keep the record's defaults.
    template <class T>
    static std::optional<T> LoadFile(const std::string& path, bool decrypt) {
        std::string text;
        if (!ReadText(path, decrypt, text)) return std::nullopt;
        T record{};
        std::string error;
        if (!engine::json::Read(text, record, &error)) {
            engine::Log::Error("Could not read " + path + ": " + error);
            return std::nullopt;
        }
        return record;
    }

    static std::string EncryptString(const std::string& text);
    // The ASCII text of the decoded bytes; text that is not valid Base64 logs
    // "Could not decrypt: " with the reason and gives the empty string.
    static std::string DecryptString(const std::string& text);

  private:
    // False when there is nothing to parse: no file, unreadable, undecodable or empty.
    static bool ReadText(const std::string& path, bool decrypt, std::string& text);
};

}  // namespace Lumora::Data
