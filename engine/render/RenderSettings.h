// Scene-wide lighting: the ambient colour (or a sky/equator/ground gradient) and optional fog.
// Kept per engine, so every test starts from the defaults.
#pragma once

#include "engine/math/Color.h"

namespace engine {

enum class AmbientMode { Flat, Trilight };

struct RenderSettingsData {
    AmbientMode ambientMode = AmbientMode::Trilight;
    Color ambientLight{0.21f, 0.23f, 0.26f, 1.f};  // flat ambient
    Color ambientSkyColor{0.21f, 0.23f, 0.26f, 1.f};
    Color ambientEquatorColor{0.11f, 0.13f, 0.13f, 1.f};
    Color ambientGroundColor{0.05f, 0.04f, 0.03f, 1.f};
    float ambientIntensity = 1.f;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    float fogStart = 0.f;
    float fogEnd = 300.f;
};

class RenderSettings {
public:
    static AmbientMode GetAmbientMode() { return Data().ambientMode; }
    static void SetAmbientMode(AmbientMode mode) { Data().ambientMode = mode; }
    static Color AmbientLight() { return Data().ambientLight; }
    static void SetAmbientLight(Color c) { Data().ambientLight = c; }
    static Color AmbientSkyColor() { return Data().ambientSkyColor; }
    static void SetAmbientSkyColor(Color c) { Data().ambientSkyColor = c; }
    static Color AmbientEquatorColor() { return Data().ambientEquatorColor; }
    static void SetAmbientEquatorColor(Color c) { Data().ambientEquatorColor = c; }
    static Color AmbientGroundColor() { return Data().ambientGroundColor; }
    static void SetAmbientGroundColor(Color c) { Data().ambientGroundColor = c; }
    static float AmbientIntensity() { return Data().ambientIntensity; }
    static void SetAmbientIntensity(float v) { Data().ambientIntensity = v; }
    static bool Fog() { return Data().fog; }
    static void SetFog(bool on) { Data().fog = on; }
    static Color FogColor() { return Data().fogColor; }
    static void SetFogColor(Color c) { Data().fogColor = c; }
    // The ambient colour for a surface facing `normalY` (-1 down .. 1 up), from the chosen mode.
    static Color AmbientFor(float normalY);

    static RenderSettingsData& Data();
};

}  // namespace engine
