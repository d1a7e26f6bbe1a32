// Component pools: prewarm, reuse of the last parked copy, growth, double release, copies that
// do not inherit the model's flags, and objects outside any pool.
#include "framework/pool/pool.h"

#include <gtest/gtest.h>

#include "tests/framework/framework_fixture.h"

using framework_tests::FrameworkTest;

class Marble : public KivPool::PoolInstance {
    ENGINE_COMPONENT(Marble, "Tests.Marble")
  public:
    int wakes = 0;
    int parks = 0;
    void Awake() override { ++wakes; }
    void OnDestroy_Pool() override { ++parks; }
};

class MarblePool : public KivPool::Pool<Marble> {
    ENGINE_COMPONENT(MarblePool, "Tests.MarblePool")
};

namespace {

class PoolTest : public FrameworkTest {
  protected:
    MarblePool* MakePool(int size) {
        return Make<MarblePool>("Pool", [&](MarblePool& p) {
            engine::GameObject* m = engine::GameObject::Create("Marble");
            m->SetActive(false);
            m->transform()->SetParent(p.transform());
            p.model = m->AddComponent<Marble>();
            p.size = size;
        });
    }
};

TEST_F(PoolTest, PrewarmedCopiesAreReusedBeforeTheStackGrows) {
    MarblePool* pool = MakePool(3);
    Marble* model = pool->model.Get();
    EXPECT_FALSE(model->CanDestroy());
    EXPECT_TRUE(model->PoolInstanceIsDestroyed());
    EXPECT_EQ(pool->ParkedCount(), 3u);

    std::vector<Marble*> out;
    for (int i = 0; i < 3; ++i) out.push_back(pool->CreatePoolInstance());
    EXPECT_EQ(pool->size, 3);
    for (Marble* m : out) {
        // Copies start destroyable and unparked whatever the model's flags, and wake when first
        // handed out.
        EXPECT_TRUE(m->CanDestroy());
        EXPECT_FALSE(m->PoolInstanceIsDestroyed());
        EXPECT_TRUE(m->gameObject()->activeSelf());
        EXPECT_EQ(m->wakes, 1);
        EXPECT_EQ(m->GetPool(), pool);
        EXPECT_NE(m, model);
    }
    Marble* fourth = pool->CreatePoolInstance();
    EXPECT_EQ(pool->size, 4);
    EXPECT_EQ(fourth->transform()->parent(), pool->transform());

    // The last one parked comes back first, at the pool's origin until moved.
    out[1]->transform()->SetPosition({5, 5, 0});
    const int parks = out[1]->parks;  // prewarmed copies were parked once already
    out[1]->DestroyPoolInstance();
    EXPECT_FALSE(out[1]->gameObject()->activeSelf());
    EXPECT_EQ(out[1]->parks, parks + 1);
    EXPECT_EQ(pool->CreatePoolInstance(), out[1]);
    EXPECT_EQ(out[1]->transform()->localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(pool->size, 4);
}

TEST_F(PoolTest, ReleasingTwiceParksOnceButCallsBackTwice) {
    MarblePool* pool = MakePool(0);
    Marble* m = pool->CreatePoolInstance();
    int callbacks = 0;
    m->onDestroyPoolInstance.Add([&] { ++callbacks; });
    m->DestroyPoolInstance();
    m->DestroyPoolInstance();
    EXPECT_EQ(pool->ParkedCount(), 1u);
    EXPECT_EQ(m->parks, 1);
    EXPECT_EQ(callbacks, 2);
    // Not destroyable: the request is ignored, callback and all.
    Marble* kept = pool->CreatePoolInstance();
    EXPECT_EQ(kept, m);
    kept->SetCanDestroy(false);
    kept->DestroyPoolInstance();
    EXPECT_TRUE(kept->gameObject()->activeSelf());
    EXPECT_EQ(callbacks, 2);
}

TEST_F(PoolTest, HandingOutAnUnparkedCopyIsReportedAndAGoneOneIsSkipped) {
    MarblePool* pool = MakePool(2);
    Marble* a = pool->CreatePoolInstance();
    a->DestroyPoolInstance();
    a->SetPoolInstanceIsDestroyed(false);  // handed out again behind the pool's back
    EXPECT_EQ(pool->CreatePoolInstance(), a);
    EXPECT_TRUE(log.Contains("Pop an active object : Marble (Tests.Marble)"));

    Marble* b = pool->CreatePoolInstance();  // the other prewarmed copy
    b->DestroyPoolInstance();
    engine::DestroyImmediate(b->gameObject());  // a parked copy destroyed from outside
    Marble* c = pool->CreatePoolInstance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(pool->size, 3);
}

TEST_F(PoolTest, InstanceOutsideAnyPoolIsDestroyedOnRelease) {
    auto* loose = Make<Marble>("Loose");
    int callbacks = 0;
    loose->onDestroyPoolInstance.Add([&] { ++callbacks; });
    loose->DestroyPoolInstance();
    EXPECT_EQ(callbacks, 1);
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Loose"), nullptr);
}

}  // namespace
