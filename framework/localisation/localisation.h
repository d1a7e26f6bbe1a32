// Localised strings: XML string tables, one resource folder per language code ("en-GB/..."),
// loaded the first time a text of that language is asked for and kept for the run. A missing
// text falls back to the default language, then to its identifier.
//
// A language code names a resource folder, so only a language tag is taken as one: letters,
// digits and hyphens, at most kMaxLanguageCodeLength characters.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/core.h"

namespace KivLocalisation {

class Localisation {
  public:
    class LocalisedLanguage {
      public:
        std::string languageCode;
        std::unordered_map<std::string, std::string> stringById;

        // Loads itself.
        explicit LocalisedLanguage(std::string code);
        void Load();
    };

    static constexpr const char* mc_oBuiltInDefaultLanguageCode = "en-GB";
    static constexpr size_t kMaxLanguageCodeLength = 35;

    static inline std::string defaultLanguageCode = mc_oBuiltInDefaultLanguageCode;
    static inline bool defaultLanguageCodeOverrided = false;
    static inline std::string overridedDefaultLanguageCode;
    static inline bool languageCodeSelected = false;
    static inline std::string selectedLanguageCode;
    static inline std::map<std::string, std::unique_ptr<LocalisedLanguage>> languageByLanguageCode;

    // The set default, else "en-GB".
    static const std::string& DefaultLanguageCode();
    static void SetDefaultLanguageCode(const std::string& code);
    // The selected code, else "en-GB" (the built-in default, not the set one).
    static const std::string& SelectedLanguageCode();
    static void SetSelectedLanguageCode(const std::string& code);

    static std::string GetString(const std::string& stringId);
    static std::string GetString(const std::string& stringId, const std::string& languageCode);

    // Letters, digits and hyphens, not empty, bounded.
    static bool IsLanguageTag(std::string_view code);

    // Forgets every loaded language and every choice (a new run).
    static void Reset();

  private:
    static LocalisedLanguage& GetLanguage(const std::string& code);
};

// A string identifier edited in a scene.
struct LocalisedString {
    std::string localisationID;
    std::string Value() const { return Localisation::GetString(localisationID); }
    void Reflect(engine::Reflector& r) { r("localisationID", localisationID); }
};

}  // namespace KivLocalisation
