// Prints a digest of every generated content part (shapes, letters and materials, track, sprites,
// sounds, music), so that a change meant only to make generation faster can show it changed no byte:
// run it before and after and compare.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/content/ContentLibrary.h"
#include "game/content/GlyphMeshes.h"

using namespace BRELLIX::Content;

namespace {

// 64-bit FNV-1a over the raw bytes.
struct Digest {
    std::uint64_t value = 1469598103934665603ull;
    // Continues from the current value, so the order of calls matters as much as the bytes. A size
    // of zero leaves the value as it was.
    void Bytes(const void* data, std::size_t size) {
        const auto* c = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value ^= c[i];
            // Unsigned arithmetic wraps modulo 2^64, which the hash relies on.
            value *= 1099511628211ull;
        }
    }
    // Hashes the elements' raw memory, so T must hold plain values: padding would add
    // indeterminate bytes, and pointers would differ from run to run.
    template <class T>
    void List(const std::vector<T>& v) {
        // The length goes in first to mark where a list ends. Without it, {1, 2} followed by {3}
        // would feed the same bytes as {1} followed by {2, 3}.
        const std::uint64_t n = v.size();
        Bytes(&n, sizeof n);
        if (n) Bytes(v.data(), n * sizeof(T));
    }
    void Text(const std::string& s) {
        const std::uint64_t n = s.size();
        Bytes(&n, sizeof n);
        Bytes(s.data(), s.size());
    }
    void Mesh(const MeshData& m) {
        Text(m.name);
        List(m.positions);
        List(m.normals);
        List(m.uvs);
        List(m.colors);
        // Each sub-mesh carries its own length, so moving an index from one sub-mesh to the next
        // changes the digest.
        for (const auto& sub : m.subMeshes) List(sub);
    }
    void Material(const MaterialData& m) {
        Text(m.name);
        Text(m.shader);
        for (const auto& [key, color] : m.colors) {
            Text(key);
            Bytes(&color, sizeof color);
        }
        // Members are fed one by one instead of hashing the whole struct, whose strings and
        // containers hold addresses. A member added to the struct is not covered until it gets a
        // line here.
        Bytes(&m.transparent, sizeof m.transparent);
        Text(m.texture);
    }
    void Image(const ImageData& i) {
        Text(i.name);
        Bytes(&i.width, sizeof i.width);
        Bytes(&i.height, sizeof i.height);
        List(i.rgba);
        // The size is right only while border is a plain array; for a pointer, sizeof would give
        // the pointer's own size.
        Bytes(i.border, sizeof i.border);
    }
    void Pcm(const PcmData& p) {
        Text(p.name);
        List(p.samples);
        Bytes(&p.rate, sizeof p.rate);
        Bytes(&p.channels, sizeof p.channels);
        Bytes(&p.loops, sizeof p.loops);
        Bytes(&p.loopStart, sizeof p.loopStart);
    }
};

void Print(const char* part, const Digest& d) {
    // The cast matches %llx on platforms where uint64_t is unsigned long. Zero padding to 16
    // digits keeps the lines aligned for comparing.
    std::printf("%-8s %016llx\n", part, static_cast<unsigned long long>(d.value));
}

}  // namespace

int main() {
    const auto font = Font::LoadFile(Font::DefaultPath());
    const ContentLibrary lib = GenerateAll(*font);
    // One running digest per part, so a difference between two runs shows which part changed.
    Digest shapes, letters, track, sprites, sounds, music;
    for (const auto& m : lib.shapes) shapes.Mesh(m);
    for (const auto& m : MakeLetterMeshes(*font)) letters.Mesh(m);
    for (const auto& m : lib.letterMaterials) letters.Material(m);
    // Joins the same digest as the letter meshes and materials. Reordering these loops would
    // change the printed value even with identical content.
    letters.Material(lib.glyphMaterial);
    for (const auto& m : lib.particleMaterials) letters.Material(m);
    for (const auto& piece : lib.track) {
        track.Mesh(piece.mesh);
        for (const auto& m : piece.materials) track.Material(m);
    }
    for (const auto& i : lib.sprites.ui) sprites.Image(i);
    for (const auto& i : lib.sprites.shapePictures) sprites.Image(i);
    for (const auto& i : lib.sprites.silhouettes) sprites.Image(i);
    for (const auto& p : lib.sounds) sounds.Pcm(p);
    for (const auto& p : lib.music) music.Pcm(p);
    Print("shapes", shapes);
    Print("letters", letters);
    Print("track", track);
    Print("sprites", sprites);
    Print("sounds", sounds);
    Print("music", music);
    return 0;
}
