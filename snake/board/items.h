// The board's items (numbered blocks, ball pick-ups, bars), the two pooled effects, the six pools
// that supply them, and the block colours. Items follow the play: every new game load returns
// them to their pools, and each physics step returns those that fell below the window.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/world_text.h"
#include "framework/pool/pool.h"
#include "framework/simple_game/game.h"
#include "snake/chain/ball_snake.h"

namespace Beadcoil {

class SpawnItem : public KivPool::PoolInstance, public GameFramework::IGameBehaviour {
    ENGINE_COMPONENT(SpawnItem, "Beadcoil.SpawnItem")
  public:
    void NotifyLoadGame() override {}
    void NotifyLoadGameEnd() override { DestroyPoolInstance(); }
    void NotifyGameStart() override {}
    void NotifyGameOver() override {}
    // How far the item reaches above its position.
    virtual float Extent() const { return 0; }
    float Top() const { return transform()->position().y + Extent(); }

    void Awake() override;
    void OnDestroy() override;

  protected:
    void FixedUpdate() override;
};

class Block : public SpawnItem {
    ENGINE_COMPONENT(Block, "Beadcoil.Block")
  public:
    int value = 0;
    engine::Ref<engine::WorldText> valueTextComponent;
    engine::Ref<engine::SpriteRenderer> colorImage;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    engine::Ref<engine::Animator> animator;

    void Reflect(engine::Reflector& r) override;

    int Value() const { return value; }
    void SetValue(int v);
    float Extent() const override;
    // One ball's worth: the number drops by one; at 0 the block is killed.
    void Hit();
    // The block effect, and back to the pool.
    void Kill();

  private:
    void UpdateDisplay();
};

class BallItem : public SpawnItem {
    ENGINE_COMPONENT(BallItem, "Beadcoil.BallItem")
  public:
    int value = 0;
    engine::Ref<engine::WorldText> valueTextComponent;
    engine::Ref<engine::Transform> top;

    void Reflect(engine::Reflector& r) override;

    int Value() const { return value; }
    void SetValue(int v);
    float Extent() const override { return top ? top->localPosition().y : 0.0f; }
    // Collected: back to the pool.
    void Hit() { DestroyPoolInstance(); }
};

class Bar : public SpawnItem {
    ENGINE_COMPONENT(Bar, "Beadcoil.Bar")
  public:
    float height = 2.1f;
    float width = 0.16f;
    // The drawn bar: a sliced sprite whose size is set in its own units.
    engine::Ref<engine::Transform> imageRectTransform;
    engine::Ref<engine::BoxCollider2D> boxCollider;

    void Reflect(engine::Reflector& r) override;

    float Height() const { return height; }
    void SetHeight(float h);
    float Width() const { return width; }
    void SetWidth(float w);
    float Extent() const override { return height * 0.5f; }

  private:
    void UpdateSize();
};

// A pooled particle effect: back to its pool in the first frame its particles are gone.
class SnakeFx : public KivPool::PoolInstance {
    ENGINE_COMPONENT(SnakeFx, "Beadcoil.SnakeFx")
  public:
    engine::Ref<engine::ParticleSystem> particleSystemComponent;
    void Reflect(engine::Reflector& r) override {
        PoolInstance::Reflect(r);
        r("particleSystemComponent", particleSystemComponent);
    }
    void OnEnable() override;

  protected:
    void Update() override;
};

class BallFx : public SnakeFx {
    ENGINE_COMPONENT(BallFx, "Beadcoil.BallFx")
  public:
    void Awake() override;
};

class BlockFx : public SnakeFx {
    ENGINE_COMPONENT(BlockFx, "Beadcoil.BlockFx")
};

// A pool that is the scene's single instance of its kind and hands its items out under a root
// (keeping their local values, not their world position).
template <class Self, class T>
class SnakePool : public KivPool::Pool<T> {
  public:
    static inline engine::Ref<Self> instance;
    static Self* Instance() { return engine::LiveInstance(instance); }

    engine::Ref<engine::Transform> root;

    void Reflect(engine::Reflector& r) override {
        KivPool::Pool<T>::Reflect(r);
        r(Self::kRootField, root);
    }

    T* Create() {
        T* item = this->CreatePoolInstance();
        if (item && root) item->transform()->SetParent(root.Get(), false);
        return item;
    }

    void Awake() override {
        if (!engine::TakeSingleInstance(instance, static_cast<Self*>(this), kSingletonWarning)) return;
        KivPool::Pool<T>::Awake();
    }
    void OnDestroy() override { engine::ReleaseSingleInstance(instance, static_cast<Self*>(this)); }
};

class BallFactory : public SnakePool<BallFactory, Ball> {
    ENGINE_COMPONENT(BallFactory, "Beadcoil.BallFactory")
  public:
    static constexpr const char* kRootField = "ballsRoot";
    Ball* CreateBall() { return Create(); }
};
class BallItemFactory : public SnakePool<BallItemFactory, BallItem> {
    ENGINE_COMPONENT(BallItemFactory, "Beadcoil.BallItemFactory")
  public:
    static constexpr const char* kRootField = "ballItemsRoot";
    BallItem* CreateBallItem() { return Create(); }
};
class BarFactory : public SnakePool<BarFactory, Bar> {
    ENGINE_COMPONENT(BarFactory, "Beadcoil.BarFactory")
  public:
    static constexpr const char* kRootField = "barsRoot";
    Bar* CreateBar() { return Create(); }
};
class BlockFactory : public SnakePool<BlockFactory, Block> {
    ENGINE_COMPONENT(BlockFactory, "Beadcoil.BlockFactory")
  public:
    static constexpr const char* kRootField = "blocksRoot";
    Block* CreateBlock() { return Create(); }
};
class BallFxFactory : public SnakePool<BallFxFactory, BallFx> {
    ENGINE_COMPONENT(BallFxFactory, "Beadcoil.BallFxFactory")
  public:
    static constexpr const char* kRootField = "blockFxsRoot";
    BallFx* CreateBallFx() { return Create(); }
};
class BlockFxFactory : public SnakePool<BlockFxFactory, BlockFx> {
    ENGINE_COMPONENT(BlockFxFactory, "Beadcoil.BlockFxFactory")
  public:
    static constexpr const char* kRootField = "blockFxsRoot";
    BlockFx* CreateBlockFx() { return Create(); }
};

// A colour by hue, saturation and brightness (0..1; hue in turns) and alpha.
struct HSBColor {
    float h = 0, s = 0, b = 0, a = 1;

    HSBColor() = default;
    HSBColor(float h_, float s_, float b_, float a_) : h(h_), s(s_), b(b_), a(a_) {}
    HSBColor(float h_, float s_, float b_) : HSBColor(h_, s_, b_, 1) {}
    explicit HSBColor(engine::Color c) : HSBColor(FromColor(c)) {}

    engine::Color ToColor() const { return ToColor(*this); }
    static engine::Color ToColor(const HSBColor& hsb);
    static HSBColor FromColor(engine::Color c);
    static HSBColor Lerp(const HSBColor& a, const HSBColor& b, float t);
    std::string ToString() const;
};

class BlockColorManager : public engine::Component {
    ENGINE_COMPONENT(BlockColorManager, "Beadcoil.BlockColorManager")
  public:
    static inline engine::Ref<BlockColorManager> instance;
    static BlockColorManager* Instance() { return engine::LiveInstance(instance); }

    float a = 1, hBegin = 0, hEnd = 180, s = 210, b = 210;
    int blockValueBegin = 1, blockValueEnd = 50;

    void Reflect(engine::Reflector& r) override;
    int BlockValueBegin() const { return blockValueBegin; }
    int BlockValueEnd() const { return blockValueEnd; }
    engine::Color GetBlockColor(int blockValue) const;

    void Awake() override { engine::TakeSingleInstance(instance, this, kSingletonWarning); }
    void OnDestroy() override { engine::ReleaseSingleInstance(instance, this); }
};

}  // namespace Beadcoil
