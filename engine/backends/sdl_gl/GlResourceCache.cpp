/*
 * Turns meshes and textures into GL objects on request and hands back the stored copy while its
 * version still matches the asset's. Each lookup stamps the entry with the current frame number,
 * and EndFrame uses that stamp to drop entries left idle. After an upload the asset may give up
 * its own data, which marks the entry as one the sweep must keep. All calls need the GL context
 * current.
 */
#include "engine/backends/sdl_gl/GlResourceCache.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace engine::gl {

GlResourceCache::~GlResourceCache() {
    for (auto& [id, m] : _meshes) Release(m);
    for (auto& [id, t] : _textures) glDeleteTextures(1, &t.id);
    if (_white) glDeleteTextures(1, &_white);
}

void GlResourceCache::Release(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.ebo) glDeleteBuffers(1, &gpu.ebo);
    gpu.vao = gpu.vbo = gpu.ebo = 0;
}

// Rebuilds both buffers in full from the mesh's lists. Positions decide the vertex count; a
// shorter normal, uv or colour list is filled up with an upward normal, a zero uv or white.
void GlResourceCache::Upload(const engine::Mesh& mesh, GpuMesh& gpu) {
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& uvs = mesh.Uv();
    const auto& colors = mesh.Colors();
    std::vector<float> vertices;
    vertices.reserve(positions.size() * VERTEX_FLOATS);
    for (size_t i = 0; i < positions.size(); ++i) {
        Vector3 p = positions[i];
        Vector3 n = i < normals.size() ? normals[i] : Vector3{0.f, 1.f, 0.f};
        Vector2 uv = i < uvs.size() ? uvs[i] : Vector2{};
        Color c = i < colors.size() ? colors[i] : Color::White();
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    std::vector<std::uint32_t> indices;
    gpu.subMeshes.clear();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        // The offset is taken before this sub-mesh's indices are appended. Sub-meshes of 6 and 12
        // indices get offsets 0 and 24 bytes.
        gpu.subMeshes.push_back({static_cast<GLsizei>(tris.size()), indices.size() * sizeof(std::uint32_t)});
        indices.insert(indices.end(), tris.begin(), tris.end());
    }
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    // The vertex array records the index buffer binding and the attribute layout, so it has to be
    // bound before either is set.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = VERTEX_FLOATS * sizeof(float);
    const GLint sizes[] = {3, 3, 2, 4};
    std::size_t offset = 0;
    // Locations 0 to 3 start at bytes 0, 12, 24 and 32 of a 48-byte vertex.
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += static_cast<std::size_t>(sizes[a]) * sizeof(float);
    }
    glBindVertexArray(0);
    gpu.version = mesh.Version();
}

// The returned reference survives later insertions into the map, but not the entry's removal by
// EndFrame.
const GpuMesh& GlResourceCache::Mesh(engine::Mesh& mesh) {
    GpuMesh& gpu = _meshes[mesh.GetInstanceID()];
    // A new entry has version 0, so its first upload relies on the mesh's version being something
    // else.
    if (gpu.version != mesh.Version()) {
        if (mesh.DataReleased())
            Log::Warning("Mesh " + mesh.Name() + " let go of its data before this renderer had a copy");
        Upload(mesh, gpu);
        ++_uploads;
        // The data may go only after Upload has read it. From then on nothing could rebuild this
        // entry, hence the flag.
        gpu.only = !mesh.KeepsData();
        if (gpu.only) mesh.ReleaseData();
    }
    gpu.lastUsed = _frame;
    return gpu;
}

// Uploading binds the texture to the active unit, while a hit binds nothing, so callers bind the
// returned name themselves.
GLuint GlResourceCache::Texture(Texture2D& texture) {
    GpuTexture& gpu = _textures[texture.GetInstanceID()];
    gpu.lastUsed = _frame;
    if (gpu.id && gpu.version == texture.Version()) return gpu.id;
    if (texture.PixelsReleased())
        Log::Warning("Texture " + texture.Name() + " let go of its pixels before this renderer had a copy");
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Declared outside the call so that it outlives the upload, in case the returned pointer leads
    // into it.
    std::vector<Color32> unpacked;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.UploadData(unpacked));
    const bool point = texture.GetFilterMode() == FilterMode::Point;
    const bool mips = texture.GetFilterMode() == FilterMode::Trilinear;
    // The trilinear filter needs the full mip chain; without it the texture counts as incomplete
    // and does not sample properly.
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture.WrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gpu.version = texture.Version();
    ++_uploads;
    gpu.only = !texture.KeepsPixels();
    if (gpu.only) texture.ReleasePixels();
    return gpu.id;
}

// Kept apart from the texture map, so the sweep never drops it. The filters matter: GL's default
// minifying filter expects mipmaps, which this texture does not have.
GLuint GlResourceCache::White() {
    if (_white) return _white;
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return _white;
}

void GlResourceCache::EndFrame() {
    ++_frame;
    // Sweeps on every 60th frame only, so an entry can outlast the limit a little: one last used
    // in frame 100 is passed over at 660 and 700 is no sweep, so it goes at 720.
    if (_frame % 60 != 0) return;
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (!it->second.only && _frame - it->second.lastUsed > KEEP_FRAMES) {
            Release(it->second);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (!it->second.only && _frame - it->second.lastUsed > KEEP_FRAMES) {
            glDeleteTextures(1, &it->second.id);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
