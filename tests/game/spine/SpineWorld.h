// A small game scene built from data for the spine tests: the managers, a camera follower, the player
// ball on a "Ground" strip with a "TR" volume, five level objects, the labels and the panels. Tests
// patch the scene's JSON before loading it, then step frames and read the components back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/data/AssetRoot.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"
#include "game/core/LevelManager.h"
#include "game/core/SceneTypes.h"
#include "game/core/Timer.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerController.h"
#include "game/services/Analytics.h"
#include "tests/support/DataWorld.h"

namespace spinetest {

using nlohmann::json;
using testsupport::Ref;
using testsupport::SHAPES;

// Builds a small but complete game scene as JSON and gives the tests a fixture to load it and
// reach its objects. The free functions make the recurring pieces: event calls, colliders, labels
// and particle systems. SetUp puts a fresh default scene into the fixture, a test may then change
// it, and Load starts the engine, registers the assets, writes the scene to a file and loads it.
// Changes made to the JSON after Load have no effect until the next Load. The accessors look the
// live components up on each call, so they need a loaded scene.
inline json Call(const std::string& target, const std::string& component, const std::string& method) {
    return {{"target", Ref(target)}, {"component", component}, {"method", method}};
}
// The centre is relative to the object's position. Without the last argument the box is solid; a
// trigger only reports what passes through it.
inline json Box(json center, json size, bool trigger = false) {
    return {{"type", "BoxCollider"},
            {"fields", {{"center", center}, {"size", size}, {"isTrigger", trigger}}}};
}
inline json Rect() {
    return {{"type", "RectTransform"}};
}
// The id serves as the name too, so the same word works in a Ref and in a path such as
// "Canvas/levelLabel".
inline json Label(const std::string& id, const std::string& text) {
    return {
        {"id", id}, {"name", id}, {"components", {Rect(), {{"type", "Text"}, {"fields", {{"text", text}}}}}}};
}
// Neither looping nor playing on awake, so a system found playing in a test was started by the
// code under test. The gradient is switched on for systems that are coloured over their lifetime
// and left out for the stars.
inline json Particles(const std::string& id, bool gradient) {
    json fields = {{"_main", {{"looping", false}, {"playOnAwake", false}}}};
    if (gradient) fields["_colorOverLifetime"] = {{"enabled", true}, {"color", {{"mode", "Gradient"}}}};
    return {{"id", id}, {"name", id}, {"components", {{{"type", "ParticleSystem"}, {"fields", fields}}}}};
}

// Keeps the scene JSON as editable data until Load. A test may call Load several times, and each
// call starts over with a fresh engine and the save values given to it.
class SpineWorld : public testsupport::DataWorld {
protected:
    SpineWorld() : DataWorld("spine") {}
    void SetUp() override {
        DataWorld::SetUp();
        // Assigned for every test, so one test's patches do not reach another. Within a test,
        // patches stay in place over repeated loads.
        scene = DefaultScene();
    }

    // A fresh engine with the save store `prefs` (key → int) and the scene loaded; no frame run yet.
    void Load(const std::vector<std::pair<std::string, int>>& prefs = {}) {
        StartEngine(prefs);
        // The assets must be registered before the scene is loaded, because its components name
        // them by path, for example "Shapes/Sphere". The order of SHAPES is also the shape index
        // the tests rely on.
        for (int i = 0; i < 5; ++i) {
            auto mesh = std::make_shared<engine::Mesh>(SHAPES[i]);
            engine::Resources::Register(std::string("Shapes/") + SHAPES[i], mesh);
        }
        auto red = std::make_shared<engine::Material>("Standard");
        // This red is the colour the skin tests expect on a ball that has not been recoloured.
        red->SetColor(engine::Color(1, 0, 0, 1));
        engine::Resources::Register("Test/Red", red);
        engine::Resources::Register("Test/Glyph", std::make_shared<engine::Mesh>("GlyphQ"));
        // The stream is a temporary, so it is flushed and closed at the end of this statement. A
        // named stream would still be open when the scene is read below.
        std::ofstream(_root / "scenes" / "Spine.json") << scene.dump(1);
        // Set before the scene loads, so that calls traced while its objects start up are captured
        // as well.
        engine::Trace::CaptureTo(&trace);
        engine::SceneManager::LoadScene("Spine");
        // Stops here with the loader's own error if the scene did not come up. ASSERT returns from
        // Load alone, so the calling test still continues after a failure.
        ASSERT_NE(BRELLIX::GameController::Instance(), nullptr) << _engine->Scenes().LastError();
    }

    // These accessors dereference without a check, so calling one before a successful Load is not
    // allowed. A reference kept from before a reload may point to an object that is gone; ask
    // again instead.
    BRELLIX::GameController& Game() { return *BRELLIX::GameController::Instance(); }
    BRELLIX::LevelController& Levels() { return *BRELLIX::LevelController::Instance(); }
    BRELLIX::PlayerController& Player() {
        return *engine::GameObject::Find("Player")->GetComponent<BRELLIX::PlayerController>();
    }
    BRELLIX::CameraFollow& Camera() { return *BRELLIX::CameraFollow::Instance(); }
    // A path that finds nothing gives a readable marker, such as "<missing Canvas/clock>", so the
    // comparison fails with a clear message instead of a crash. An object that is found must carry
    // a Text component.
    std::string TextOf(const std::string& path) {
        auto* go = engine::GameObject::Find(path);
        return go ? go->GetComponent<engine::Text>()->GetText() : "<missing " + path + ">";
    }

    // Ids link objects to each other through Ref, while names form the paths used with Find.
    // Several ids are referred to before the object that bears them appears in the list, so a
    // renamed id has to be changed in both places.
    static json DefaultScene() {
        json levels = json::array();
        json levelRefs = json::array();
        // Objects and references are filled in the same pass, which makes position i in _allLevels
        // the object "Level" plus i. All start inactive, leaving it to the controller to show one.
        for (int i = 0; i < 5; ++i) {
            levels.push_back(
                {{"id", "L" + std::to_string(i)}, {"name", "Level" + std::to_string(i)}, {"active", false}});
            levelRefs.push_back(Ref("L" + std::to_string(i)));
        }
        json objects = json::array();
        objects.push_back(
            {{"id", "analytics"}, {"name", "Analytics"}, {"components", {{{"type", "Analytics"}}}}});
        // The clock, the label and the panels named here are children of the canvas further down.
        // The tutorial is shown through a stored SetActive call with the argument true, not
        // through a direct reference.
        objects.push_back({{"id", "game"},
                           {"name", "GameController"},
                           {"components",
                            {{{"type", "BRELLIX.GameController"},
                              {"fields",
                               {{"_timer", Ref("clock")},
                                {"_levelText", Ref("levelLabel")},
                                {"_victoryPanel", Ref("win")},
                                {"_gameOverPanel", Ref("lose")},
                                {"Tutorial",
                                 {{{"target", Ref("tutorial")},
                                   {"component", "GameObject"},
                                   {"method", "SetActive"},
                                   {"bool", true}}}}}}}}}});
        // The controller gets the level list in index order and the text field in which testers
        // type a level.
        objects.push_back({{"id", "levels"},
                           {"name", "LevelController"},
                           {"components",
                            {{{"type", "BRELLIX.LevelController"},
                              {"fields", {{"_allLevels", levelRefs}, {"_input", Ref("field")}}}}}}});
        // The overlay is the object whose Animator plays the transition before a reload.
        objects.push_back(
            {{"id", "manager"},
             {"name", "LevelManager"},
             {"components",
              {{{"type", "BRELLIX.LevelManager"}, {"fields", {{"_transition", Ref("overlay")}}}}}}});
        // The camera stands at height 7, which becomes its base height, while the offset would put
        // it 5 above the ball. The two differ on purpose of the checks: the result tells which
        // rule was used.
        objects.push_back({{"id", "camera"},
                           {"name", "Main Camera"},
                           {"tag", "MainCamera"},
                           {"position", {0, 7, -8}},
                           {"components",
                            {{{"type", "Camera"}},
                             {{"type", "BRELLIX.CameraFollow"},
                              {"fields", {{"_target", Ref("player")}, {"_followOffset", {0, 5, -10}}}}}}}});
        // A radius of 0.5 at height 0.5 puts the ball exactly on the ground's surface at y 0. Its
        // body and renderer references lead back to the same object, and the letter starts with
        // its renderer disabled so that showing it can be observed.
        objects.push_back(
            {{"id", "player"},
             {"name", "Player"},
             {"position", {0, 0.5, 0}},
             {"components",
              {{{"type", "Rigidbody"}},
               {{"type", "SphereCollider"}, {"fields", {{"radius", 0.5}}}},
               {{"type", "MeshFilter"}, {"fields", {{"_mesh", "Shapes/Sphere"}}}},
               {{"type", "MeshRenderer"}, {"fields", {{"_materials", {"Test/Red"}}}}},
               {{"type", "BRELLIX.PlayerController"},
                {"fields",
                 {{"_rb", Ref("player")},
                  {"_ballRenderer", Ref("player")},
                  {"_letterMesh", Ref("letter")},
                  {"_letterRenderer", Ref("letter")},
                  {"_starParticles", Ref("stars")}}}}}},
             {"children",
              {{{"id", "letter"},
                {"name", "Letter"},
                {"components", {{{"type", "MeshFilter"}}, {{"type", "MeshRenderer"}, {"enabled", false}}}}},
               // The stars sit on the burst's own object, so playing them plays the glow and sparks below.
               {{"id", "stars"},
                {"name", "StarBurst"},
                {"components",
                 {Particles("stars", false)["components"][0],
                  {{"type", "BRELLIX.StarParticles"},
                   {"fields",
                    {{"_stars", Ref("stars")}, {"_glow", Ref("glow")}, {"_sparks", Ref("sparks")}}}}}},
                {"children", {Particles("glow", true), Particles("sparks", true)}}}}}});
        // The top surface lies at y 0 and the strip runs from z -20 to 200, long enough for the
        // rolling tests. The tag is what makes a contact count as a landing.
        objects.push_back({{"id", "ground"},
                           {"name", "Ground"},
                           {"tag", "Ground"},
                           {"components", {Box({0, -0.5, 90}, {20, 1, 220})}}});
        // A trigger from z 1.5 to 2.5 on the ball's path, of the same size as TR but with another
        // name, so the tests can show that the name decides.
        objects.push_back({{"id", "other"},
                           {"name", "Checkpoint"},
                           {"position", {0, 0.5, 2}},
                           {"components", {Box({0, 0, 0}, {20, 2, 1}, true)}}});
        objects.push_back({{"id", "tr"},
                           {"name", "TR"},
                           {"position", {0, 0.5, 5}},
                           {"components", {Box({0, 0, 0}, {20, 2, 1}, true)}}});
        // The parent gives the levels their path, such as "Levels/Level3".
        objects.push_back({{"id", "levelRoot"}, {"name", "Levels"}, {"children", levels}});
        // The tutorial and both result panels start inactive, so finding one means the game has
        // opened it. The clock's placeholder text makes it visible whether the timer has written
        // yet. In the overlay's Animator the trigger "Start" leads to the state "Close", which the
        // progression tests look for.
        json canvas = {
            {"id", "canvas"},
            {"name", "Canvas"},
            {"components", {Rect(), {{"type", "Canvas"}}}},
            {"children",
             {Label("levelLabel", "LEVEL ?"),
              {{"id", "clock"},
               {"name", "clock"},
               {"components",
                {Rect(), {{"type", "Text"}, {"fields", {{"text", "--:--"}}}}, {{"type", "BRELLIX.Timer"}}}}},
              {{"id", "field"}, {"name", "field"}, {"components", {Rect(), {{"type", "InputField"}}}}},
              {{"id", "tutorial"}, {"name", "tutorial"}, {"active", false}, {"components", {Rect()}}},
              {{"id", "win"}, {"name", "win"}, {"active", false}, {"components", {Rect()}}},
              {{"id", "lose"}, {"name", "lose"}, {"active", false}, {"components", {Rect()}}},
              {{"id", "overlay"},
               {"name", "overlay"},
               {"components",
                {Rect(),
                 {{"type", "Animator"},
                  {"fields",
                   {{"states", {{{"name", "Open"}}, {{"name", "Close"}}}},
                    {"transitions", {{{"trigger", "Start"}, {"to", "Close"}}}}}}}}}}}}};
        objects.push_back(canvas);
        return {{"objects", objects}};
    }
};

}  // namespace spinetest
