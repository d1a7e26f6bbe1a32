// Localised strings: lookup with its two fallbacks, the duplicate and parse error texts, the
// language choice from the device or the store (and its refusal of codes that are not tags), a
// choice surviving a restart, culture-aware case, and font swaps kept across scene loads.
#include "framework/localisation/localisation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/scenes/scenes.h"
#include "engine/core/render/render.h"
#include "framework/localisation/language.h"
#include "framework/localisation/localised_text.h"
#include "shell/feed.h"
#include "tests/framework/framework_fixture.h"

namespace {

using namespace KivLocalisation;
using engine::SystemLanguage;

// Localisation and Language keep their tables, codes and event in statics that the shared fixture
// does not reset, so this one clears them on both sides of a test.
class LocalisationTest : public framework_tests::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Localisation::Reset();
        Language::onLanguageChange.Clear();
    }
    void TearDown() override {
        // Puts back the root that UseFixtures may have moved, so later tests find the real assets.
        engine::Resources::SetAssetsRoot(engine::Resources::DefaultAssetsRoot());
        Localisation::Reset();
        // Has to go before the engine is taken down: a listener may hold a reference to a local of
        // the test body, which is gone by now.
        Language::onLanguageChange.Clear();
        FrameworkTest::TearDown();
    }
    // Moves the whole asset root, the default language's tables included. Call it before the first
    // lookup, because a language's table is loaded once and then kept.
    static void UseFixtures() {
        engine::Resources::SetAssetsRoot((std::filesystem::path(engine::Resources::DefaultAssetsRoot()) /
                                          ".." / "tests" / "framework" / "localisation" / "fixtures")
                                             .string());
    }
    // A Language offering English (en-GB) and Turkish (tr-TR), English by default.
    Language* MakeLanguage(const std::string& name = "Language") {
        // The list is filled in before the component wakes, since that is when it chooses a
        // language.
        return Make<Language>(name, [](Language& l) {
            l.supportedLanguages = {{SystemLanguage::English, "en-GB"}, {SystemLanguage::Turkish, "tr-TR"}};
        });
    }
};

TEST_F(LocalisationTest, LooksUpTheSelectedLanguageThenTheDefaultThenTheIdentifier) {
    // Nothing chosen: "en-GB" is both the selected and the default code.
    EXPECT_EQ(Localisation::SelectedLanguageCode(), "en-GB");
    EXPECT_EQ(Localisation::DefaultLanguageCode(), "en-GB");
    EXPECT_EQ(Localisation::GetString("Play"), "Play");

    Localisation::SetSelectedLanguageCode("tr-TR");
    EXPECT_EQ(Localisation::GetString("Play"), "Oyna");
    // Missing from the Turkish table, so the text comes from the default one.
    EXPECT_EQ(Localisation::GetString("OnlyInEnglish"), "Continue?");
    // Found in neither table, so the identifier itself is returned.
    EXPECT_EQ(Localisation::GetString("Nowhere"), "Nowhere");
    // Nested strings: the outer one's text holds the inner one's, and both are entries.
    EXPECT_EQ(Localisation::GetString("Outer"), "En iyi skor");
    EXPECT_EQ(Localisation::GetString("Inner"), "skor");
    // A language with no folder is an empty table.
    EXPECT_EQ(Localisation::GetString("Play", "de-DE"), "Play");
    // English, Turkish and the empty German table: a language without a folder is remembered too,
    // and causes no error.
    EXPECT_EQ(Localisation::languageByLanguageCode.size(), 3u);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(LocalisationTest, TheSelectedCodeFallsBackToTheBuiltInDefaultNotTheSetOne) {
    Localisation::SetDefaultLanguageCode("tr-TR");
    // Changing the default does not move the selection: with nothing chosen it stays at the
    // built-in code.
    EXPECT_EQ(Localisation::SelectedLanguageCode(), "en-GB");
    EXPECT_EQ(Localisation::DefaultLanguageCode(), "tr-TR");
    EXPECT_EQ(Localisation::GetString("Nowhere", "de-DE"), "Nowhere");
    // German has no table, so the text comes from the default that was set, here the Turkish one.
    EXPECT_EQ(Localisation::GetString("Settings", "de-DE"), "Ayarlar");
}

TEST_F(LocalisationTest, DuplicatesKeepTheFirstTextAndBadTablesKeepWhatTheyGave) {
    UseFixtures();
    EXPECT_EQ(Localisation::GetString("Hello", "xx-Dup"), "first");
    EXPECT_EQ(Localisation::GetString("OnlyB", "xx-Dup"), "b");
    // The text names the identifier, the language, the text that was kept and the one dropped, so
    // a translator can find the clash.
    EXPECT_EQ(log.Count("The translation for Hello in xx-Dup Already exist : first\nThe new translation : "
                        "second will be ignored."),
              1);
    EXPECT_EQ(log.Count("Error parsing : C_BrokenMsg : "), 1);
    EXPECT_EQ(log.Count("Error parsing : D_NoIdMsg : "), 1);
    // Entries read before the faulty one stay in the table. Reading stops there, so the entry
    // after it is missing and its identifier comes back.
    EXPECT_EQ(Localisation::GetString("BeforeMissingId", "xx-Dup"), "kept");
    EXPECT_EQ(Localisation::GetString("AfterMissingId", "xx-Dup"), "AfterMissingId");
    EXPECT_EQ(Localisation::GetString("DefaultOnly", "xx-Dup"), "default");
    // Loaded once per run: no second set of errors.
    Localisation::GetString("Hello", "xx-Dup");
    // One duplicate and two parse errors. The repeated lookup above would have doubled them had it
    // loaded the table again.
    EXPECT_EQ(log.Errors(), 3);
}

TEST_F(LocalisationTest, ConstructionDefaultsSelectEnglishOnAnyDevice) {
    // German is no match for the unconfigured component, which settles on "en" whatever the device
    // says.
    engine::Application::SetSystemLanguage(SystemLanguage::German);
    auto* language = Make<Language>("Language");
    EXPECT_EQ(Localisation::DefaultLanguageCode(), "en");
    EXPECT_EQ(language->SelectedLanguageCode(), "en");
    EXPECT_EQ(Localisation::SelectedLanguageCode(), "en");
    EXPECT_FALSE(
        engine::Prefs::HasKey(Language::mc_oSelectedLanguageCodeSaveKey));  // start-up stores nothing
}

TEST_F(LocalisationTest, TheDeviceLanguageOrTheEditorOverrideChoosesAtStartUp) {
    engine::Application::SetSystemLanguage(SystemLanguage::Turkish);
    EXPECT_EQ(MakeLanguage()->SelectedLanguageCode(), "tr-TR");
    // The first instance must be gone before another can take its place, and destruction waits for
    // the frame.
    engine::Destroy(Language::Instance()->gameObject());
    Frames(1);
    engine::Application::SetFlags(true, false, true);
    auto* editor = Make<Language>("Language", [](Language& l) {
        l.supportedLanguages = {{SystemLanguage::English, "en-GB"}, {SystemLanguage::Turkish, "tr-TR"}};
        l.overrideSystemLanguageInEditor = true;
        l.editorOverrideSystemLanguage = SystemLanguage::English;
    });
    // The device is still set to Turkish, so English can only come from the override.
    EXPECT_EQ(editor->SelectedLanguageCode(), "en-GB");
    // A second one goes silently.
    auto* second = MakeLanguage("Second");
    EXPECT_NE(Language::Instance(), second);
    // Unlike a second audio manager, a second Language leaves no line in the log.
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(LocalisationTest, AChosenLanguageSurvivesARestart) {
    const std::string store = dataDir() + "/prefs.db";
    // Backs the preferences with a file, so that they can be closed and read again below.
    ASSERT_TRUE(engine::Prefs::Open(store));
    int changes = 0;
    Language::onLanguageChange.Add([&] { ++changes; });
    auto* language = MakeLanguage();
    EXPECT_EQ(language->SelectedLanguageCode(), "en-GB");
    language->SetSelectedLanguageCode("tr-TR");
    language->SetLanguageCodeFromHTML("tr-TR");  // no change, no event
    // One change from the start-up choice and one from the switch to Turkish. Setting the same
    // code again adds none.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Localisation::GetString("Play"), "Oyna");

    // Imitates a new process: the engine goes down, the store is closed and the statics are
    // cleared before everything is opened again. Without the Reset the Turkish code would still be
    // in memory, and the check below would pass without reading the store.
    engine::Engine::Shutdown();
    engine::Prefs::Close();
    Localisation::Reset();
    engine::Engine::Init();
    ASSERT_TRUE(engine::Prefs::Open(store));
    // The same set-up gave en-GB on the first start, so Turkish can only come from the store.
    EXPECT_EQ(MakeLanguage()->SelectedLanguageCode(), "tr-TR");
    EXPECT_EQ(Localisation::GetString("Play"), "Oyna");
}

TEST_F(LocalisationTest, TheStoredChoicesAreNoStorageNamesForTheFeed) {
    app::RegisterScenes();  // every registration
    EXPECT_FALSE(shell::IsAcceptableStorageName(Language::mc_oSelectedLanguageCodeSaveKey));
    // The audio manager's "Mute" key in lower case has to be refused as well.
    EXPECT_FALSE(shell::IsAcceptableStorageName("mute"));
}

TEST_F(LocalisationTest, CodesThatAreNotLanguageTagsAreRefused) {
    auto* language = MakeLanguage();
    // A valid choice other than the default comes first, so a refused code can be seen to leave it
    // alone.
    language->SetSelectedLanguageCode("tr-TR");
    for (const char* bad :
         {"../shell", "en/GB", "", "en GB", "C:\\x", "abcdefghijklmnopqrstuvwxyz0123456789"}) {
        // Cleared each round, so the count of 1 belongs to this code alone.
        log.Clear();
        language->SetSelectedLanguageCode(bad);
        EXPECT_EQ(log.Count("Language code refused: "), 1) << bad;
        EXPECT_EQ(language->SelectedLanguageCode(), "tr-TR");
        // The refusal has to protect the stored value too, or the next start would read the bad
        // code.
        EXPECT_EQ(engine::Prefs::GetString(Language::mc_oSelectedLanguageCodeSaveKey), "tr-TR");
    }
    // A bad stored code counts as absent: the device language is taken.
    engine::Destroy(language->gameObject());
    Frames(1);
    // Written straight to the preferences, because the setter would refuse it.
    engine::Prefs::SetString(Language::mc_oSelectedLanguageCodeSaveKey, "../../etc");
    engine::Application::SetSystemLanguage(SystemLanguage::English);
    EXPECT_EQ(MakeLanguage()->SelectedLanguageCode(), "en-GB");
    EXPECT_TRUE(log.Contains("Stored language code refused: ../../etc"));
    // Looked up directly, such a code loads nothing.
    EXPECT_EQ(Localisation::GetString("Play", "../shell"), "Play");
    EXPECT_TRUE(log.Contains("Language code refused: ../shell"));
}

TEST_F(LocalisationTest, UITextsCaseByTheSelectedCulture) {
    // Has to precede the labels, which build their text as they wake: the check below runs without
    // a frame in between.
    MakeLanguage()->SetSelectedLanguageCode("tr-TR");
    auto configure = [](LocalisedUIText::ECaseMode mode) {
        return [mode](LocalisedUIText& t) {
            t.prefix = "<";
            t.localisedText.localisationID = "City";
            t.suffixe = ">";
            t.caseMode = mode;
        };
    };
    struct Case {
        LocalisedUIText::ECaseMode mode;
        const char* text;
    };
    // In Turkish the capital of i is the dotted İ. A culture-blind conversion would give a plain
    // I.
    for (const Case& c : {Case{LocalisedUIText::ECaseMode::None, "<istanbul>"},
                          Case{LocalisedUIText::ECaseMode::ForceUpperCase, "<İSTANBUL>"}}) {
        engine::GameObject* go = engine::GameObject::Create("Label");
        go->SetActive(false);
        auto* label = go->AddComponent<engine::Text>();
        configure(c.mode)(*go->AddComponent<LocalisedUIText>());
        go->SetActive(true);
        EXPECT_EQ(label->text, c.text);
    }
    // Meshes keep their case every frame.
    engine::GameObject* go = engine::GameObject::Create("Mesh");
    auto* mesh = go->AddComponent<engine::TextMesh>();
    go->AddComponent<TextMeshCase>()->textCase = ETextCase::LowerCase;
    // Set after the component was added, so it is the frame that converts it. Turkish lowers İ to
    // a plain i, where the default Unicode mapping would add a combining dot.
    mesh->text = "İSTANBUL";
    Frames(1);
    EXPECT_EQ(mesh->text, "istanbul");
}

TEST_F(LocalisationTest, FontsSwapPerLanguageAndTheSwapperIsKeptAcrossLoads) {
    auto a = engine::Font::Create("A"), b = engine::Font::Create("B"), c = engine::Font::Create("C");
    c->material = engine::Material::Create("C material");
    MakeLanguage()->SetSelectedLanguageCode("tr-TR");
    // Schemes are matched by position: font A at index 0 here corresponds to C at index 0 of the
    // Turkish scheme, while B at index 1 has no counterpart there.
    auto* english = Make<FontLocalisationScheme>("English", [&](FontLocalisationScheme& s) {
        s.fonts = {{a}, {b}};
    });
    auto* turkish = Make<FontLocalisationScheme>("Turkish", [&](FontLocalisationScheme& s) {
        s.fonts = {{c, 0.5f, ETextCase::UpperCase, engine::FontStyle::Bold}};
    });
    Make<FontLocalisation>("Fonts", [&](FontLocalisation& f) {
        f.languageFonts = {{"en", english}, {"tr-TR", turkish}};
    });

    // The font, size and identifier are set before the object wakes, because the swap happens at
    // wake and reads them.
    auto meshWith = [](std::shared_ptr<engine::Font> font) {
        engine::GameObject* go = engine::GameObject::Create("Mesh");
        go->SetActive(false);
        auto* mesh = go->AddComponent<engine::TextMesh>();
        mesh->font = font;
        mesh->characterSize = 2;
        auto* text = go->AddComponent<LocalisedTextMesh>();
        text->localisedText.localisationID = "City";
        go->SetActive(true);
        return mesh;
    };
    engine::TextMesh* swapped = meshWith(a);
    EXPECT_EQ(swapped->font, c);
    // Grown from 2 to 3, the extra half that the Turkish entry's 0.5 asks for.
    EXPECT_FLOAT_EQ(swapped->characterSize, 3);
    EXPECT_EQ(swapped->fontStyle, engine::FontStyle::Bold);
    // The renderer has to take the new font's material along with the font.
    EXPECT_EQ(swapped->GetComponent<engine::Renderer>()->sharedMaterial(), c->material);
    Frames(1);
    EXPECT_EQ(swapped->text, "İSTANBUL");  // the mapped case, kept by the added keeper
    // Past the current scheme's end a reference font maps to itself; an unknown font is left alone.
    EXPECT_EQ(meshWith(b)->font, b);
    // C belongs to the current scheme but is not a reference font, so it is not swapped: the size
    // stays 2 and no case keeper is added.
    EXPECT_EQ(meshWith(c)->characterSize, 2);
    EXPECT_FALSE(meshWith(c)->GetComponent<TextMeshCase>());

    engine::SceneManager::Register("LocalisationTestEmpty", -1, [](engine::Scene&) {});
    engine::SceneManager::LoadScene("LocalisationTestEmpty");
    Frames(2);
    // The font swapper outlives the scene it was made in, while Language goes with it.
    EXPECT_TRUE(FontLocalisation::Instance());
    EXPECT_FALSE(Language::Instance());
}

}  // namespace
