// Shared helpers for the 3D physics tests: a contact recorder and a fixture that steps the world
// one fixed step per frame.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"
#include "tests/support/engine_fixture.h"

namespace physics3d_test {

enum class BodyKind { None, Dynamic, Kinematic };

// Records every 3D contact and trigger call its object receives.
class ContactLog : public engine::Component {
    ENGINE_COMPONENT(ContactLog, "Tests.Physics3D.ContactLog")

  public:
    struct Entry {
        std::string kind;       // "enter", "stay", "exit", "tenter", "tstay", "texit"
        std::string other;      // the other collider's object name
        std::string self;       // the receiver's own collider's object name (collisions only)
        std::string otherBody;  // object of the other side's body, or ""
        std::string otherTag;
        engine::Vec3 normal;  // first contact normal (collisions)
        engine::Vec3 relativeVelocity;
        int points = 0;
        int frame = 0;
    };
    std::vector<Entry> entries;
    // Runs after recording; the kind as above.
    std::function<void(const std::string& kind, engine::Collider& other)> hook;

    int Count(std::string_view kind) const {
        int n = 0;
        for (const auto& e : entries) n += e.kind == kind;
        return n;
    }
    const Entry* Last(std::string_view kind) const {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->kind == kind) return &*it;
        }
        return nullptr;
    }
    std::string Kinds() const {
        std::string s;
        for (const auto& e : entries) s += e.kind + " ";
        return s;
    }

  protected:
    void OnCollisionEnter(const engine::Collision& c) override { Add("enter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Add("stay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Add("exit", c); }
    void OnTriggerEnter(engine::Collider& o) override { AddTrigger("tenter", o); }
    void OnTriggerStay(engine::Collider& o) override { AddTrigger("tstay", o); }
    void OnTriggerExit(engine::Collider& o) override { AddTrigger("texit", o); }

  private:
    void Add(const std::string& kind, const engine::Collision& c) {
        Entry e;
        e.kind = kind;
        e.other = c.gameObject ? c.gameObject->name() : "?";
        e.otherTag = c.gameObject ? c.gameObject->tag() : "?";
        e.self = c.otherCollider ? c.otherCollider->gameObject()->name() : "?";
        e.otherBody = c.rigidBody ? c.rigidBody->gameObject()->name() : "";
        e.points = c.contactCount;
        e.relativeVelocity = c.relativeVelocity;
        if (c.contactCount > 0) e.normal = c.GetContact(0).normal;
        e.frame = engine::Time::frameCount();
        entries.push_back(e);
        if (hook && c.collider) hook(kind, *c.collider);
    }
    void AddTrigger(const std::string& kind, engine::Collider& o) {
        Entry e;
        e.kind = kind;
        e.other = o.gameObject()->name();
        e.otherTag = o.gameObject()->tag();
        e.frame = engine::Time::frameCount();
        entries.push_back(e);
        if (hook) hook(kind, o);
    }
};

namespace {
// Parameter cases (structs with a `name`) show as their name, in failure messages and test names:
// INSTANTIATE_TEST_SUITE_P(Physics3D, Suite, ::testing::Values(...), CaseName()).
template <class Case>
requires std::is_same_v<decltype(Case::name), const char*> std::ostream& operator<<(std::ostream& os,
                                                                                    const Case& c) {
    return os << c.name;
}
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};
}  // namespace

class PhysicsTest : public testing_support::EngineTest {
  protected:
    // One fixed step (0.02 s) per frame.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine().Frame(0.02);
    }

    static engine::GameObject* Box(const char* name, engine::Vec3 pos, engine::Vec3 size,
                                   BodyKind body = BodyKind::None) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        AddBody(go, body);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }
    static engine::GameObject* Ball(const char* name, engine::Vec3 pos, float radius,
                                    BodyKind body = BodyKind::None) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        AddBody(go, body);
        go->AddComponent<engine::SphereCollider>()->SetRadius(radius);
        return go;
    }
    static void AddBody(engine::GameObject* go, BodyKind body) {
        if (body == BodyKind::None) return;
        go->AddComponent<engine::RigidBody>()->SetIsKinematic(body == BodyKind::Kinematic);
    }
    static ContactLog* Log(engine::GameObject* go) { return go->GetOrAddComponent<ContactLog>(); }
    static engine::RigidBody* Body(engine::GameObject* go) { return go->GetComponent<engine::RigidBody>(); }
    static engine::Collider* Shape(engine::GameObject* go) { return go->GetComponent<engine::Collider>(); }
};

}  // namespace physics3d_test
