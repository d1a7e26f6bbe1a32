// Components that put localised texts into a UI text or a 3D text mesh (with a prefix, a suffix
// and a case rule applied by the selected language's culture), the case keeper of text meshes,
// and the font swap of text meshes per language, kept across scene loads.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/font.h"
#include "engine/ui/graphic.h"
#include "framework/localisation/localisation.h"

namespace KivLocalisation {

// Declares the data and components behind localised texts and per-language fonts. A LanguageFonts
// entry ties a language code to a FontLocalisationScheme, whose list order decides which font
// replaces which. FontLocalisation turns those entries into a map, and the text mesh components
// call its static ApplyFontLocalisation with the values they saved in Awake. The letter case of a
// mapped font is handed to a TextMeshCase on the same object, which applies it in Start and in
// each LateUpdate.
enum class ETextCase { Free = 0, UpperCase = 1, LowerCase = 2 };

// Upper or lower case by the rules of the selected language.
std::string ApplyTextCase(const std::string& text, ETextCase textCase);

// One slot of a scheme: the font to show, with the size, case and style changes that go with it.
struct LanguageFont {
    std::shared_ptr<engine::Font> font;
    // Relative to the initial character size: 0 keeps it, 0.1 makes it 10 percent larger and -0.5
    // halves it.
    float characterScaleOffset = 0;
    ETextCase textCase = ETextCase::Free;
    engine::FontStyle fontStyle = engine::FontStyle::Normal;

    void Reflect(engine::Reflector& r) {
        r("font", font);
        r("characterScaleOffset", characterScaleOffset);
        r("textCase", textCase);
        r("fontStyle", fontStyle);
    }
};

class FontLocalisationScheme : public engine::Component {
    ENGINE_COMPONENT(FontLocalisationScheme, "KivLocalisation.FontLocalisationScheme")
  public:
    // Position is the key between schemes, so inserting or reordering fonts in one scheme means
    // doing the same in the others.
    std::vector<LanguageFont> fonts;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("fonts", fonts);
    }
};

struct LanguageFonts {
    // The code "fallback" is special: its entry serves a selected language that has no entry of
    // its own.
    std::string languageCode;
    engine::Ref<FontLocalisationScheme> fontLocalisationScheme;
    // Null when the scheme component is not there. The pointer leads into that component, so it
    // must not outlive it.
    const std::vector<LanguageFont>* Fonts() const {
        const FontLocalisationScheme* s = fontLocalisationScheme.Get();
        return s ? &s->fonts : nullptr;
    }
    void Reflect(engine::Reflector& r) {
        r("languageCode", languageCode);
        r("fontLocalisationScheme", fontLocalisationScheme);
    }
};

// The mesh's font and size from before localisation. The font identifies the entry in the font
// map, and the size is the base for scaling.
struct TextMeshFontParameters {
    std::shared_ptr<engine::Font> font;
    float characterSize = 1;
    void CopyFrom(const engine::TextMesh& mesh) {
        font = mesh.font;
        characterSize = mesh.characterSize;
    }
};

// Keeps the text of a mesh in one letter case, whoever writes it, by checking it again late in
// each frame.
class TextMeshCase : public engine::Component {
    ENGINE_COMPONENT(TextMeshCase, "KivLocalisation.TextMeshCase")
  public:
    ETextCase textCase = ETextCase::Free;
    engine::Ref<engine::TextMesh> textMesh;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("textCase", textCase);
        r("textMesh", textMesh);
    }
    void ApplyConstraint();

  protected:
    void Awake() override { textMesh = GetComponent<engine::TextMesh>(); }
    void Start() override { ApplyConstraint(); }
    // Runs after the frame's ordinary updates, so text they set is cased in the same frame.
    void LateUpdate() override { ApplyConstraint(); }
};

// Single instance that owns the font map. Text meshes reach it through the static call and do not
// need a reference to it.
class FontLocalisation : public engine::Component {
    ENGINE_COMPONENT(FontLocalisation, "KivLocalisation.FontLocalisation")
  public:
    static inline engine::Ref<FontLocalisation> ms_oInstance;

    // Names the scheme whose fonts are used as keys. Scenes have to be built with these fonts, as
    // a mesh with another font is not swapped.
    std::string referenceLanguageCode = "en";
    std::vector<LanguageFonts> languageFonts;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("referenceLanguageCode", referenceLanguageCode);
        r("languageFonts", languageFonts);
    }

    static FontLocalisation* Instance() { return ms_oInstance.Get(); }
    // Only while both this and the Language exist; a font outside the map is left alone.
    static void ApplyFontLocalisation(engine::TextMesh& textMesh, const TextMeshFontParameters& initial);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void BuildFontMap();
    // Points into languageFonts and owns nothing.
    std::map<std::string, const LanguageFonts*> fontSchemeByLanguageCode;
    // From reference font to its replacement. The keys are compared by address, so two font
    // objects with the same content are different keys.
    std::map<const engine::Font*, LanguageFont> fontMap;
};

// Fills the UI text on the same object; it changes the string only and leaves the font alone.
class LocalisedUIText : public engine::Component {
    ENGINE_COMPONENT(LocalisedUIText, "KivLocalisation.LocalisedUIText")
  public:
    enum class ECaseMode { None = 0, ForceUpperCase = 1, ForceLowerCase = 2 };

    std::string prefix;
    LocalisedString localisedText;
    std::string suffixe;
    ECaseMode caseMode = ECaseMode::None;
    // Found in Awake, which is why it is not reflected. When there is no text component,
    // UpdateText does nothing.
    engine::Ref<engine::Text> uiText;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("prefix", prefix);
        r("localisedText", localisedText);
        r("suffixe", suffixe);
        r("caseMode", caseMode);
    }
    void UpdateText();

  protected:
    void Awake() override;
};

// Sets both the text and the font of the mesh on the same object.
class LocalisedTextMesh : public engine::Component {
    ENGINE_COMPONENT(LocalisedTextMesh, "KivLocalisation.LocalisedTextMesh")
  public:
    std::string prefix;
    LocalisedString localisedText;
    std::string suffixe;
    // Upper-cases the joined string once per update, whereas a mapped font's case rule is enforced
    // on every frame.
    bool forceUpper = false;
    engine::Ref<engine::TextMesh> textMesh;
    // Taken once in Awake and not refreshed, so a font or size set on the mesh later is not used
    // as a new base.
    TextMeshFontParameters initialTextMeshFontParameters;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("prefix", prefix);
        r("localisedText", localisedText);
        r("suffixe", suffixe);
        r("forceUpper", forceUpper);
    }
    void UpdateText();

  protected:
    void Awake() override;
};

// Swaps the font of a mesh whose text is managed elsewhere; the string itself can still be
// re-cased by the attached TextMeshCase.
class LocalisedTextMeshFont : public engine::Component {
    ENGINE_COMPONENT(LocalisedTextMeshFont, "KivLocalisation.LocalisedTextMeshFont")
  public:
    engine::Ref<engine::TextMesh> textMesh;
    TextMeshFontParameters initialTextMeshFontParameters;
    void UpdateFont();

  protected:
    void Awake() override;
};

}  // namespace KivLocalisation
