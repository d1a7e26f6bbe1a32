// The component builder: naming and placement of built objects, finding before building, copies
// and strips by type and subtype through the type registry, the owned reference, and the two
// debug components' log texts.
#include "framework/misc/component_builder.h"

#include <gtest/gtest.h>

#include "framework/time/kiv_time.h"
#include "framework/touch/touch_zones.h"
#include "tests/framework/framework_fixture.h"

namespace {

using KivEditor::ComponentBuilderUtility;
using namespace KivButton;

// Gives these tests a suite of their own on the shared fixture, from which they use the captured
// log and the frame stepping.
class BuilderTest : public framework_tests::FrameworkTest {};

TEST_F(BuilderTest, BuildsNamedObjectsAtTheParentsOrigin) {
    auto* t = ComponentBuilderUtility::BuildComponent<KivTime::KivTime>();
    // Without a name the object is called after its type, and the namespace is left out.
    EXPECT_EQ(t->gameObject()->name(), "KivTime");

    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetPosition({3, 4, 5});
    // The parent is moved and scaled so that a wrong placement shows. The world position must
    // equal the parent's, which means a local offset of zero, and the local scale must stay 1 and
    // not cancel the parent's 2.
    parent->transform()->SetLocalScale({2, 2, 2});
    engine::Component* c =
        ComponentBuilderUtility::BuildComponent(RectangleShape::StaticType(), "Shape", parent->transform());
    ASSERT_TRUE(dynamic_cast<RectangleShape*>(c));
    EXPECT_EQ(c->gameObject()->name(), "Shape");
    EXPECT_EQ(c->transform()->parent(), parent->transform());
    EXPECT_EQ(c->transform()->position(), engine::Vec3(3, 4, 5));
    EXPECT_EQ(c->transform()->localScale(), engine::Vec3(1, 1, 1));

    // Found, not built again; a disabled one does not count.
    EXPECT_EQ(ComponentBuilderUtility::BuildComponentIfDoesntExist<RectangleShape>(), c);
    c->SetEnabled(false);
    // The only RectangleShape is disabled now, so the search finds none and a second object is
    // built, named after its type.
    auto* fresh = ComponentBuilderUtility::BuildComponentIfDoesntExist<RectangleShape>();
    EXPECT_NE(fresh, c);
    EXPECT_EQ(fresh->gameObject()->name(), "RectangleShape");

    auto* same = ComponentBuilderUtility::BuildAtSamePlace<PolygonShape>(c);
    EXPECT_EQ(same->gameObject()->name(), "PolygonShape");
    // The same place means beside the component's object, under the same parent, not below the
    // object itself.
    EXPECT_EQ(same->transform()->parent(), parent->transform());

    EXPECT_EQ(
        ComponentBuilderUtility::GetOrAddComponent<RectangleShape>(static_cast<engine::GameObject*>(nullptr)),
        nullptr);
    EXPECT_EQ(ComponentBuilderUtility::GetOrAddComponent<RectangleShape>(c->gameObject()), c);
    EXPECT_EQ(ComponentBuilderUtility::CopyComponents<RectangleShape>("x", nullptr), nullptr);
    // Covers the whole test: the calls given null answer with null and write nothing to the log
    // either.
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(BuilderTest, CopiesAndStripsByTypeAndSubtype) {
    engine::GameObject* source = engine::GameObject::Create("Source");
    source->AddComponent<TouchZone_ScreenRectangle>();
    source->AddComponent<TouchZone_TransformedRectangle>();
    source->AddComponent<RectangleShape>();
    source->AddComponent<Button>();
    engine::GameObject::Create("Child")->transform()->SetParent(source->transform(), false);
    engine::GameObject::Find("Child")->AddComponent<Button>();

    // Only the base type is listed. Both zones derive from it and are copied, so the match
    // includes subtypes, while the shape and the button are left out.
    engine::GameObject* copy =
        ComponentBuilderUtility::CopyComponents("Copy", source, {&TouchZoneBase::StaticType()});
    EXPECT_EQ(copy->name(), "Copy");
    ASSERT_EQ(copy->components().size(), 3u);  // the transform and both zones
    EXPECT_TRUE(copy->GetComponent<TouchZone_ScreenRectangle>());
    EXPECT_TRUE(copy->GetComponent<TouchZone_TransformedRectangle>());
    EXPECT_FALSE(copy->GetComponent<Button>());
    EXPECT_TRUE(copy->transform()->GetChild(0)->gameObject()->GetComponent<Button>());  // children whole
    // Transform, two zones, shape and button: copying takes nothing from the source.
    EXPECT_EQ(source->components().size(), 5u);

    // Removing the listed ones, at the end of the frame.
    ComponentBuilderUtility::DestroyComponents(source, {&TouchZoneBase::StaticType(), &Button::StaticType()},
                                               false, false);
    EXPECT_TRUE(source->GetComponent<Button>() == nullptr);  // pending destroys are skipped by lookups
    Frames(1);
    // Five components less two zones and one button leaves the transform and the shape. The count
    // is read after a frame because the removal is deferred until then.
    ASSERT_EQ(source->components().size(), 2u);
    EXPECT_TRUE(source->GetComponent<RectangleShape>());
}

TEST_F(BuilderTest, DebugComponentsLogTheirObjectAndType) {
    engine::GameObject* go = engine::GameObject::Create("Watched");
    auto* on = go->AddComponent<KivEditor::Debug_OnEnable>();
    go->AddComponent<KivEditor::Debug_OnDisable>();
    // Adding to an active object enables the component at once, so the line is there without a
    // frame. The type appears with its full registered name.
    EXPECT_EQ(log.Count("On Enable : Watched (KivEditor.Debug_OnEnable)"), 1);
    go->SetActive(false);
    EXPECT_EQ(log.Count("On Disable : Watched (KivEditor.Debug_OnDisable)"), 1);
    go->SetActive(true);
    on->SetEnabled(false);
    on->SetEnabled(true);
    // The shorter text counts every enabling: when added, when the object became active again, and
    // when the component itself was switched back on.
    EXPECT_EQ(log.Count("On Enable : "), 3);
}

TEST_F(BuilderTest, AnOwningReferenceDestroysItsObjectWithItself) {
    engine::GameObject* owned = engine::GameObject::Create("Owned");
    engine::GameObject* kept = engine::GameObject::Create("Kept");
    // These references turn false once their object is destroyed. The raw pointers above would
    // keep their value and could not tell.
    engine::Ref<engine::GameObject> ownedRef = owned, keptRef = kept;
    {
        // The last argument decides ownership. When the block ends both holders go away, and only
        // the one created with true takes its object along. No frame runs before the checks, so
        // the effect has to show immediately.
        auto a = KivEditor::Reference_OneOwner_Object::Create(owned, nullptr, true);
        auto b = KivEditor::Reference_OneOwner_Object::Create(kept, nullptr, false);
        EXPECT_EQ(a->Reference(), owned);
    }
    EXPECT_FALSE(ownedRef);
    EXPECT_TRUE(keptRef);
}

}  // namespace
