// Linked programs kept between runs as the driver's binaries: a second build loads instead of
// compiling, a damaged or foreign file is compiled again and replaced, and a renderer built from the
// cache draws exactly what a compiled one draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backends/sdl_gl/GlProgram.h"
#include "engine/backends/sdl_gl/GlShaders.h"
#include "engine/render/Material.h"
#include "tests/engine/backends/GlTestScene.h"
#include "tests/support/ScratchDir.h"

using namespace gltest;
namespace fs = std::filesystem;
using engine::gl::GlProgram;

namespace {

// A missing directory gives an empty list, because directory_iterator would throw on one. Tests
// can therefore ask about the cache before anything has created it.
std::vector<fs::path> Files(const fs::path& dir) {
    std::vector<fs::path> files;
    if (fs::exists(dir))
        for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
    return files;
}

}  // namespace

class ProgramCache : public GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so the rest of this
        // one has to be left by hand.
        if (IsSkipped()) return;
        ASSERT_FALSE(scratch.Path().empty());
        // The path is named here but not created; a build that keeps its program has to make the
        // directory.
        dir = scratch.Path() / "programs";
    }
    void TearDown() override {
        // The cache directory is static state of GlProgram and outlives the fixture. Clearing it
        // lets the next test start by compiling.
        GlProgram::SetCacheDirectory({});
        GlScene::TearDown();
    }
    // Builds the UI program afresh; false when it does not link.
    bool Build(bool& fromCache) {
        // The program is local and dies on return, so nothing but the files on disk can carry over
        // to the next call.
        GlProgram program;
        std::string error;
        const bool ok =
            program.Build(engine::gl::shaders::UI_VS, engine::gl::shaders::UI_FS, context->IsGles(), error);
        EXPECT_TRUE(ok) << error;
        fromCache = program.FromCache();
        // A program that links can still be unusable, so one uniform is looked up as well; GL
        // reports a missing one as -1.
        return ok && program.Uniform("uScreen") >= 0;
    }
    testsupport::ScratchDir scratch{"programs"};
    fs::path dir;
};

TEST_F(ProgramCache, TheSecondBuildLoadsWhatTheFirstKept) {
    // Starts as true so that the first EXPECT_FALSE proves Build really wrote the flag.
    bool fromCache = true;
    ASSERT_TRUE(Build(fromCache));
    EXPECT_FALSE(fromCache) << "no cache directory: compiled";
    EXPECT_TRUE(Files(dir).empty());

    GlProgram::SetCacheDirectory(dir);
    ASSERT_TRUE(Build(fromCache));
    EXPECT_FALSE(fromCache) << "nothing kept yet";
    const std::vector<fs::path> kept = Files(dir);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].extension(), ".bin");
    ASSERT_TRUE(Build(fromCache));
    EXPECT_TRUE(fromCache);
    EXPECT_EQ(Files(dir), kept) << "nothing more written";
}

TEST_F(ProgramCache, ADamagedFileIsCompiledAgainAndReplaced) {
    GlProgram::SetCacheDirectory(dir);
    bool fromCache = true;
    ASSERT_TRUE(Build(fromCache));
    const std::vector<fs::path> kept = Files(dir);
    ASSERT_EQ(kept.size(), 1u);
    // The intact bytes are read once, and the inner scope closes the stream before the cases
    // overwrite the same file.
    std::string good;
    {
        std::ifstream in(kept[0], std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string flipped = good;
    // XOR with a non-zero value is sure to change the byte, while the length stays the same, so a
    // size check cannot notice this damage.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
    // The cases treat the first 8 bytes as the header. One swaps bytes 0 to 3 and the last
    // rewrites all 8, both keeping the rest of the file and its length.
    const struct {
        const char* damage;
        std::string bytes;
    } cases[] = {{"empty", ""},
                 {"only the header", good.substr(0, 8)},
                 {"cut short", good.substr(0, good.size() / 2)},
                 {"another file's header", "PNG!" + good.substr(4)},
                 {"a flipped byte inside", flipped},
                 {"a different driver's", "SRPB" + std::string(4, '\x7f') + good.substr(8)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        {
            // The braces close and flush the stream before Build reads the file.
            std::ofstream out(kept[0], std::ios::binary | std::ios::trunc);
            out << c.bytes;
        }
        // The first build must refuse the damaged bytes and write good ones; the second proves it
        // by loading them.
        ASSERT_TRUE(Build(fromCache)) << "still builds";
        EXPECT_FALSE(fromCache);
        ASSERT_TRUE(Build(fromCache));
        EXPECT_TRUE(fromCache) << "the file was replaced by a good one";
    }
}

TEST_F(ProgramCache, ARendererFromTheCacheDrawsTheSamePicture) {
    AddCamera({0.2f, 0.4f, 0.9f, 1.f});
    AddSun();
    auto red = std::make_shared<engine::Material>("Standard");
    red->SetColor({1.f, 0.f, 0.f, 1.f});
    AddMesh("Cube", Cube(1.f), red, {0.f, 1.f, 0.f});
    // The reference is captured before a cache directory is set.
    const engine::gl::Image8 compiled = Capture();

    GlProgram::SetCacheDirectory(dir);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "filling the cache" : "from the cache");
        renderer = std::make_unique<engine::gl::GlRenderer>();
        std::string error;
        ASSERT_TRUE(renderer->Init(context->IsGles(), 4, error)) << error;
        ASSERT_TRUE(renderer->SmoothEdges(error)) << error;
        // A second renderer replaces the first and is the one that draws, so even in run 0 it
        // starts with the files the first one left.
        renderer = std::make_unique<engine::gl::GlRenderer>();
        ASSERT_TRUE(renderer->Init(context->IsGles(), 4, error)) << error;
        EXPECT_GE(Files(dir).size(), 6u) << "every program kept";
        const engine::gl::Image8 frame = Capture();
        ASSERT_EQ(frame.rgba.size(), compiled.rgba.size());
        // Equality is exact, without a tolerance: the same scene on the same driver must give the
        // same bytes.
        EXPECT_TRUE(frame.rgba == compiled.rgba);
    }
}
