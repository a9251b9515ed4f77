// The ball's shape skin and star burst, the lose volume, and the analytics object.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/FacebookSdk.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "game/core/GameOver.h"
#include "game/player/StarParticles.h"
#include "tests/game/spine/SpineWorld.h"

using namespace engine;
using spinetest::SpineWorld;

namespace {

// Checks what the ball looks like and what its surroundings report: the mesh and materials it
// wears for a shape, the colours of its star burst, the volume that ends a play, and the analytics
// object that outlives its scene. Skin and Burst read the render components back after calling the
// player or the particle component. LoseVolume adds objects to the scene data before loading, and
// Services reloads the scene or calls the handlers directly. Where a call leaves no visible state,
// the captured trace is counted instead.
class Skin : public SpineWorld {
protected:
    MeshRenderer& Renderer() { return *GameObject::Find("Player")->GetComponent<MeshRenderer>(); }
    std::string MeshName() {
        return GameObject::Find("Player")->GetComponent<MeshFilter>()->SharedMesh()->Name();
    }
    // Keeps the order of the material slots, so comparing with a list checks the number of
    // materials as well as their colours.
    std::vector<Color> Colors() {
        std::vector<Color> out;
        for (auto& m : Renderer().SharedMaterials()) out.push_back(m->Color());
        return out;
    }
};

// No shape change is called here: the saved index alone has to lead to the mesh, 2 being "Heart"
// in the shape order.
TEST_F(Skin, TheSavedShapeIsPutOnAtTheFirstActivation) {
    Load({{"ShapeIndex", 2}});
    Frames(1);
    EXPECT_EQ(MeshName(), "Heart");
    EXPECT_EQ(Colors(), std::vector<Color>{Color(1, 0, 0, 1)});
}

TEST_F(Skin, TheSoccerBallGetsABlackSecondMaterialAndOtherShapesDropIt) {
    Load();
    Frames(1);
    // Held from before the first shape change, so that the end of the test can compare both the
    // identity and the colour of the material.
    auto original = Renderer().SharedMaterial();
    struct Step {
        int shape;
        const char* mesh;
        std::vector<Color> colors;
    } steps[] = {
        {3, "SoccerBall", {Color(1, 0, 0, 1), Color(0, 0, 0, 1)}},
        {0, "Sphere", {Color(1, 0, 0, 1)}},
        {3, "SoccerBall", {Color(1, 0, 0, 1), Color(0, 0, 0, 1)}},
        {4, "Hexagone", {Color(1, 0, 0, 1)}},
    };
    // The soccer ball comes up twice with a plain shape between. A black material that was not
    // removed, or was added on top of an old one, would show up as a wrong list length.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shape);
        Player().PlayerControllerOnShapeChanged(s.shape);
        EXPECT_EQ(MeshName(), s.mesh);
        EXPECT_EQ(Colors(), s.colors);
    }
    EXPECT_NE(Renderer().SharedMaterial(), original) << "the ball wears a copy, never the shared asset";
    // Materials are shared objects, so colouring this one in place would also change whatever else
    // uses it.
    EXPECT_EQ(original->Color(), Color(1, 0, 0, 1));
}

TEST_F(Skin, AShapeIndexWithoutAMeshKeepsTheLookAndWarns) {
    // There are five shapes, so 5 is the first index past the end, and -1 is the nearest one
    // below. Each pass starts a fresh engine, so the soccer ball put on at the end does not carry
    // over.
    for (int stored : {5, -1, 1000}) {
        SCOPED_TRACE(stored);
        LogCapture log;
        Load({{"ShapeIndex", stored}});
        Frames(2);
        EXPECT_EQ(MeshName(), "Sphere");
        EXPECT_EQ(Colors(), std::vector<Color>{Color(1, 0, 0, 1)});
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "No ball shape " + std::to_string(stored)));
        Player().PlayerControllerOnShapeChanged(3);
        EXPECT_EQ(MeshName(), "SoccerBall") << "a good index still works afterwards";
    }
}

class Burst : public SpineWorld {
protected:
    // "stars" is the system on the StarBurst object itself. The other names are children of that
    // object and need the longer path.
    ParticleSystem& System(const std::string& name) {
        const std::string path = name == "stars" ? "Player/StarBurst" : "Player/StarBurst/" + name;
        return *GameObject::Find(path)->GetComponent<ParticleSystem>();
    }
    // The expected gradient holds one colour from start to end while its alpha falls from 1 to 0,
    // so particles fade out without changing hue.
    void ExpectColour(const std::string& name, Color c) {
        SCOPED_TRACE(name);
        const Gradient& g = System(name).ColorOverLifetime().color.gradient;
        // The sizes are asserted before the keys are indexed. An ASSERT leaves just this helper,
        // so the calling test goes on to its next check.
        ASSERT_EQ(g.ColorKeys().size(), 2u);
        for (auto& key : g.ColorKeys()) EXPECT_EQ(key.color, c);
        EXPECT_FLOAT_EQ(g.ColorKeys()[0].time, 0.f);
        EXPECT_FLOAT_EQ(g.ColorKeys()[1].time, 1.f);
        ASSERT_EQ(g.AlphaKeys().size(), 2u);
        EXPECT_FLOAT_EQ(g.AlphaKeys()[0].alpha, 1.f);
        EXPECT_FLOAT_EQ(g.AlphaKeys()[0].time, 0.f);
        EXPECT_FLOAT_EQ(g.AlphaKeys()[1].alpha, 0.f);
        EXPECT_FLOAT_EQ(g.AlphaKeys()[1].time, 1.f);
    }
};

// If the keys were added to the old ones instead of replacing them, the second call would leave
// four colour keys and the size check would fail. The stars take their colour from the start
// colour, the glow and sparks from the gradient over their lifetime.
TEST_F(Burst, RecolouringTwiceLeavesOnlyTheSecondColour) {
    Load();
    Frames(1);
    auto* stars = GameObject::Find("Player/StarBurst")->GetComponent<BRELLIX::StarParticles>();
    const Color green(0, 1, 0, 1), blue(0.1f, 0.2f, 0.9f, 1);
    stars->ChangeColor(green);
    stars->ChangeColor(blue);
    EXPECT_EQ(System("stars").Main().startColor.mode, GradientPickMode::Color);
    EXPECT_EQ(System("stars").Main().startColor.colorMin, blue);
    ExpectColour("glow", blue);
    ExpectColour("sparks", blue);
}

TEST_F(Burst, TakingALetterShowsItsGlyphWearsItsColourAndBurstsInIt) {
    Load();
    Frames(1);
    auto glyph = Resources::Load<Mesh>("Test/Glyph");
    auto yellow = std::make_shared<Material>("Standard");
    yellow->SetColor(Color(1, 0.9f, 0, 1));
    // One call has to do three things: show the letter, whose renderer is disabled in the scene
    // data, hand the material to the ball, and start the burst in that material's colour.
    Player().ChangeGFX(glyph, yellow);
    auto* letter = GameObject::Find("Player/Letter");
    EXPECT_TRUE(letter->GetComponent<MeshRenderer>()->Enabled());
    EXPECT_EQ(letter->GetComponent<MeshFilter>()->SharedMesh(), glyph);
    // Compares the pointers, so the ball must wear this very material and not a copy of the same
    // colour.
    EXPECT_EQ(GameObject::Find("Player")->GetComponent<MeshRenderer>()->SharedMaterial(), yellow);
    EXPECT_TRUE(System("stars").IsPlaying());
    EXPECT_TRUE(System("sparks").IsPlaying());
    ExpectColour("glow", Color(1, 0.9f, 0, 1));
}

class LoseVolume : public SpineWorld {};

TEST_F(LoseVolume, OnlyThePlayerBallLosesAndOnlyOnce) {
    // The pit is a trigger reaching from z 2.5 to 3.5 across the ball's path. It has to be added
    // before Load, which writes the scene data to disk.
    scene["objects"].push_back(
        {{"id", "pit"},
         {"name", "Pit"},
         {"position", {0, 0.5, 3}},
         {"components", {spinetest::Box({0, 0, 0}, {20, 2, 1}, true), {{"type", "BRELLIX.GameOver"}}}}});
    // The crate starts above the pit at the same z and drops into it during the first second,
    // while the ball still waits frozen at the origin.
    scene["objects"].push_back(
        {{"name", "Crate"},
         {"position", {4, 3, 3}},
         {"components", {{{"type", "Rigidbody"}}, spinetest::Box({0, 0, 0}, {0.5, 0.5, 0.5})}}});
    Load();
    Frames(1);
    Seconds(1);
    EXPECT_EQ(TraceCount("result"), 0) << "a falling crate is not the ball";
    EXPECT_NE(GameObject::Find("Pit")->GetComponent<BRELLIX::GameOver>(), nullptr);
    Game().StartGame();
    // With a radius of 0.5 the ball touches the volume when its centre reaches z 2. At 2 units a
    // second that takes about one second, so two leave room.
    Seconds(2);
    EXPECT_EQ(TraceCount("result", "\"win\":false"), 1);
    // Just the component is gone. The Pit object must still be there, since the result of Find is
    // used without a check.
    EXPECT_EQ(GameObject::Find("Pit")->GetComponent<BRELLIX::GameOver>(), nullptr)
        << "the volume reacts once";
}

class Services : public SpineWorld {};

TEST_F(Services, ASecondAnalyticsObjectRemovesItselfAndStartsNothing) {
    Load();
    Frames(2);
    Analytics* first = Analytics::instance.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TraceCount("analytics", "\"call\":\"init\""), 1);
    // The scene data contains an Analytics object, so a second load creates another one beside the
    // survivor of the first.
    SceneManager::LoadScene("Spine");
    Frames(2);
    EXPECT_EQ(Analytics::instance.Get(), first);
    int copies = 0;
    // Searches every loaded scene, because the first object outlives the scene it came from and
    // need not be among the roots of the new one.
    for (Scene* s : Lifecycle::Get().LoadedScenes())
        for (GameObject* root : s->RootObjects()) copies += root->Name() == "Analytics";
    EXPECT_EQ(copies, 1);
    // The counts cover both loads, so a copy that started its services before removing itself
    // would raise them to 2.
    EXPECT_EQ(TraceCount("analytics", "\"call\":\"init\""), 1);
    EXPECT_EQ(TraceCount("analytics", "\"call\":\"initialize\""), 1);
    EXPECT_EQ(TraceCount("analytics", "\"call\":\"start\""), 1) << "Adjust starts once";
}

TEST_F(Services, TheHideHandlerStopsAndResumesGameTime) {
    Load();
    Frames(3);
    // A scale other than 1 shows what coming back does: time resumes at 1, and the earlier 0.5 is
    // not restored.
    Time::SetTimeScale(0.5f);
    FacebookSdk::SimulateGameShown(false);
    EXPECT_EQ(Time::TimeScale(), 0.f);
    FacebookSdk::SimulateGameShown(true);
    EXPECT_EQ(Time::TimeScale(), 1.f);
    // The argument tells whether the game is shown, so false is the value that stops time.
    Analytics::instance->OnHideGame(false);
    EXPECT_EQ(Time::TimeScale(), 0.f);
    // The time scale is set through the class and not through the scene, so it is put back for
    // whatever runs next.
    Time::SetTimeScale(1.f);
}

TEST_F(Services, ProgressionAndDesignEventsCarryTheirTexts) {
    Load();
    Frames(1);
    Analytics::instance->LogLevelCompleteEvent(12);
    Analytics::instance->LogRewardADCompleteEvent("Rewarded");
    EXPECT_EQ(TraceCount("analytics", "\"status\":\"complete\",\"statusCode\":2,\"progression01\":\"12\""),
              1);
    // The given text is appended to a fixed "AdType:" prefix to form the event id.
    EXPECT_EQ(TraceCount("analytics", "\"eventId\":\"AdType:Rewarded\""), 1);
}

}  // namespace
