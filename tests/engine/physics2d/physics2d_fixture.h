// Shared helpers for the 2D physics tests: a contact recorder and a fixture that steps the world
// one fixed step per frame.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"
#include "tests/support/engine_fixture.h"

namespace physics2d_test {

// Records every 2D contact and trigger call its object receives.
class ContactLog : public engine::Component {
    ENGINE_COMPONENT(ContactLog, "Tests.Physics2D.ContactLog")

  public:
    struct Entry {
        std::string kind;       // "enter", "stay", "exit", "tenter", "tstay", "texit"
        std::string other;      // the other collider's object name
        std::string self;       // the receiver's own collider's object name (collisions only)
        std::string otherBody;  // object of the other side's body, or ""
        engine::Vec2 normal;    // first contact normal (collisions)
        int points = 0;
        int frame = 0;
    };
    std::vector<Entry> entries;
    // Runs after recording; the kind as above.
    std::function<void(const std::string& kind, engine::Collider2D& other)> hook;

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
    void OnCollisionEnter2D(const engine::Collision2D& c) override { Add("enter", c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Add("stay", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Add("exit", c); }
    void OnTriggerEnter2D(engine::Collider2D& o) override { AddTrigger("tenter", o); }
    void OnTriggerStay2D(engine::Collider2D& o) override { AddTrigger("tstay", o); }
    void OnTriggerExit2D(engine::Collider2D& o) override { AddTrigger("texit", o); }

  private:
    void Add(const std::string& kind, const engine::Collision2D& c) {
        Entry e;
        e.kind = kind;
        e.other = c.gameObject ? c.gameObject->name() : "?";
        e.self = c.otherCollider ? c.otherCollider->gameObject()->name() : "?";
        e.otherBody = c.rigidbody ? c.rigidbody->gameObject()->name() : "";
        e.points = c.contactCount;
        if (c.contactCount > 0) e.normal = c.GetContact(0).normal;
        e.frame = engine::Time::frameCount();
        entries.push_back(e);
        if (hook && c.collider) hook(kind, *c.collider);
    }
    void AddTrigger(const std::string& kind, engine::Collider2D& o) {
        Entry e;
        e.kind = kind;
        e.other = o.gameObject()->name();
        e.frame = engine::Time::frameCount();
        entries.push_back(e);
        if (hook) hook(kind, o);
    }
};

namespace {
// Parameter cases (structs with a `name`) show as their name, in failure messages and test names:
// INSTANTIATE_TEST_SUITE_P(Physics2D, Suite, ::testing::Values(...), CaseName()).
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

    static engine::GameObject* Box(const char* name, engine::Vec2 pos, engine::Vec2 size,
                                   std::optional<engine::RigidbodyType2D> body = std::nullopt) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        if (body) go->AddComponent<engine::Rigidbody2D>()->SetBodyType(*body);
        go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return go;
    }
    static engine::GameObject* Ball(const char* name, engine::Vec2 pos, float radius,
                                    std::optional<engine::RigidbodyType2D> body = std::nullopt) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        if (body) go->AddComponent<engine::Rigidbody2D>()->SetBodyType(*body);
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
        return go;
    }
    static ContactLog* Log(engine::GameObject* go) { return go->GetOrAddComponent<ContactLog>(); }
    static engine::Rigidbody2D* Body(engine::GameObject* go) {
        return go->GetComponent<engine::Rigidbody2D>();
    }
};

}  // namespace physics2d_test
