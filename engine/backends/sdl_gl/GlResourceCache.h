// GPU copies of meshes and textures, made on first use and kept by the asset's instance id. An
// asset whose version moved on is uploaded again; entries not drawn for a while are released, unless
// the asset freed its own data after the upload (then this copy is the only one left).
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class Mesh;
class Texture2D;
}  // namespace engine

namespace engine::gl {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::uint64_t version = 0;
    struct Range {
        GLsizei count;
        std::size_t offset;  // bytes into the index buffer
    };
    std::vector<Range> subMeshes;
    std::uint64_t lastUsed = 0;
    // The mesh let go of its own lists after the upload: this copy is the only one, never released
    // for disuse.
    bool only = false;
};

struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    std::uint64_t lastUsed = 0;
    bool only = false;  // as GpuMesh::only
};

class GlResourceCache {
public:
    // Interleaved vertex: position, normal, uv, colour.
    static constexpr GLsizei VERTEX_FLOATS = 12;
    static constexpr std::uint64_t KEEP_FRAMES = 600;

    GlResourceCache() = default;
    ~GlResourceCache();
    GlResourceCache(const GlResourceCache&) = delete;
    GlResourceCache& operator=(const GlResourceCache&) = delete;

    // Uploads what changed; an asset that does not keep its data has it freed after the upload.
    const GpuMesh& Mesh(engine::Mesh& mesh);
    GLuint Texture(Texture2D& texture);
    // A 1x1 white texture for untextured draws.
    GLuint White();

    // Called once a frame: frees what has not been used for KEEP_FRAMES frames, except the only
    // copies of assets that released their own data.
    void EndFrame();
    std::size_t MeshCount() const { return _meshes.size(); }
    std::size_t TextureCount() const { return _textures.size(); }
    int Uploads() const { return _uploads; }

private:
    static void Upload(const engine::Mesh& mesh, GpuMesh& gpu);
    static void Release(GpuMesh& gpu);

    std::unordered_map<int, GpuMesh> _meshes;
    std::unordered_map<int, GpuTexture> _textures;
    GLuint _white = 0;
    std::uint64_t _frame = 1;
    int _uploads = 0;
};

}  // namespace engine::gl
