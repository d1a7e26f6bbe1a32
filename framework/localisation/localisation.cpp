/*
 * Looks up texts by identifier in per-language tables that are filled from XML on first use.
 * GetString asks GetLanguage for the table, which builds and caches a LocalisedLanguage when the
 * code is new, and its constructor loads the text assets. The selected code, the default code and
 * the cache are static state shared by the whole program. Reset puts that state back to the
 * built-in default.
 */
#include "framework/localisation/localisation.h"

#include <cctype>

#include "engine/core/xml.h"

namespace KivLocalisation {

namespace {

// The function-local static gives the two getters a string that outlives the call, since they
// return by reference.
const std::string& BuiltInDefault() {
    static const std::string code = Localisation::mc_oBuiltInDefaultLanguageCode;
    return code;
}

}  // namespace

// The allowed characters exclude dots, slashes and underscores, so "en-GB" passes while "en_GB"
// and "../en" do not.
bool Localisation::IsLanguageTag(std::string_view code) {
    if (code.empty() || code.size() > kMaxLanguageCodeLength) return false;
    for (char c : code) {
        // The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte may
        // be.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    }
    return true;
}

const std::string& Localisation::DefaultLanguageCode() {
    return defaultLanguageCodeOverrided ? overridedDefaultLanguageCode : BuiltInDefault();
}

void Localisation::SetDefaultLanguageCode(const std::string& code) {
    overridedDefaultLanguageCode = code;
    defaultLanguageCodeOverrided = true;
}

const std::string& Localisation::SelectedLanguageCode() {
    return languageCodeSelected ? selectedLanguageCode : BuiltInDefault();
}

void Localisation::SetSelectedLanguageCode(const std::string& code) {
    selectedLanguageCode = code;
    languageCodeSelected = true;
}

void Localisation::Reset() {
    defaultLanguageCodeOverrided = false;
    overridedDefaultLanguageCode.clear();
    languageCodeSelected = false;
    selectedLanguageCode.clear();
    // Destroys the loaded tables, so no reference obtained from GetLanguage may be kept across a
    // reset.
    languageByLanguageCode.clear();
}

Localisation::LocalisedLanguage::LocalisedLanguage(std::string code) : languageCode(std::move(code)) {
    Load();
}

void Localisation::LocalisedLanguage::Load() {
    stringById.clear();
    // Never a folder path that is not a plain tag.
    if (!IsLanguageTag(languageCode)) {
        engine::Log::Error("Language code refused: " + languageCode);
        return;
    }
    for (const engine::TextAsset& asset : engine::Resources::LoadAllText(languageCode)) {
        engine::xml::XmlDocument doc;
        std::string error;
        if (!doc.Load(asset.text, error)) {
            engine::Log::Error("Error parsing : " + asset.name + "Msg : " + error);
            continue;
        }
        for (const engine::xml::XmlElement& e : doc.ElementsByTag("String")) {
            if (!e.HasAttribute("id")) {
                engine::Log::Error("Error parsing : " + asset.name +
                                   "Msg : A String element has no attribute id");
                // Gives up on the rest of this asset only; its earlier strings stay and the next
                // asset is still read.
                break;
            }
            std::string id = e.Attribute("id");
            std::string text = e.InnerText();
            // The first text wins, even when the duplicate identifier comes from another asset of
            // the same language.
            auto [it, added] = stringById.try_emplace(id, text);
            if (!added) {
                engine::Log::Error("The translation for " + id + " in " + languageCode + " Already exist : " +
                                   it->second + "\nThe new translation : " + text + " will be ignored.");
            }
        }
    }
}

Localisation::LocalisedLanguage& Localisation::GetLanguage(const std::string& code) {
    auto it = languageByLanguageCode.find(code);
    if (it == languageByLanguageCode.end()) {
        // A language that yields no strings is cached too, as an empty table, so its load is not
        // tried again on every lookup.
        it = languageByLanguageCode.emplace(code, std::make_unique<LocalisedLanguage>(code)).first;
    }
    return *it->second;
}

std::string Localisation::GetString(const std::string& stringId) {
    return GetString(stringId, SelectedLanguageCode());
}

std::string Localisation::GetString(const std::string& stringId, const std::string& languageCode) {
    const LocalisedLanguage& language = GetLanguage(languageCode);
    if (auto it = language.stringById.find(stringId); it != language.stringById.end()) return it->second;
    if (languageCode != DefaultLanguageCode()) {
        // The first table's reference stays valid here, because inserting into a std::map does not
        // move its existing entries.
        const LocalisedLanguage& fallback = GetLanguage(DefaultLanguageCode());
        if (auto it = fallback.stringById.find(stringId); it != fallback.stringById.end()) return it->second;
    }
    return stringId;
}

}  // namespace KivLocalisation
