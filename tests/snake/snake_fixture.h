// The snake's scene loaded headless, with the framework's and the snake's class-wide state reset,
// and helpers to place board items and drive the head.
#pragma once

#include <vector>

#include "app/scenes/scenes.h"
#include "snake/board/items.h"
#include "snake/board/spawner.h"
#include "snake/chain/ball_snake.h"
#include "snake/movement/ball_movement.h"
#include "snake/scene/templates.h"
#include "snake/view/camera_sound.h"
#include "tests/framework/framework_fixture.h"

namespace snake_tests {

class SnakeTest : public framework_tests::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Beadcoil::GameStick::onDown.Clear();
        Beadcoil::Ball_MovementController::dragStartHorizontalPosition = 0;
        app::RegisterScenes();
        engine::Random::InitState(3);
        engine::SceneManager::LoadScene(Beadcoil::kSnakeScene);
        Frames(2);  // woken, then the first load at the first frame's starts
        ASSERT_TRUE(snake() && game() && movement());
    }

    static Beadcoil::BallSnake* snake() { return Beadcoil::BallSnake::Instance(); }
    static GameFramework::Game* game() { return GameFramework::Game::Instance(); }
    static Beadcoil::BallMovementManager* movement() { return Beadcoil::BallMovementManager::Instance(); }
    static Beadcoil::Spawner* spawner() { return Beadcoil::Spawner::Instance(); }
    static Beadcoil::Ball* head() { return snake()->MainBall(); }
    static engine::Rigidbody2D* headBody() {
        Beadcoil::Ball* h = head();
        return h ? h->movementController->rigidbodyComponent.Get() : nullptr;
    }
    static int score() { return GameFramework::SimpleGame::ScoreManager::Instance()->Score(); }

    // No generated board: the spawner stops and what it laid goes back to the pools.
    void EmptyBoard() {
        spawner()->SetEnabled(false);
        for (Beadcoil::SpawnItem* item : engine::FindObjectsOfType<Beadcoil::SpawnItem>())
            item->DestroyPoolInstance();
    }
    static Beadcoil::Block* PlaceBlock(engine::Vec2 at, int value) {
        Beadcoil::Block* b = Beadcoil::BlockFactory::Instance()->CreateBlock();
        b->transform()->SetPosition({at.x, at.y, 0});
        b->SetValue(value);
        return b;
    }
    static Beadcoil::BallItem* PlacePickUp(engine::Vec2 at, int value) {
        Beadcoil::BallItem* b = Beadcoil::BallItemFactory::Instance()->CreateBallItem();
        b->transform()->SetPosition({at.x, at.y, 0});
        b->SetValue(value);
        return b;
    }
    // Active (handed out) items of a kind.
    template <class T>
    static std::vector<T*> Live() {
        std::vector<T*> out;
        for (T* t : engine::FindObjectsOfType<T>())
            if (!t->PoolInstanceIsDestroyed()) out.push_back(t);
        return out;
    }
    // Physics steps of 0.02 s (frames of exactly one step each).
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine().Frame(engine::Time::fixedDeltaTime());
    }
};

}  // namespace snake_tests
