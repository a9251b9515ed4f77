// Audio sources read from scene data: clip and mixer group by resource path, settings by member
// name, and scene callbacks that play and stop them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Register.h"
#include "engine/data/AssetRoot.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

TEST(AudioDataTest, SourceFieldsAndMethodsFromJson) {
    Engine engine;
    // The asset root outlives this test, so the old value is kept and put back once the scene has
    // loaded.
    auto previous = AssetRoot();
    const testsupport::ScratchDir scratch("audio-data");
    const std::filesystem::path& base = scratch.Path();
    ASSERT_FALSE(base.empty());
    std::filesystem::create_directories(base / "assets/scenes");
    SetAssetRoot(base / "assets");
    SceneLoader::Install();
    // The scene names its component by the string "AudioSource", so the type is registered before
    // the load that looks it up.
    RegisterAudioTypes();
    auto clip = AudioClip::Create("jump", 44100, 1, 44100);
    auto group = std::make_shared<AudioMixerGroup>("Amplified", 2.f);
    // The keys match the strings in _clip and _output below. The later comparisons are between
    // shared pointers, so the source must hold these same objects, not equal copies.
    Resources::Register("Sounds/Jump", clip);
    Resources::Register("Mixer/Amplified", group);
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before Load reads it.
    std::ofstream(base / "assets/scenes/T.json") << R"({"objects": [{"name": "Pad", "components": [
        {"type": "AudioSource", "fields": {"_clip": "Sounds/Jump", "_output": "Mixer/Amplified", "_volume": 0.25,
                                           "_pitch": 1.5, "_loop": true, "_priority": 10, "_playOnAwake": false}}]}]})";
    auto result = SceneLoader::Load(base / "assets/scenes/T.json");
    // Restored ahead of the fatal assertion, which returns from the test at once when the load
    // fails.
    SetAssetRoot(previous);
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);

    auto* s = GameObject::Find("Pad")->GetComponent<AudioSource>();
    EXPECT_EQ(s->Clip(), clip);
    EXPECT_EQ(s->OutputAudioMixerGroup(), group);
    EXPECT_FLOAT_EQ(s->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(s->Pitch(), 1.5f);
    EXPECT_TRUE(s->Loop());
    EXPECT_EQ(s->Priority(), 10);
    EXPECT_FALSE(s->IsPlaying()) << "play on awake was off";
    // The source's volume times the group's gain: 0.25 * 2 = 0.5.
    EXPECT_FLOAT_EQ(s->EffectiveVolume(), 0.5f);

    const ComponentInfo* info = Registry::Find("AudioSource");
    ASSERT_NE(info, nullptr);
    // Returns a pointer into the registry's own method list, or null for an unknown name. The cast
    // gives both returns one type, which the lambda's deduced return type requires.
    auto method = [&](const char* name) {
        for (auto& m : info->methods)
            if (m.name == name) return &m;
        return static_cast<const MethodInfo*>(nullptr);
    };
    ASSERT_NE(method("Play"), nullptr);
    // Goes through the registered entry instead of calling the source directly, so the
    // name-to-method binding is what gets tested.
    method("Play")->call(*s, CallbackArgument{});
    EXPECT_TRUE(s->IsPlaying());
    method("Stop")->call(*s, CallbackArgument{});
    EXPECT_FALSE(s->IsPlaying());
}

}  // namespace
}  // namespace engine
