/*
 * Runs one 60 Hz frame with a single named object in the scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

TEST(Smoke, CreatesObject) {
    engine::Engine e;
    auto* go = engine::GameObject::Create("a");
    EXPECT_EQ(go->Name(), "a");
    e.Frame(1 / 60.f);
}
