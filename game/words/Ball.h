// A letter ball on one of the four lanes: shows its capital letter's glyph and colour, wears the
// player's chosen shape, and on contact offers its letter to the word — taken, it gives the player
// its look and disappears; refused, it stays behind as an inert obstacle.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "game/player/ShapeChanger.h"

namespace BRELLIX {

class Ball : public ShapeChanger {
public:
    static constexpr std::array<float, 4> xPos{-2.25f, -0.75f, 0.75f, 2.25f};
    static constexpr int LETTER_COUNT = 26;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Level-data hooks: a typed letter becomes its capital, a lane moves the ball onto it.
    void OnValidate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    void SetLane(int lane) { _lane = lane; }
    void SetLetter(int code) { i = code; }
    void Refresh();
    void ChangeLetter();
    void ChangeLetterByLetter();
    void ChangeLane();
    void ShapeSelection_OnShapeChanged(int shapeIndex) { ChangeShapeMeshByIndex(shapeIndex); }

    // Whether the letter (after upper-casing) is one the arrays hold: 'A'..'Z'.
    static bool IsValidLetter(char c);
    // An error text for level data whose letter is outside A-Z; empty when the ball is fine.
    std::string ValidationError() const;

    char Character() const { return _character; }
    int Lane() const { return _lane; }
    bool HasCollided() const { return _hasCollided; }

    static void Reflect(engine::TypeBuilder<Ball>& t);

    int i = 65;

protected:
    engine::MeshFilter* LetterFilter() const override { return _letterMesh.Get(); }

private:
    // Index of the current letter into the glyph and material arrays, or -1 outside A-Z.
    int LetterIndex() const;
    // The glyph of letter k (the sphere's, from the data) laid on the ball's current shape.
    std::shared_ptr<engine::Mesh> Glyph(int k) const;

    char _character = 'A';
    int _lane = 0;
    engine::Ref<engine::MeshRenderer> _ballMesh;
    engine::Ref<engine::MeshFilter> _letterMesh;
    engine::Ref<engine::AudioSource> _source;
    std::vector<std::shared_ptr<engine::Mesh>> _lettersMesh;
    std::vector<std::shared_ptr<engine::Material>> _ballMaterials;
    bool _hasCollided = false;
};

}  // namespace BRELLIX
