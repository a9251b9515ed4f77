// Writes every generated sound effect and music loop as a WAV file into a folder, so they can be heard
// and measured (for example with `sox file.wav -n stats`).
#include <cstdio>
#include <string>

#include "game/content/MusicTracks.h"
#include "game/content/SoundEffects.h"
#include "game/content/WavFile.h"

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "/tmp/spellrunner-sounds";
    int failures = 0;
    auto dump = [&](const BRELLIX::Content::PcmData& pcm) {
        const std::string path = dir + "/" + pcm.name + ".wav";
        if (!BRELLIX::Content::WavFile::Write(path, pcm)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
            return;
        }
        std::printf("%s (%.2f s)\n", path.c_str(), static_cast<double>(pcm.Seconds()));
    };
    for (const auto& pcm : BRELLIX::Content::MakeSoundEffects()) dump(pcm);
    for (const auto& pcm : BRELLIX::Content::MakeMusicTracks()) dump(pcm);
    return failures == 0 ? 0 : 1;
}
