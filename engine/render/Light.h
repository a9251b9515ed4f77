// A light source in the scene. The game lights its track with one directional light; point and
// spot lights carry a range for a renderer that supports them.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Behaviour {
public:
    Light() = default;

    // Not Type(): that name is the component's registered type facts.
    LightType GetType() const { return _type; }
    void SetType(LightType type) { _type = type; }
    engine::Color Color() const { return _color; }
    void SetColor(engine::Color c) { _color = c; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float v) { _intensity = v < 0.f ? 0.f : v; }
    float Range() const { return _range; }
    void SetRange(float v) { _range = v; }
    float SpotAngle() const { return _spotAngle; }
    void SetSpotAngle(float degrees) { _spotAngle = degrees; }
    // The direction the light travels: its object's forward axis.
    Vector3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
    std::string DumpSummary() const override;

private:
    friend void RegisterRenderTypes();
    LightType _type = LightType::Directional;
    engine::Color _color{1.f, 0.957f, 0.839f, 1.f};
    float _intensity = 1.f;
    float _range = 10.f;
    float _spotAngle = 30.f;
};

}  // namespace engine
