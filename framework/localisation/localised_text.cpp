/*
 * Turns string identifiers into displayed text and swaps text mesh fonts to suit the selected
 * language. The text components build their string in UpdateText, and the mesh ones then pass the
 * mesh and its initial font values to FontLocalisation. That single instance maps reference fonts
 * to the current language's fonts and attaches a TextMeshCase, which goes on enforcing the letter
 * case. The font map is built in Awake from the language selected at that moment, so the order in
 * which the components wake matters.
 */
#include "framework/localisation/localised_text.h"

#include "engine/core/render/renderer.h"
#include "engine/core/single_instance.h"
#include "framework/localisation/language.h"
#include "framework/misc/component_builder.h"

namespace KivLocalisation {

std::string ApplyTextCase(const std::string& text, ETextCase textCase) {
    const std::string& culture = Localisation::SelectedLanguageCode();
    switch (textCase) {
        case ETextCase::UpperCase:
            return engine::text::ToUpper(text, culture);
        case ETextCase::LowerCase:
            return engine::text::ToLower(text, culture);
        case ETextCase::Free:
            break;
    }
    return text;
}

// Runs every frame, which works because casing text that is already in that case leaves it as it
// is. Free leaves the mesh text untouched.
void TextMeshCase::ApplyConstraint() {
    if (engine::TextMesh* mesh = textMesh.Get()) {
        if (textCase != ETextCase::Free) mesh->text = ApplyTextCase(mesh->text, textCase);
    }
}

// ---- FontLocalisation ----

void FontLocalisation::Awake() {
    if (engine::LiveInstance(ms_oInstance) && ms_oInstance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    // Reached by the surviving instance only, so a duplicate brought in by another scene is not
    // kept alive.
    engine::DontDestroyOnLoad(gameObject());
    ms_oInstance = this;
    // The table points into languageFonts, so that vector must not be resized or reassigned while
    // the table is in use. The first entry for a repeated code wins. BuildFontMap searches this
    // table and has to come after it.
    for (const LanguageFonts& f : languageFonts) fontSchemeByLanguageCode.try_emplace(f.languageCode, &f);
    BuildFontMap();
}

void FontLocalisation::OnDestroy() {
    engine::ReleaseSingleInstance(ms_oInstance, this);
}

// Pairs fonts by position: entry 2 of the reference scheme is replaced by entry 2 of the current
// one. The current scheme is that of the selected language, else the one listed under "fallback",
// else the reference itself. Without a reference scheme the map stays empty and no font is
// swapped.
void FontLocalisation::BuildFontMap() {
    fontMap.clear();
    auto find = [this](const std::string& code) -> const LanguageFonts* {
        auto it = fontSchemeByLanguageCode.find(code);
        return it == fontSchemeByLanguageCode.end() ? nullptr : it->second;
    };
    const LanguageFonts* reference = find(referenceLanguageCode);
    if (!reference || !reference->Fonts()) return;
    const LanguageFonts* current = nullptr;
    if (const Language* language = Language::Instance()) current = find(language->SelectedLanguageCode());
    if (!current) current = find("fallback");
    if (!current) current = reference;
    const std::vector<LanguageFont>& refFonts = *reference->Fonts();
    const std::vector<LanguageFont>* curFonts = current->Fonts();
    for (size_t i = 0; i < refFonts.size(); ++i) {
        if (!refFonts[i].font) continue;
        // A current scheme that is missing or too short leaves the font mapped to its own
        // reference entry, whose scale, style and case still apply.
        const LanguageFont& mapped = curFonts && i < curFonts->size() ? (*curFonts)[i] : refFonts[i];
        fontMap.try_emplace(refFonts[i].font.get(), mapped);
    }
}

void FontLocalisation::ApplyFontLocalisation(engine::TextMesh& textMesh,
                                             const TextMeshFontParameters& initial) {
    FontLocalisation* self = Instance();
    if (!self || !Language::Instance() || !initial.font) return;
    // The lookup uses the font the mesh started with, not its present one, because the map is
    // keyed by reference fonts and a swapped font may not be a key.
    auto it = self->fontMap.find(initial.font.get());
    if (it == self->fontMap.end()) return;
    const LanguageFont& mapped = it->second;
    textMesh.font = mapped.font;
    if (auto* renderer = textMesh.GetComponent<engine::Renderer>(); renderer && mapped.font) {
        // Glyphs are drawn from the font's own texture, so the renderer must take the material of
        // the new font along with it.
        renderer->SetSharedMaterial(mapped.font->material);
    }
    // Scales from the initial size, so repeated calls do not add up: size 2 with offset 0.25 gives
    // 2.5 each time.
    textMesh.characterSize = initial.characterSize * (1 + mapped.characterScaleOffset);
    textMesh.fontStyle = mapped.fontStyle;
    auto* keeper = KivEditor::ComponentBuilderUtility::GetOrAddComponent<TextMeshCase>(textMesh.gameObject());
    keeper->textMesh = &textMesh;
    keeper->textCase = mapped.textCase;
}

// ---- text components ----

void LocalisedUIText::Awake() {
    uiText = GetComponent<engine::Text>();
    UpdateText();
}

void LocalisedUIText::UpdateText() {
    engine::Text* text = uiText.Get();
    if (!text) return;
    std::string s = prefix + localisedText.Value() + suffixe;
    // The case is applied after joining, so the prefix and suffix are changed too.
    if (caseMode == ECaseMode::ForceUpperCase) s = ApplyTextCase(s, ETextCase::UpperCase);
    if (caseMode == ECaseMode::ForceLowerCase) s = ApplyTextCase(s, ETextCase::LowerCase);
    text->text = s;
}

void LocalisedTextMesh::Awake() {
    textMesh = GetComponent<engine::TextMesh>();
    // Must be captured before UpdateText, which may overwrite both the font and the character
    // size.
    if (engine::TextMesh* mesh = textMesh.Get()) initialTextMeshFontParameters.CopyFrom(*mesh);
    UpdateText();
}

void LocalisedTextMesh::UpdateText() {
    engine::TextMesh* mesh = textMesh.Get();
    if (!mesh) return;
    std::string s = prefix + localisedText.Value() + suffixe;
    mesh->text = forceUpper ? ApplyTextCase(s, ETextCase::UpperCase) : s;
    FontLocalisation::ApplyFontLocalisation(*mesh, initialTextMeshFontParameters);
}

void LocalisedTextMeshFont::Awake() {
    textMesh = GetComponent<engine::TextMesh>();
    // Captured first for the same reason: UpdateFont changes the values that later calls start
    // from.
    if (engine::TextMesh* mesh = textMesh.Get()) initialTextMeshFontParameters.CopyFrom(*mesh);
    UpdateFont();
}

void LocalisedTextMeshFont::UpdateFont() {
    if (engine::TextMesh* mesh = textMesh.Get())
        FontLocalisation::ApplyFontLocalisation(*mesh, initialTextMeshFontParameters);
}

}  // namespace KivLocalisation
