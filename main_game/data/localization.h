// Texts and alert popups looked up by name, from the data asset "Localization" at the assets root.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "main_game/flow/singletons.h"

namespace Lumora::Data {

// Alert kinds have no named members: a kind is a plain number, and its name is that number.
enum class AlertTypes : int {};

struct TextIds {
    static inline const std::string Game_Progress = "Game_Progress";
    static inline const std::string Game_CurrenLevel = "Game_CurrenLevel";
    static inline const std::vector<std::string> allIds{"", Game_Progress, Game_CurrenLevel};
};

class Localization : public Singletons::SingletonAsset<Localization> {
  public:
    static constexpr const char* kFullName = "Lumora.Data.Localization";

    struct LocalizedData {
        std::string name;
        std::string text;
        void Reflect(engine::Reflector& r) {
            r("name", name);
            r("text", text);
        }
    };

    struct LocalizedAlert {
        std::string name;
        std::string header;
        std::string body;
        std::vector<std::string> buttons;
        void Reflect(engine::Reflector& r) {
            r("name", name);
            r("header", header);
            r("body", body);
            r("buttons", buttons);
        }
    };

    std::vector<LocalizedData> textData;
    std::vector<LocalizedAlert> alertData;

    void Reflect(engine::Reflector& r) {
        r("textData", textData);
        r("alertData", alertData);
    }

    // The text of the first entry named exactly `id`; without one, or with an empty text, logs
    // "No text for id: " with the id and gives the id itself.
    static std::string GetString(const std::string& id);
    // GetString used as a format with "{0}", "{1}" ... placeholders. A text whose placeholders do
    // not match the parameters is logged and shown unformatted.
    static std::string GetStringFormatted(const std::string& id, const std::vector<std::string>& parameters);
    // The first alert named after the kind's number; none (logged "No alert for id: ") without one.
    static const LocalizedAlert* GetAlert(AlertTypes kind);
};

// "{0}/{1}" filled with the parameters; a bad format is logged and given back as it is.
std::string FormatWithStrings(const std::string& format, const std::vector<std::string>& parameters);

}  // namespace Lumora::Data
