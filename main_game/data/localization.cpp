/*
 * Looks up texts and alerts by scanning the Localization asset's lists in order, and falls back to
 * the id, the raw format or null, with a log line, when there is nothing usable.
 */
#include "main_game/data/localization.h"

namespace Lumora::Data {

std::string Localization::GetString(const std::string& id) {
    if (Localization* loc = Instance()) {
        for (const auto& entry : loc->textData) {
            if (entry.name != id) continue;
            // The first match decides: if its text is empty, a later entry of the same name is not
            // tried.
            if (!entry.text.empty()) return entry.text;
            break;
        }
    }
    engine::Log::Warning("No text for id: " + id);
    return id;
}

std::string FormatWithStrings(const std::string& format, const std::vector<std::string>& parameters) {
    std::vector<engine::text::FormatArg> args;
    args.reserve(parameters.size());
    for (const auto& p : parameters) args.emplace_back(p);
    try {
        return engine::text::FormatArgs(format, args);
    } catch (const engine::text::FormatError& e) {
        engine::Log::Error("Bad text format \"" + format + "\": " + e.what());
        return format;
    }
}

std::string Localization::GetStringFormatted(const std::string& id,
                                             const std::vector<std::string>& parameters) {
    // An unknown id comes back as its own text and is then formatted like any other.
    return FormatWithStrings(GetString(id), parameters);
}

const Localization::LocalizedAlert* Localization::GetAlert(AlertTypes kind) {
    std::string name = std::to_string(static_cast<int>(kind));
    if (Localization* loc = Instance()) {
        for (const auto& alert : loc->alertData) {
            // Points into alertData, so it holds only while that list is unchanged.
            if (alert.name == name) return &alert;
        }
    }
    engine::Log::Warning("No alert for id: " + name);
    return nullptr;
}

}  // namespace Lumora::Data
