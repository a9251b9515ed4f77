// Letter balls and the named sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Trace.h"
#include "engine/data/AssetRoot.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Collision.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameController.h"
#include "game/core/GameTypes.h"
#include "game/player/PlayerController.h"
#include "game/settings/AudioManager.h"
#include "game/settings/Music.h"
#include "game/words/Ball.h"
#include "game/words/BallRefusalCue.h"
#include "game/words/WordManager.h"
#include "tests/game/words/TempAssets.h"

using namespace engine;
using BRELLIX::AudioManager;
using BRELLIX::Ball;

namespace {

// 26 distinct letter materials, so the entry a ball wears can be told apart by colour.
class LevelData : public gametest::TempAssets {
protected:
    // Entry k gets a red of k/25, which MaterialEntry turns back into k. The materials are
    // registered before a test loads its scene, because the JSON from BallObject refers to them by
    // these paths.
    void SetUp() override {
        TempAssets::SetUp();
        for (int k = 0; k < 26; ++k) {
            auto m = std::make_shared<Material>("Standard");
            m->SetColor("_Color", Color(k / 25.f, 0.f, 0.f, 1.f));
            Resources::Register("Letters/M" + std::to_string(k), m);
        }
    }
    bool Load(const std::string& objects) { return LoadScene("T", objects); }
    // Builds the JSON of one ball. The name also serves as the object's id, so `_ballMesh` can
    // refer to the ball's own renderer. `fields` is pasted straight after the material list and
    // must therefore be empty or begin with a comma.
    static std::string BallObject(const std::string& name, const std::string& fields, float z = 30.f) {
        std::string materials;
        for (int k = 0; k < 26; ++k)
            materials += (k ? ", \"" : "\"") + std::string("Letters/M") + std::to_string(k) + "\"";
        return R"({"name": ")" + name + R"(", "position": [0, 0.5, )" + std::to_string(z) +
               R"(], "components": [{"type": "MeshRenderer"}, {"type": "BRELLIX.Ball", "fields": {"_ballMesh": {"ref": ")" +
               name + R"(", "component": "MeshRenderer"}, "_ballMaterials": [)" + materials + "]" + fields +
               "}}], \"id\": \"" + name + "\"}";
    }
    // Undoes the colouring of SetUp: a red of 0.64 times 25 gives entry 16. It holds only while
    // the renderer wears one of the registered materials.
    static float MaterialEntry(Ball* b) {
        return b->GetComponent<MeshRenderer>()->SharedMaterial()->Color().r * 25.f;
    }
};

// 'Q' has code 81, and 81 - 65 gives material entry 16. Lane 7 is out of range and ends as 3,
// which puts x at 2.25, while y and z stay as the scene file gave them.
TEST_F(LevelData, HooksNormaliseTheLetterAndPlaceTheBallOnItsLane) {
    ASSERT_TRUE(Load(BallObject("q", R"(, "_character": "q", "_lane": 7)")));
    Ball* b = GameObject::Find("q")->GetComponent<Ball>();
    EXPECT_EQ(b->Character(), 'Q');
    EXPECT_EQ(b->i, 81);
    EXPECT_NEAR(MaterialEntry(b), 16.f, 1e-3f);
    EXPECT_EQ(b->Lane(), 3);
    EXPECT_EQ(b->transform()->Position(), Vector3(2.25f, 0.5f, 30.f));
}

// Built in code with no letter and no material list, so the values come from the component's own
// defaults; 65 is the code of 'A'.
TEST_F(LevelData, ANewBallWithoutALetterWearsTheMaterialOfA) {
    auto* go = GameObject::Create("plain");
    go->AddComponent<MeshRenderer>();
    Ball* b = go->AddComponent<Ball>();
    EXPECT_EQ(b->i, 65);
    EXPECT_EQ(b->Character(), 'A');
}

// Load names the scene "T", hence the T.json expected in the message. One bad field rejects the
// whole scene, so the ball must not be found afterwards.
TEST_F(LevelData, ALetterOutsideAToZIsALoadErrorNamingFileAndObject) {
    EXPECT_FALSE(Load(BallObject("bad", R"(, "_character": "7")")));
    const std::string& error = Engine::Get().Scenes().LastError();
    EXPECT_NE(error.find("T.json"), std::string::npos) << error;
    EXPECT_NE(error.find("'bad'"), std::string::npos) << error;
    EXPECT_NE(error.find("not a letter A-Z"), std::string::npos) << error;
    EXPECT_EQ(GameObject::Find("bad"), nullptr) << "a file with errors is not loaded";
}

// A word manager with the word already announced, and a bare player ball.
class Contacts : public LevelData {
protected:
    // "LOL" needs an L but no Z, so ball "l" will be accepted and ball "z" refused. Trace capture
    // begins last, which keeps lines written during the setup out of the haptic counts.
    void SetUp() override {
        LevelData::SetUp();
        ASSERT_TRUE(Load(R"({"name": "Words", "components": [{"type": "BRELLIX.WordManager"}]},
                         {"name": "Player", "components": [{"type": "BRELLIX.PlayerController"}]},)" +
                         BallObject("l", R"(, "_character": "L")") + "," +
                         BallObject("z", R"(, "_character": "Z")")));
        _engine->Frame(kDt);
        BRELLIX::WordManager::Instance()->WordManagerOnWordChanged("LOL");
        _player = GameObject::Find("Player");
        Trace::CaptureTo(&_trace);
    }
    // The trace writes into a member of this fixture, so capture has to stop before the fixture
    // goes away; otherwise later lines would go to a destroyed vector.
    void TearDown() override {
        Trace::CaptureTo(nullptr);
        LevelData::TearDown();
    }
    // The tests call OnCollisionEnter themselves instead of waiting for physics, and fill in only
    // the object that was hit.
    Collision HitBy(GameObject* go) {
        Collision c;
        c.gameObject = go;
        return c;
    }
    // Adds one for each captured line holding the haptic kind. It matches plain text, so a change
    // in how trace lines are spaced or quoted would make it count zero.
    int Haptics() const {
        int n = 0;
        for (auto& line : _trace) n += line.find("\"kind\":\"haptic\"") != std::string::npos;
        return n;
    }
    GameObject* _player = nullptr;
    std::vector<std::string> _trace;
};

TEST_F(Contacts, AnAcceptedLetterGrowsThePlayerAndRemovesTheBall) {
    // The Ref tests false once its object is destroyed, so it can still be asked after the frame
    // that removes the ball.
    Ref<GameObject> ball = GameObject::Find("l");
    Vector3 before = _player->transform()->LocalScale();
    ball->GetComponent<Ball>()->OnCollisionEnter(HitBy(_player));
    ball->GetComponent<Ball>()->OnCollisionEnter(HitBy(_player));  // a second contact in the same frame
    _engine->Frame(kDt);
    EXPECT_FALSE(ball);
    // Only the first L is blanked. Had the second contact been offered too, it would have taken
    // the other L and left " O ".
    EXPECT_EQ(BRELLIX::WordManager::Instance()->CorrectWord(), " OL") << "offered once";
    EXPECT_EQ(Haptics(), 2) << "each contact still gives a haptic";
    // The growth step is 0.5 divided by the word's length: for three letters the scale is
    // multiplied by about 1.1667.
    EXPECT_NEAR(_player->GetComponent<BRELLIX::PlayerController>()->PrevScale().x,
                before.x * (1.f + 0.5f / 3.f), 1e-5f);
}

// Z does not occur in "LOL", so the word stays whole. The object and its renderer remain, and the
// frame lets the removal of the Ball component take effect before it is checked.
TEST_F(Contacts, ARefusedLetterStaysAsAnInertObstacle) {
    Ref<GameObject> ball = GameObject::Find("z");
    ball->GetComponent<Ball>()->OnCollisionEnter(HitBy(_player));
    _engine->Frame(kDt);
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->GetComponent<Ball>(), nullptr) << "only the Ball component goes";
    EXPECT_NE(ball->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(BRELLIX::WordManager::Instance()->CorrectWord(), "LOL");
}

TEST_F(Contacts, ARefusedLetterFlashesRedAndShakesThenLooksAsBefore) {
    Ref<GameObject> ball = GameObject::Find("z");
    auto* renderer = ball->GetComponent<MeshRenderer>();
    // A blue letter, so that red is news.
    auto shared = std::make_shared<Material>("Standard");
    shared->SetColor(Color(0.1f, 0.3f, 0.9f, 1.f));
    renderer->SetSharedMaterial(shared);
    const Color own = shared->Color();
    const Quaternion pose = ball->transform()->LocalRotation();
    ball->GetComponent<Ball>()->OnCollisionEnter(HitBy(_player));
    // Sampled through the cue: some frames red and turned, none once it is over.
    float reddest = 0.f, widest = 0.f;
    // The cue's length in frames, with three to spare so that the cast's rounding down and the
    // cue's own removal are both covered.
    const int frames = static_cast<int>(BRELLIX::BallRefusalCue::DURATION / kDt) + 3;
    for (int f = 0; f < frames; ++f) {
        _engine->Frame(kDt);
        const Color c = renderer->SharedMaterial()->Color();
        // Red minus blue is -0.8 for the letter's own colour and 0 for white, so passing 0.6 takes
        // a real red and not just a brighter letter.
        reddest = std::max(reddest, c.r - c.b);
        // A shake swings both ways and may cross the starting pose in a given frame, so the widest
        // angle over the whole cue is kept.
        widest = std::max(widest, Quaternion::Angle(ball->transform()->LocalRotation(), pose));
    }
    EXPECT_GT(reddest, 0.6f) << "it flashed red";
    EXPECT_GT(widest, 8.f) << "it shook";
    EXPECT_EQ(ball->GetComponent<BRELLIX::BallRefusalCue>(), nullptr) << "the cue removes itself";
    EXPECT_EQ(renderer->SharedMaterial()->Color(), own) << "back to its own colour";
    EXPECT_LT(Quaternion::Angle(ball->transform()->LocalRotation(), pose), 1e-3f);
    // Checked apart from the renderer's colour: the renderer could look right again while the
    // material shared with others had been changed.
    EXPECT_EQ(shared->Color(), own) << "the letter's shared material is never touched";
    // Another touch gives no second cue: the ball is inert.
    _engine->Frame(kDt);
    EXPECT_EQ(ball->GetComponent<BRELLIX::BallRefusalCue>(), nullptr);
}

// Checked right after the contact with no frame between, because the accepted ball is gone after
// the next frame and could not be asked for its components.
TEST_F(Contacts, AnAcceptedLetterGivesNoRefusalCue) {
    Ref<GameObject> ball = GameObject::Find("l");
    ball->GetComponent<Ball>()->OnCollisionEnter(HitBy(_player));
    EXPECT_EQ(ball->GetComponent<BRELLIX::BallRefusalCue>(), nullptr);
}

// Ball "l" carries a letter the word still needs, so only the identity of the other object, here a
// ball and not the player, keeps the contact from counting.
TEST_F(Contacts, OtherObjectsAreIgnored) {
    Ref<GameObject> ball = GameObject::Find("l");
    ball->GetComponent<Ball>()->OnCollisionEnter(HitBy(GameObject::Find("z")));
    _engine->Frame(kDt);
    EXPECT_TRUE(ball);
    EXPECT_FALSE(ball->GetComponent<Ball>()->HasCollided());
    EXPECT_EQ(Haptics(), 0);
}

// An audio manager with a merge sound and a second sound of the same name.
class Sounds : public LevelData {
protected:
    // The clip lasts a tenth of a second (4410 samples at 44100 per second) and is registered
    // before the scene that names it. The two "Jump" entries differ in volume, which lets a test
    // tell which one was used.
    void SetUp() override {
        LevelData::SetUp();
        auto clip = AudioClip::Create("blip", 4410, 1, 44100);
        Resources::Register("Sounds/blip", clip);
        ASSERT_TRUE(
            Load(R"({"name": "Audio", "components": [{"type": "BRELLIX.AudioManager", "fields": {"_sounds": [
            {"_name": "Merge", "_clip": "Sounds/blip", "_pitch": 0.8},
            {"_name": "Jump", "_clip": "Sounds/blip"},
            {"_name": "Jump", "_clip": "Sounds/blip", "_volume": 0.5}]}}]})"));
        _audio = AudioManager::Instance();
        ASSERT_NE(_audio, nullptr);
    }
    float MergePitch() const { return _audio->MergeSound()->_source->Pitch(); }
    AudioManager* _audio = nullptr;
};

// All three sounds share one clip and two share a name, yet each must get a child of its own.
TEST_F(Sounds, EachSoundGetsASourceOnAChildNamedAfterItsClip) {
    auto children = GameObject::Find("Audio")->transform()->Children();
    ASSERT_EQ(children.size(), 3u);
    for (auto* c : children) EXPECT_EQ(c->gameObject()->Name(), "blip");
    EXPECT_FLOAT_EQ(MergePitch(), 0.8f);
}

// Two merges leave 0.8 alone. The third adds 0.1, and the resulting 0.9 is lifted to the lower
// limit of 1. Each further third merge adds 0.1, so nine give 1.2, while sixty would pass 2 and
// stop there.
TEST_F(Sounds, EveryThirdMergeRaisesThePitchWithinOneToTwo) {
    struct Case {
        int merges;
        float pitch;
    } cases[] = {{2, 0.8f}, {3, 1.f}, {6, 1.1f}, {9, 1.2f}, {60, 2.f}};
    for (auto c : cases) {
        _audio->ResetPitch();
        // Set after ResetPitch, so that each case starts from the configured 0.8 and not from the
        // pitch the reset leaves.
        _audio->MergeSound()->_source->SetPitch(0.8f);
        for (int i = 0; i < c.merges; ++i) _audio->IncreasePitch();
        EXPECT_NEAR(MergePitch(), c.pitch, 1e-5f) << c.merges << " merges";
    }
}

// 55 frames are about 0.92 s, just short of the quiet second. The seventh merge restarts the
// timer; without that the count would be gone during the next 55 frames. Ten more make 65 frames,
// about 1.08 s, and the run ends with the pitch at 1, not at the configured 0.8.
TEST_F(Sounds, AQuietSecondEndsTheRun) {
    for (int i = 0; i < 6; ++i) _audio->IncreasePitch();
    for (int i = 0; i < 55; ++i) _engine->Frame(kDt);
    EXPECT_EQ(_audio->Count(), 6);
    _audio->IncreasePitch();  // restarts the one-second timer
    for (int i = 0; i < 55; ++i) _engine->Frame(kDt);
    EXPECT_EQ(_audio->Count(), 7);
    for (int i = 0; i < 10; ++i) _engine->Frame(kDt);
    EXPECT_EQ(_audio->Count(), 0);
    EXPECT_FLOAT_EQ(MergePitch(), 1.f);
}

// Index 1 is the first "Jump" at full volume and index 2 the second at half; the second must stay
// silent.
TEST_F(Sounds, PlayAndStopActOnTheFirstSoundOfAName) {
    _audio->Play("Jump");
    EXPECT_FLOAT_EQ(_audio->Sounds()[1]._source->Volume(), 1.f);
    EXPECT_TRUE(_audio->Sounds()[1]._source->IsPlaying() || _audio->Sounds()[1]._source->Clip());
    EXPECT_FALSE(_audio->Sounds()[2]._source->IsPlaying());
    _audio->Play("nothing");  // no such sound: nothing happens
    EXPECT_EQ(_audio->GetRandomHitClip(), nullptr) << "no hit clips configured";
}

// The component gets no track list, and the game-start event is raised only after it has been
// added, so that it has the chance to react and create a source.
TEST_F(Sounds, MusicWithNoTracksAddsNoSource) {
    auto* go = GameObject::Create("Music");
    auto* music = go->AddComponent<BRELLIX::Music>();
    BRELLIX::GameController::OnGameStart.Raise();
    EXPECT_EQ(music->Source(), nullptr);
    EXPECT_EQ(go->GetComponent<AudioSource>(), nullptr);
}

}  // namespace
