/*
 * Checks the object pool on two levels: a single pool made from a template, and the manager
 * component that owns five of them. Copies wait inactive under a pivot in the unused list, move to
 * the used list when they are handed out, and go to the back of the queue when they are returned.
 * The manager is built from a registered prefab that supplies the templates, so each manager test
 * registers its prefab before the first access.
 */
#include "main_game/data/object_pool.h"

#include <functional>

#include "tests/main_game/lumora_fixture.h"

using Lumora::Data::ObjectPool;
using Lumora::Data::PooledObject;
using lumora_testing::LumoraTest;

namespace {

class PoolFx : public PooledObject {
    ENGINE_COMPONENT(PoolFx, "Tests.PoolFx")
};

class PoolStarFx : public PooledObject {
    ENGINE_COMPONENT(PoolStarFx, "Tests.PoolStarFx")

  public:
    std::function<void(PoolStarFx*)> returnAction;
    void Init(std::function<void(PoolStarFx*)> action) { returnAction = std::move(action); }
};

template <class T>
T* MakeTemplate(const std::string& name) {
    // The template gets a root of its own, apart from the objects that a test creates in the
    // scene.
    return engine::Engine::Get().CreateTemplateRoot(name)->AddComponent<T>();
}

class ObjectPoolTest : public LumoraTest {
  protected:
    void SetUp() override {
        LumoraTest::SetUp();
        tmpl = MakeTemplate<PoolFx>("Fx");
        // The pivot starts without children, so its child count equals the number of parked
        // copies.
        pivot = engine::GameObject::Create("Pivot")->transform();
    }
    PoolFx* tmpl = nullptr;
    engine::Transform* pivot = nullptr;
};

}  // namespace

TEST_F(ObjectPoolTest, CopiesAreParkedInactiveUnderThePivot) {
    auto pool = ObjectPool::GetPool(tmpl, 3, pivot);
    ASSERT_EQ(pool->unusedObjects.size(), 3u);
    for (auto& c : pool->unusedObjects) {
        EXPECT_FALSE(c->gameObject()->activeSelf());
        EXPECT_EQ(c->transform()->parent(), pivot);
    }
    PoolFx* fx = pool->GetObject();
    EXPECT_TRUE(fx->gameObject()->activeInHierarchy());
    // Taking a copy also detaches it from the pivot, so it does not follow the pool's object
    // around.
    EXPECT_EQ(fx->transform()->parent(), nullptr);
    EXPECT_EQ(pool->usedObjects.size(), 1u);
}

TEST_F(ObjectPoolTest, HandsOutFirstInFirstOut) {
    auto pool = ObjectPool::GetPool(tmpl, 3, pivot);
    PoolFx* a = pool->unusedObjects[0].Get();
    PoolFx* b = pool->unusedObjects[1].Get();
    PoolFx* c = pool->unusedObjects[2].Get();
    EXPECT_EQ(pool->GetObject(), a);
    pool->ReturnObject(a);
    EXPECT_EQ(pool->GetObject(), b);
    EXPECT_EQ(pool->GetObject(), c);
    // The copy returned first is handed out last, after b and c, because a return puts it at the
    // end of the queue.
    EXPECT_EQ(pool->GetObject(), a);
}

TEST_F(ObjectPoolTest, GrowsWhenEmptyAndKeepsTheNewCopy) {
    auto pool = ObjectPool::GetPool(tmpl, 10, pivot);
    std::vector<PoolFx*> out;
    // One more than was prepared: the eleventh request has to create a copy.
    for (int i = 0; i < 11; ++i) out.push_back(pool->GetObject());
    EXPECT_EQ(pivot->childCount(), 0);
    EXPECT_EQ(pool->usedObjects.size(), 11u);
    for (PoolFx* fx : out) pool->ReturnObject(fx);
    // The extra copy is parked like the others, so the pool stays at its new size of 11.
    EXPECT_EQ(pool->unusedObjects.size(), 11u);
    EXPECT_EQ(pivot->childCount(), 11);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(ObjectPoolTest, ReturnErrors) {
    auto pool = ObjectPool::GetPool(tmpl, 2, pivot);
    PoolFx* a = pool->GetObject();
    pool->ReturnObject(a);
    pool->ReturnObject(a);
    EXPECT_EQ(log.Count("Returned object already in unused?"), 1);
    // If the second return were parked again, the same copy would be handed out twice, which the
    // two requests below check as well.
    EXPECT_EQ(pool->unusedObjects.size(), 2u);  // parked once
    PoolFx* first = pool->GetObject();
    PoolFx* second = pool->GetObject();
    EXPECT_NE(first, second);

    // A stranger of the right kind is adopted and later handed out like an own copy.
    auto* stranger = engine::GameObject::Create("Stranger")->AddComponent<PoolFx>();
    pool->ReturnObject(stranger);
    EXPECT_EQ(log.Count("Returned object does not belong to this pool?"), 1);
    EXPECT_FALSE(stranger->gameObject()->activeSelf());
    EXPECT_EQ(stranger->transform()->parent(), pivot);
    // Both of the pool's own copies are still out, so the stranger is the only one waiting.
    EXPECT_EQ(pool->GetObject(), stranger);
}

TEST_F(ObjectPoolTest, ParkedCopyDestroyedFromOutsideIsSkipped) {
    auto pool = ObjectPool::GetPool(tmpl, 2, pivot);
    PoolFx* b = pool->unusedObjects[1].Get();
    // The pool was not told, so its first entry now refers to a destroyed object and has to be
    // passed over at the next request.
    engine::DestroyImmediate(pool->unusedObjects[0]->gameObject());
    EXPECT_EQ(pool->GetObject(), b);
}

TEST_F(ObjectPoolTest, ManagerBuildsItsFivePoolsFromItsTemplate) {
    PoolFx* lit = MakeTemplate<PoolFx>("Lit");
    PoolFx* glimva = MakeTemplate<PoolFx>("Glimva");
    PoolFx* celebration = MakeTemplate<PoolFx>("Celebration");
    PoolFx* text = MakeTemplate<PoolFx>("Text");
    PoolStarFx* star = MakeTemplate<PoolStarFx>("Star");
    // The templates are captured by value because this function runs later, when the manager is
    // first needed.
    engine::Prefabs::Register("Singletons/ObjectPool", [=](engine::GameObject& root) {
        auto* p = root.AddComponent<ObjectPool>();
        p->litAreaTemplate = lit;
        p->glimvaFXTemplate = glimva;
        p->celebrationFXTemplate = celebration;
        p->tutorialTextTemplate = text;
        p->starPickupFXTemplate = star;
    });

    ObjectPool::Init();
    ObjectPool* pool = ObjectPool::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject()->name(), "ObjectPool");
    // The children are the prepared copies of all five pools: lit areas, glimva effects,
    // celebrations, tutorial texts and star bursts, 29 in total.
    EXPECT_EQ(pool->transform()->childCount(), 10 + 10 + 2 + 4 + 3);
    EXPECT_EQ(pool->litAreas->unusedObjects.size(), 10u);
    EXPECT_EQ(pool->celebrationFXs->unusedObjects.size(), 2u);
    EXPECT_EQ(pool->tutorialTexts->unusedObjects.size(), 4u);

    PoolFx* fx = ObjectPool::GetGlimvaFX<PoolFx>();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->gameObject()->name(), "Glimva");
    ObjectPool::ReturnGlimvaFX(fx);
    // Returned copies join at the back, behind the nine that were never taken.
    EXPECT_EQ(pool->glimvaFXs->unusedObjects.back().Get(), fx);

    // The star burst returns itself through the callback the pool handed it.
    PoolStarFx* burst = ObjectPool::GetStarFX<PoolStarFx>();
    ASSERT_NE(burst, nullptr);
    ASSERT_TRUE(burst->returnAction);
    EXPECT_EQ(pool->starPickupFXs->usedObjects.size(), 1u);
    // The callback does the whole return: the copy leaves the used list and is switched off.
    burst->returnAction(burst);
    EXPECT_EQ(pool->starPickupFXs->usedObjects.size(), 0u);
    EXPECT_FALSE(burst->gameObject()->activeSelf());
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(ObjectPoolTest, ManagerWithoutTemplatesLogsAndHandsOutNothing) {
    engine::Prefabs::Register("Singletons/ObjectPool",
                              [](engine::GameObject& root) { root.AddComponent<ObjectPool>(); });
    // The manager is not set up beforehand; the first request builds it. Without a template the
    // caller gets null and must expect it.
    EXPECT_EQ(ObjectPool::GetGlimvaFX<PoolFx>(), nullptr);
    EXPECT_TRUE(log.Contains("Pool without a template"));
}

TEST_F(ObjectPoolTest, TemplateOfAnotherKindHandsOutNothingAndKeepsItsCopy) {
    PoolFx* plain = MakeTemplate<PoolFx>("Plain");
    engine::Prefabs::Register("Singletons/ObjectPool", [=](engine::GameObject& root) {
        // The field accepts other pooled kinds, so a wrong template is noticed only when a star
        // burst is requested.
        root.AddComponent<ObjectPool>()->starPickupFXTemplate = plain;  // not a star burst
    });
    EXPECT_EQ(ObjectPool::GetStarFX<PoolStarFx>(), nullptr);
    EXPECT_TRUE(log.Contains("Pooled object is not a Tests.PoolStarFx"));
    ObjectPool* pool = ObjectPool::Instance();
    EXPECT_TRUE(pool->starPickupFXs->usedObjects.empty());
    // The copy taken for the failed request has to go back, or each attempt would leave one
    // stranded in the used list.
    ASSERT_EQ(pool->starPickupFXs->unusedObjects.size(), 3u);
    for (auto& c : pool->starPickupFXs->unusedObjects) {
        EXPECT_FALSE(c->gameObject()->activeSelf());
        EXPECT_EQ(c->transform()->parent(), pool->transform());
    }
}
