// The solitaire's constants, its layout sizes (set at run time) and the card value helpers.
#pragma once

#include <cstdint>

namespace solitaire {

struct SoliteGameData {
    enum class eModeDraw { OneCard = 0, ThreeCard = 1 };
    enum class eScreen { Portrait = 0, Lanscape = 1 };
    enum class eCardControl { Init = 0, Shuffer = 1 };

    static constexpr int NUMBER_CARD = 52;
    static constexpr int16_t NUMBER_COLLUM = 7;
    static constexpr int16_t DESTINATION = 4;
    static constexpr int TOTAL_COLLUM = 11;
    static constexpr int TOTALCARD_INCOLLUM = 28;
    static constexpr int NUMBER_CARDDRAW = 24;
    static constexpr int LIMIT_CARDDRAWSHOW = 3;
    static inline float CARD_PADDING_HEIGHT = 1.2f;
    static constexpr float CARDDRAW_PERCENT = 3;
    static constexpr float CARD_PERCENT = 3;
    static constexpr float DEPT = 60;
    static constexpr float TIME_MOVEDRAW = 0.1f;
    static constexpr int TIMERATE = 60;
    static inline float SCREEN_WIDTH = 0;
    static inline float SCREEN_HEIGHT = 0;
    static inline float CARD_SCALE = 0;
    static inline float CARD_WIDTH = 0;
    static inline float CARD_HEIGHT = 0;
    static inline float CARD_PADDING_WIDTH = 0;
    static inline float CARD_RATIO = 0;
    static inline float CARD_RATIO_HEIGHT = 0;
    static inline float CARDDRAW_RATIO = 0;
    static inline eModeDraw MODEDRAW = eModeDraw::OneCard;
};

// Place numbers: 0-6 tableau, 7-10 foundations; 11 is the stock in undo records, 12 a card's
// column while it is in the stock or the waste.
inline constexpr int kFirstFoundation = 7;
inline constexpr int kStockRecord = 11;
inline constexpr int kStockColumn = 12;
inline constexpr int kTurnoverIndex = 100;
// A card turning over shrinks to this width, not to 0, so its collider keeps a size.
inline constexpr float kFlatScale = 0.01f;

inline int Rank(int v) {
    return v / 4;
}
inline int Suit(int v) {
    return v % 4;
}
inline int Colour(int v) {
    return (v % 4) / 2;
}
inline bool IsAce(int v) {
    return v <= 3;
}
inline bool IsKing(int v) {
    return (v & ~3) == 48;
}
inline bool IsFoundation(int list) {
    return list >= kFirstFoundation && list < SoliteGameData::TOTAL_COLLUM;
}
inline bool IsTableau(int list) {
    return list >= 0 && list < kFirstFoundation;
}
// n + (n-1) + ... + 1.
inline int SumNumber(int n) {
    return n > 0 ? n * (n + 1) / 2 : 0;
}

}  // namespace solitaire
