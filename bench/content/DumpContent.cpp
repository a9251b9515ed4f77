// Writes every generated sound as a WAV file and every sprite as a PNG into a folder, so they can be
// heard, looked at and measured (for example with `sox file.wav -n stats`).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "game/content/Font.h"
#include "game/content/GlyphMeshes.h"
#include "game/content/LetterPalette.h"
#include "game/content/MeshPicture.h"
#include "game/content/MusicTracks.h"
#include "game/content/ShapeMeshes.h"
#include "game/content/SoundEffects.h"
#include "game/content/Sprites.h"
#include "game/content/WavFile.h"

using namespace BRELLIX::Content;

int main(int argc, char** argv) {
    // Nothing here creates the folder. stbi_write_png only opens the file it is given, so the
    // pictures need a folder that already exists.
    const std::string dir = argc > 1 ? argv[1] : "/tmp/spellrunner-content";
    int failures = 0;
    // A failed write is counted and the run goes on, so one bad path does not cost the remaining
    // files. Written paths go to stdout and failures to stderr.
    auto report = [&](bool ok, const std::string& path) {
        if (!ok) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
            return;
        }
        std::printf("%s\n", path.c_str());
    };
    for (const auto& pcm : MakeSoundEffects())
        report(WavFile::Write(dir + "/" + pcm.name + ".wav", pcm), dir + "/" + pcm.name + ".wav");
    for (const auto& pcm : MakeMusicTracks())
        report(WavFile::Write(dir + "/" + pcm.name + ".wav", pcm), dir + "/" + pcm.name + ".wav");

    const auto font = Font::LoadFile(Font::DefaultPath());
    const SpriteSet sprites = MakeSprites(*font, MakeShapeMeshes());
    // The prefix keeps pictures of the same name in different sets from overwriting each other.
    // Rows are tightly packed RGBA, hence 4 channels and a stride of width * 4; stb returns 0 on
    // failure.
    auto png = [&](const ImageData& img, const std::string& prefix) {
        const std::string path = dir + "/" + prefix + img.name + ".png";
        report(stbi_write_png(path.c_str(), img.width, img.height, 4, img.rgba.data(), img.width * 4) != 0,
               path);
    };
    for (const auto& img : sprites.ui) png(img, "Sprite_");
    for (const auto& img : sprites.shapePictures) png(img, "ShapePicture_");
    for (const auto& img : sprites.silhouettes) png(img, "Silhouette_");

    // The letters, seen straight on, with the ball colours they come with.
    std::vector<ImageData> letterPictures;
    const auto letterMeshes = MakeLetterMeshes(*font);
    // The index k picks both the mesh and its palette colour, so the order of the letter meshes
    // decides which colour each one gets.
    for (std::size_t k = 0; k < letterMeshes.size(); ++k) {
        MeshPictureStyle style;
        style.size = 96;
        style.yawDegrees = 0.f;
        style.pitchDegrees = 0.f;
        style.subMeshColors = {LetterColor(static_cast<int>(k))};
        letterPictures.push_back(
            MeshPicture::Render(letterMeshes[k], style, "Letter_" + letterMeshes[k].name).picture);
    }

    // One contact sheet on a grey backdrop, for a quick look at everything at once.
    std::vector<const ImageData*> all;
    // The braced list needs one pointer type throughout. sprites is const, so its members give
    // pointers to const vectors; the cast brings the non-const letterPictures into line.
    for (const auto* list : {&sprites.ui, &sprites.shapePictures, &sprites.silhouettes,
                             static_cast<const std::vector<ImageData>*>(&letterPictures)}) {
        // These point into the vectors themselves, so neither sprites nor letterPictures may grow
        // or go away before the sheet is drawn.
        for (const auto& img : *list) all.push_back(&img);
    }
    const int cell = 136, columns = 12;
    // Rounds up so a part-filled last row still gets space: 24 pictures give 35 / 12 = 2 rows, 25
    // give 36 / 12 = 3.
    const int rows = static_cast<int>((all.size() + columns - 1) / columns);
    ImageData sheet;
    sheet.name = "ContactSheet";
    sheet.width = cell * columns;
    sheet.height = cell * rows;
    sheet.rgba.assign(static_cast<std::size_t>(sheet.width * sheet.height * 4), 0);
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            std::uint8_t* px = &sheet.rgba[static_cast<std::size_t>((y * sheet.width + x) * 4)];
            // A checkerboard of 16-pixel squares, 130 at the top left and 110 beside it, makes
            // transparent areas and both light and dark edges visible.
            const std::uint8_t g = ((x / 16 + y / 16) % 2) ? 110 : 130;
            px[0] = px[1] = px[2] = g;
            px[3] = 255;
        }
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        const ImageData& img = *all[i];
        // Fills the sheet row by row, 8 pixels in from each cell's corner. Picture 13 lands in
        // column 1, row 1, at 1 * 136 + 8 = 144 both ways.
        const int ox = static_cast<int>(i % columns) * cell + 8,
                  oy = static_cast<int>(i / columns) * cell + 8;
        // Pictures larger than a cell are shrunk to fit (nearest pixel), not cut off.
        const int room = cell - 8, longest = std::max(img.width, img.height);
        // The room is 136 - 8 = 128 pixels, so a picture ends at its cell's edge at the latest. A
        // 256 by 128 picture gets shrink 2 and is drawn 128 by 64; smaller ones keep their size.
        const float shrink = longest > room ? static_cast<float>(longest) / static_cast<float>(room) : 1.f;
        const int w = static_cast<int>(static_cast<float>(img.width) / shrink);
        const int h = static_cast<int>(static_cast<float>(img.height) / shrink);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Scales the sheet position back to a source pixel; the clamp keeps float rounding
                // from stepping past the last column or row.
                const std::uint8_t* src =
                    img.Pixel(std::min(img.width - 1, static_cast<int>(static_cast<float>(x) * shrink)),
                              std::min(img.height - 1, static_cast<int>(static_cast<float>(y) * shrink)));
                std::uint8_t* dst =
                    &sheet.rgba[static_cast<std::size_t>(((oy + y) * sheet.width + ox + x) * 4)];
                // Blends by straight alpha over the backdrop: source 200 at alpha 128 over 130
                // gives (25600 + 16510) / 255 = 165. The sheet's own alpha stays 255.
                const int a = src[3];
                for (int k = 0; k < 3; ++k)
                    dst[k] = static_cast<std::uint8_t>((src[k] * a + dst[k] * (255 - a)) / 255);
            }
        }
    }
    // Goes through the same helper as the single pictures, so a failed sheet also makes the exit
    // code 1.
    png(sheet, "");
    return failures == 0 ? 0 : 1;
}
