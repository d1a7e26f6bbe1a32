/*
 * Picks the language of the run and hands it to Localisation, which serves the strings. Awake
 * fills the definition table, sets the default code, then selects the stored code or, without one,
 * the code from InitialLanguageCode. Start-up and the setter both end in SelectLanguageCode, which
 * raises onLanguageChange when the code differs from the current one.
 */
#include "framework/localisation/language.h"

#include "engine/core/single_instance.h"

namespace KivLocalisation {

// An unlisted language gives an empty string, which IsLanguageTag refuses, so Awake tests the
// result before using it.
std::string Language::CodeOf(engine::SystemLanguage language) const {
    auto it = languageDefinitionBySystemLanguage.find(language);
    return it == languageDefinitionBySystemLanguage.end() ? std::string() : it->second.languageCode;
}

std::string Language::InitialLanguageCode() const {
    engine::SystemLanguage device = engine::Application::systemLanguage();
    if (engine::Application::isEditor() && overrideSystemLanguageInEditor)
        device = editorOverrideSystemLanguage;
    if (languageDefinitionBySystemLanguage.count(device)) return CodeOf(device);
    return CodeOf(defaultSystemLanguage);
}

void Language::Awake() {
    if (engine::LiveInstance(ms_oInstance) && ms_oInstance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    ms_oInstance = this;
    for (const LanguageDefinition& d : supportedLanguages)
        languageDefinitionBySystemLanguage.try_emplace(d.systemLanguage, d);
    std::string defaultCode = CodeOf(defaultSystemLanguage);
    if (Localisation::IsLanguageTag(defaultCode)) Localisation::SetDefaultLanguageCode(defaultCode);

    std::string stored = engine::Prefs::GetString(mc_oSelectedLanguageCodeSaveKey, mc_oUndefinedLanguageCode);
    // The undefined marker contains spaces and would fail the tag test, so it is ruled out first
    // to avoid a needless warning.
    if (stored != mc_oUndefinedLanguageCode && !Localisation::IsLanguageTag(stored)) {
        engine::Log::Warning("Stored language code refused: " + stored, this);
        stored = mc_oUndefinedLanguageCode;
    }
    std::string code = stored == mc_oUndefinedLanguageCode ? InitialLanguageCode() : stored;
    // An initial code is selected but not stored, so the next start looks at the device language
    // again.
    if (Localisation::IsLanguageTag(code)) SelectLanguageCode(code);
}

void Language::OnDestroy() {
    engine::ReleaseSingleInstance(ms_oInstance, this);
}

void Language::SetSelectedLanguageCode(const std::string& code) {
    if (!Localisation::IsLanguageTag(code)) {
        engine::Log::Warning("Language code refused: " + code, this);
        return;
    }
    engine::Prefs::SetString(mc_oSelectedLanguageCodeSaveKey, code);
    SelectLanguageCode(code);
}

void Language::SelectLanguageCode(const std::string& code) {
    if (code == selectedLanguageCode) return;
    selectedLanguageCode = code;
    // Localisation switches before the event is raised, so listeners already read strings in the
    // new language.
    Localisation::SetSelectedLanguageCode(code);
    onLanguageChange.InvokeGuarded();
}

}  // namespace KivLocalisation
