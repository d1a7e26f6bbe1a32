/*
 * Decides what each board line holds and places pooled blocks, pick-ups and bars there. Loading a
 * game resets the counters and draws the opening's pick-up cells; after that Update generates
 * lines until the window's top is covered. Two countdowns choose the kind of line: one runs per
 * line up to the next block line, the other per block line up to the next barrage. The phase flags
 * override the usual contents at the start of a game.
 */
#include "snake/board/spawner.h"

#include <vector>

#include "snake/board/items.h"

namespace Beadcoil {

namespace {
// [a, b], both ends included.
int RangeInclusive(int a, int b) {
    // Integer Range leaves out its upper end, hence the + 1: (1, 3) can give 1, 2 or 3.
    return engine::Random::Range(a, b + 1);
}
// A draw at most the setting succeeds.
bool Chance(float probability) {
    return engine::Random::Value() <= probability;
}
}  // namespace

void SpawnManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("startingPhase", startingPhase);
    r("secondPhase", secondPhase);
    r("intervalHeightMin", intervalHeightMin);
    r("intervalHeightMax", intervalHeightMax);
    r("intervalBallProbability", intervalBallProbability);
    r("minBallValue", minBallValue);
    r("maxBallValue", maxBallValue);
    r("barragePeriodMin", barragePeriodMin);
    r("barragePeriodMax", barragePeriodMax);
    r("blockLineCountMin", blockLineCountMin);
    r("blockLineCountMax", blockLineCountMax);
    r("minBlockValue", minBlockValue);
    r("maxBlockValue", maxBlockValue);
    r("minBarrageBlockValueFactor", minBarrageBlockValueFactor);
    r("minFirstAndLastBlockLineValueFactor", minFirstAndLastBlockLineValueFactor);
    r("barProbability", barProbability);
}

void Spawner::Reflect(engine::Reflector& r) {
    GameBehaviour::Reflect(r);
    r("windowTopOffset", windowTopOffset);
    r("windowBottomOffset", windowBottomOffset);
    r("beginLineBottom", beginLineBottom);
    r("column", column);
    r("cellSize", cellSize);
}

float Spawner::LineBottom(int line) const {
    return beginLineBottom + startOffset + cellSize.y * static_cast<float>(line);
}

engine::Vec2 Spawner::CellCentre(int line, int col) const {
    // Columns are centred on x = 0: five columns of width 2 lie at -4, -2, 0, 2 and 4.
    return {-cellSize.x * static_cast<float>(column - 1) / 2.0f + cellSize.x * static_cast<float>(col),
            LineBottom(line) + cellSize.y / 2.0f};
}

void Spawner::OnLoadGame() {
    if (FirstLevelStart()) startOffset = transform()->position().y;
    SpawnManager* m = SpawnManager::Instance();
    const int opening = m ? m->startingPhase.intervalHeight : 5;
    currentLine = 0;
    currentIntervalHeight = opening;
    lineRemainingBeforeNextBlockLine = opening + 1;
    blockLineRemainingBeforeNextBarrage = 0;
    currentBlockLineCountBetweenBarrage = 0;
    startingPhase = true;
    secondPhase = false;

    startingPhaseBallCoordinates.clear();
    std::vector<Coordinates> cells;
    for (int i = 0; i < opening; ++i)
        for (int j = 0; j < column; ++j) cells.push_back({i, j});
    const int count = m ? m->startingPhase.ballCount : 3;
    for (int n = 0; n < count && !cells.empty(); ++n) {
        const int at = engine::Random::Range(0, static_cast<int>(cells.size()));
        startingPhaseBallCoordinates.insert(cells[static_cast<size_t>(at)]);
        // Removing the drawn cell keeps the picks distinct.
        cells.erase(cells.begin() + at);
    }
}

void Spawner::SelectNextIntervalHeight() {
    SpawnManager* m = SpawnManager::Instance();
    SelectNextIntervalHeight(m ? RangeInclusive(m->intervalHeightMin, m->intervalHeightMax) : 1);
}

void Spawner::SelectNextIntervalHeight(int height) {
    currentIntervalHeight = height;
    lineRemainingBeforeNextBlockLine = height + 1;
}

void Spawner::SelectNextBarrage() {
    SpawnManager* m = SpawnManager::Instance();
    const int period = m ? RangeInclusive(m->barragePeriodMin, m->barragePeriodMax) : 2;
    currentBlockLineCountBetweenBarrage = period;
    // The + 1 counts the barrage itself: a period of 2 gives two ordinary block lines, then the
    // barrage.
    blockLineRemainingBeforeNextBarrage = period + 1;
}

void Spawner::Update() {
    if (!isGameLoaded() || !SpawnManager::Instance()) return;
    // One frame may climb past several lines, hence a loop. It ends because GenerateLine moves
    // currentLine on, which raises LineBottom as long as cellSize.y is above 0.
    const float top = transform()->position().y + windowTopOffset;
    while (top >= LineBottom(currentLine)) GenerateLine();
}

void Spawner::GenerateLine() {
    SpawnManager* m = SpawnManager::Instance();
    if (!m) {
        ++currentLine;
        return;
    }
    // 1. The kind of line.
    bool blockLine = false;
    bool barrage = false;
    if (--lineRemainingBeforeNextBlockLine <= 0) {
        blockLine = true;
        // Drawn before the cells are filled, because bars on this line take their height from the
        // gap above it.
        SelectNextIntervalHeight();
        if (--blockLineRemainingBeforeNextBarrage <= 0) {
            barrage = true;
            SelectNextBarrage();
        }
    }
    // 2. The targets of a block line: never two neighbours.
    std::vector<bool> target(static_cast<size_t>(std::max(column, 0)), false);
    if (blockLine && !barrage) {
        const int n = RangeInclusive(m->blockLineCountMin, m->blockLineCountMax);
        std::vector<int> candidates;
        for (int j = 0; j < column; ++j) candidates.push_back(j);
        for (int k = 0; k < n && !candidates.empty(); ++k) {
            const int d = candidates[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(candidates.size())))];
            target[static_cast<size_t>(d)] = true;
            // Dropping the neighbours too means that fewer than n blocks may fit: in five columns,
            // picking 1 and then 3 empties the list after two.
            std::erase_if(candidates, [d](int c) { return c >= d - 1 && c <= d + 1; });
        }
    }
    // 3. The easy cell of a barrage; the border lines around a barrage period.
    const int easy = barrage ? engine::Random::Range(0, column) : -1;
    // True for the first and last block lines between two barrages. With a period of 4 the
    // countdown reads 4, 3, 2, 1 on them, so the lines at 4 and 1 match; with a period of 2 both
    // lines do.
    const bool border = blockLine && !barrage &&
                        (blockLineRemainingBeforeNextBarrage == 1 ||
                         blockLineRemainingBeforeNextBarrage == currentBlockLineCountBetweenBarrage);
    BallSnake* snake = BallSnake::Instance();
    const int ballCount = snake ? snake->BallCount() : 0;

    // 4. The cells, left to right.
    for (int i = 0; i < column; ++i) {
        bool block = false;
        bool pick = false;
        // Order matters: a barrage fills its cells even in the opening, and the second phase stays
        // empty even on a block line. Otherwise a cell passed over for a block may still get a
        // pick-up.
        if (barrage) {
            block = true;
        } else if (startingPhase) {
            pick = startingPhaseBallCoordinates.contains({currentLine, i});
        } else if (secondPhase) {
        } else if (blockLine && target[static_cast<size_t>(i)]) {
            block = true;
        } else {
            pick = Chance(m->intervalBallProbability);
        }
        const engine::Vec2 centre = CellCentre(currentLine, i);
        if (block) {
            int lo = m->minBlockValue;
            int hi = m->maxBlockValue;
            if (border || (barrage && (i == easy || startingPhase))) {
                const float factor =
                    border ? m->minFirstAndLastBlockLineValueFactor : m->minBarrageBlockValueFactor;
                // The cap follows the snake's length: 20 balls and a factor of 0.25 give 5, so a
                // range of 1 to 20 becomes 1 to 5.
                const int cap = engine::mathf::ClampToInt(factor * static_cast<float>(ballCount));
                lo = std::min(lo, cap);
                hi = std::min(hi, cap);
            }
            // With a cap of 0, as for a snake without balls, the cell stays open.
            if (hi >= 1) {
                if (BlockFactory* blocks = BlockFactory::Instance()) {
                    if (Block* item = blocks->CreateBlock()) {
                        item->transform()->SetPosition({centre.x, centre.y, 0});
                        item->SetValue(RangeInclusive(lo, hi));
                    }
                }
            }
        }
        if (pick) {
            if (BallItemFactory* items = BallItemFactory::Instance()) {
                if (BallItem* item = items->CreateBallItem()) {
                    item->transform()->SetPosition({centre.x, centre.y, 0});
                    item->SetValue(RangeInclusive(m->minBallValue, m->maxBallValue));
                }
            }
        }
        if (blockLine && !startingPhase && !secondPhase && i < column - 1 && Chance(m->barProbability)) {
            if (BarFactory* bars = BarFactory::Instance()) {
                if (Bar* bar = bars->CreateBar()) {
                    // Height comes first because the position uses it. For a gap of 3 lines of
                    // height 2 the bar is 6 high and sits 4 above the cell's centre, reaching from
                    // this line's top to the bottom of the next block line.
                    bar->SetHeight(cellSize.y * static_cast<float>(currentIntervalHeight));
                    bar->transform()->SetPosition({centre.x + (cellSize.x + bar->Width()) / 2.0f,
                                                   centre.y + (cellSize.y + bar->Height()) / 2.0f, 0});
                }
            }
        }
    }
    // 5. Phases.
    if (startingPhase) {
        if (barrage) {
            startingPhase = false;
            secondPhase = true;
            // Replaces the gap drawn earlier for this line.
            SelectNextIntervalHeight(m->secondPhase.intervalHeight);
        }
    } else if (blockLine && secondPhase) {
        // This closing block line was itself left empty, so a height of 3 gives four empty lines
        // after the opening barrage.
        secondPhase = false;
    }
    ++currentLine;
}

}  // namespace Beadcoil
