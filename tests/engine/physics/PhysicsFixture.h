// A stepping world for physics tests: make bodies and colliders, Simulate(seconds), then query
// the contact log that every ContactLog component writes into.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace physicstest {

// Steps an engine in frames of 1/60 s and gathers contact hooks from several objects into one list
// that a test reads back. Ball, Static and Log attach a ContactLog and point it at the fixture's
// vector; during a frame its hooks pass through Note, which appends one ContactEntry. Count and
// Lines then read that vector. Nothing here clears it, so counts run from the start of the test.
constexpr float DT = 1.f / 60.f;

struct ContactEntry {
    std::string receiver;  // object whose component got the hook
    std::string hook;      // "TriggerEnter", "CollisionExit", ...
    std::string other;     // the other collider's object
    // Stays empty for trigger hooks, which carry no Collision.
    std::vector<engine::ContactPoint> contacts;
    engine::Rigidbody* otherBody = nullptr;
};

// Records every contact and trigger hook; `onHook` lets a test act inside one.
class ContactLog : public engine::Behaviour {
public:
    // Not owned. It must be set before the first hook arrives, because Note writes through it
    // unchecked; Log does this right after adding the component.
    std::vector<ContactEntry>* log = nullptr;
    // The entry reference points into the log vector, so it stops being valid once a callback
    // causes another append that reallocates.
    std::function<void(ContactLog&, const ContactEntry&)> onHook;

    void OnTriggerEnter(engine::Collider& other) override { Note("TriggerEnter", other, nullptr); }
    void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other, nullptr); }
    void OnCollisionEnter(const engine::Collision& c) override { Note("CollisionEnter", *c.collider, &c); }
    void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", *c.collider, &c); }

private:
    // A null `c` marks a trigger hook: the entry then keeps its empty contacts and null body.
    void Note(const char* hook, engine::Collider& other, const engine::Collision* c) {
        ContactEntry e{gameObject()->Name(), hook, other.gameObject()->Name(), {}, nullptr};
        if (c) {
            e.contacts = c->contacts;
            e.otherBody = c->rigidbody;
            EXPECT_EQ(c->gameObject, other.gameObject());
            EXPECT_EQ(c->transform, other.transform());
        }
        // Stored before the callback runs, so a test acting inside the hook already finds this
        // entry in the log.
        log->push_back(e);
        if (onHook) onHook(*this, log->back());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    engine::Engine engine;
    std::vector<ContactEntry> log;

    void Simulate(float seconds) {
        // Adding 0.5 rounds to the nearest frame, since a quotient such as 17.9999 for 0.3 s would
        // otherwise be cut to 17 instead of 18.
        int frames = static_cast<int>(seconds / DT + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Frame(DT);
    }

    ContactLog* Log(engine::GameObject* go) {
        auto* l = go->AddComponent<ContactLog>();
        l->log = &log;
        return l;
    }

    engine::GameObject* Ground(float topY = 0.f) {
        auto* go = engine::GameObject::Create("Ground");
        go->SetTag("Ground");
        // The box is 1 high and centred, so topY = 0 puts it from -1 to 0.
        go->transform()->SetPosition({0.f, topY - 0.5f, 0.f});
        go->AddComponent<engine::BoxCollider>()->SetSize({40.f, 1.f, 40.f});
        return go;
    }

    // A dynamic ball of radius 0.5 with a contact log.
    engine::Rigidbody* Ball(const std::string& name, engine::Vector3 position, bool logged = true) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::SphereCollider>();
        if (logged) Log(go);
        return go->AddComponent<engine::Rigidbody>();
    }

    template <class C = engine::BoxCollider>
    C* Static(const std::string& name, engine::Vector3 position, bool trigger = false) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* c = go->AddComponent<C>();
        c->SetIsTrigger(trigger);
        Log(go);
        return c;
    }

    // An empty `other` matches contacts with any object.
    int Count(const std::string& receiver, const std::string& hook, const std::string& other = "") const {
        int n = 0;
        for (auto& e : log)
            if (e.receiver == receiver && e.hook == hook && (other.empty() || e.other == other)) ++n;
        return n;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        // Gives lines such as "Ball.CollisionEnter(Mover)", in the order the hooks arrived.
        for (auto& e : log) out.push_back(e.receiver + "." + e.hook + "(" + e.other + ")");
        return out;
    }
};

}  // namespace physicstest
