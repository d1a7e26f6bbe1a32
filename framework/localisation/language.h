// The player's language: chosen at start-up from the stored choice ("SelectedLanguageCode") or
// from the device language, and changed by the setter, which stores the choice. A stored or given
// code that is not a language tag is refused (logged) and leaves the selection as it was.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "framework/localisation/localisation.h"

namespace KivLocalisation {

struct LanguageDefinition {
    engine::SystemLanguage systemLanguage = engine::SystemLanguage::English;
    std::string languageCode;
    bool rightToLeft = false;
    bool flip = false;

    void Reflect(engine::Reflector& r) {
        r("systemLanguage", systemLanguage);
        r("languageCode", languageCode);
        r("rightToLeft", rightToLeft);
        r("flip", flip);
    }
};

class Language : public engine::Component {
    ENGINE_COMPONENT(Language, "KivLocalisation.Language")
  public:
    static constexpr const char* mc_oSelectedLanguageCodeSaveKey = "SelectedLanguageCode";
    static constexpr const char* mc_oUndefinedLanguageCode = "Undefined Language Code";
    static inline engine::Ref<Language> ms_oInstance;
    static inline engine::Event<> onLanguageChange;

    bool overrideSystemLanguageInEditor = false;
    engine::SystemLanguage editorOverrideSystemLanguage = engine::SystemLanguage::English;
    engine::SystemLanguage defaultSystemLanguage = engine::SystemLanguage::English;
    std::vector<LanguageDefinition> supportedLanguages{{engine::SystemLanguage::English, "en"}};
    std::optional<LanguageDefinition> selectedLanguage;
    std::string selectedLanguageCode;
    std::map<engine::SystemLanguage, LanguageDefinition> languageDefinitionBySystemLanguage;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("overrideSystemLanguageInEditor", overrideSystemLanguageInEditor);
        r("editorOverrideSystemLanguage", editorOverrideSystemLanguage);
        r("defaultSystemLanguage", defaultSystemLanguage);
        r("supportedLanguages", supportedLanguages);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("SetLanguageCodeFromHTML", &Language::SetLanguageCodeFromHTML);
    }

    static Language* Instance() { return ms_oInstance.Get(); }
    const std::string& SelectedLanguageCode() const { return selectedLanguageCode; }
    // Stores the choice and switches to it; a code that is not a language tag is refused.
    void SetSelectedLanguageCode(const std::string& code);
    void SetLanguageCodeFromHTML(const std::string& code) { SetSelectedLanguageCode(code); }
    static const std::string& DefaultLanguageCode() { return Localisation::DefaultLanguageCode(); }
    // The device language's code when supported, else the default system language's.
    std::string InitialLanguageCode() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::string CodeOf(engine::SystemLanguage language) const;
    void SelectLanguageCode(const std::string& code);
};

}  // namespace KivLocalisation
