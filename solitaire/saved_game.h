// The stored deal ("DATA_GAME_KLONDIKE"): nine fields joined by "*", written after every move
// and checked whole before anything is dealt from it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "solitaire/compute.h"
#include "solitaire/game_data.h"

namespace solitaire {

struct DealData {
    int level = -1;  // arcade level from 0, -1 in classic
    std::array<int, SoliteGameData::NUMBER_CARD> cardValues{};
    std::array<bool, SoliteGameData::NUMBER_CARD> faceUp{};
    std::array<bool, SoliteGameData::NUMBER_CARD> collider{};
    Board lists;
    std::vector<SoluteUndo> undo;
    std::array<int, SoliteGameData::NUMBER_COLLUM> cardFlip{};
    int time = 0;
    int moves = 0;
    std::vector<int> stock;
    std::vector<int> waste;
};

std::string WriteDeal(const DealData& deal);
// False with the reason when the text is not a whole, consistent deal; `deal` is then unusable.
// `levels` is the number of arcade levels a stored level must fall below.
bool ReadDeal(const std::string& text, DealData& deal, std::string& why, int levels);

}  // namespace solitaire
