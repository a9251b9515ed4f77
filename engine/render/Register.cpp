/*
 * Describes the render enums, value structs and components to the Registry, pairing a data name
 * with a C++ constant or member pointer. It runs from the inside out: enums first, then small
 * records such as curve keys, then the particle modules that hold them, and last the components.
 * Record field names drop the leading underscore of a private member, while component fields keep
 * the member's exact name. Runtime state is left out throughout, so a member absent from these
 * lists is not described to the Registry.
 */
#include "engine/render/Register.h"

#include "engine/data/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

// ParticleSystem and Renderer declare this function a friend, which is what lets it take pointers
// to their private members; moving the registrations into a helper would lose that access. There
// is no guard here, so a second call relies on how the Registry treats a name it already has.
void RegisterRenderTypes() {
    Registry::AddEnum<CameraClearFlags>("CameraClearFlags",
                                        {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}});
    Registry::AddEnum<LightType>("LightType", {{"Directional", 0}, {"Point", 1}, {"Spot", 2}});
    Registry::AddEnum<GradientMode>("GradientMode", {{"Blend", 0}, {"Fixed", 1}});
    Registry::AddEnum<CurveMode>("CurveMode", {{"Constant", 0}, {"TwoConstants", 1}, {"Curve", 2}});
    Registry::AddEnum<GradientPickMode>("GradientPickMode",
                                        {{"Color", 0}, {"TwoColors", 1}, {"Gradient", 2}});
    // The numbers repeat the declaration order in ParticleSystem.h. Putting a new enumerator
    // before Local would shift the C++ values while this table kept 0 and 1.
    // ParticleSystemStopBehavior has no entry because it is only an argument of Stop, not a stored
    // setting.
    Registry::AddEnum<ParticleSystemSimulationSpace>("ParticleSystemSimulationSpace",
                                                     {{"Local", 0}, {"World", 1}});
    Registry::AddEnum<ParticleSystemShapeType>("ParticleSystemShapeType",
                                               {{"Sphere", 0}, {"Hemisphere", 1}, {"Cone", 2}, {"Box", 3}});

    Registry::AddRecord<CurveKey>("CurveKey").Field("time", &CurveKey::time).Field("value", &CurveKey::value);
    // All the forms of the curve share one record: mode selects between the constants and the
    // keys, and the fields of the other forms are registered as well.
    Registry::AddRecord<MinMaxCurve>("MinMaxCurve")
        .Field("mode", &MinMaxCurve::mode)
        .Field("constantMin", &MinMaxCurve::constantMin)
        .Field("constantMax", &MinMaxCurve::constantMax)
        .Field("keys", &MinMaxCurve::keys)
        .Field("multiplier", &MinMaxCurve::multiplier);
    Registry::AddRecord<GradientColorKey>("GradientColorKey")
        .Field("color", &GradientColorKey::color)
        .Field("time", &GradientColorKey::time);
    Registry::AddRecord<GradientAlphaKey>("GradientAlphaKey")
        .Field("alpha", &GradientAlphaKey::alpha)
        .Field("time", &GradientAlphaKey::time);
    // The members are private and carry underscores, but the data names follow the plain style of
    // the other records.
    Registry::AddRecord<Gradient>("Gradient")
        .Field("mode", &Gradient::_mode)
        .Field("colorKeys", &Gradient::_colorKeys)
        .Field("alphaKeys", &Gradient::_alphaKeys);
    Registry::AddRecord<MinMaxGradient>("MinMaxGradient")
        .Field("mode", &MinMaxGradient::mode)
        .Field("colorMin", &MinMaxGradient::colorMin)
        .Field("colorMax", &MinMaxGradient::colorMax)
        .Field("gradient", &MinMaxGradient::gradient);

    using PS = ParticleSystem;
    // The prefix before the dot follows the C++ nesting and keeps a general name such as
    // MainModule tied to its owner. The curve, gradient and simulation space types used by these
    // fields are registered above.
    Registry::AddRecord<PS::MainModule>("ParticleSystem.MainModule")
        .Field("duration", &PS::MainModule::duration)
        .Field("looping", &PS::MainModule::looping)
        .Field("playOnAwake", &PS::MainModule::playOnAwake)
        .Field("startDelay", &PS::MainModule::startDelay)
        .Field("startLifetime", &PS::MainModule::startLifetime)
        .Field("startSpeed", &PS::MainModule::startSpeed)
        .Field("startSize", &PS::MainModule::startSize)
        .Field("startColor", &PS::MainModule::startColor)
        .Field("gravityModifier", &PS::MainModule::gravityModifier)
        .Field("simulationSpace", &PS::MainModule::simulationSpace)
        .Field("simulationSpeed", &PS::MainModule::simulationSpeed)
        .Field("useUnscaledTime", &PS::MainModule::useUnscaledTime)
        .Field("maxParticles", &PS::MainModule::maxParticles);
    // A fixed count is stored as two equal numbers, as the two-argument constructor does:
    // Burst(0.5f, 20) sets both minCount and maxCount to 20.
    Registry::AddRecord<PS::Burst>("ParticleSystem.Burst")
        .Field("time", &PS::Burst::time)
        .Field("minCount", &PS::Burst::minCount)
        .Field("maxCount", &PS::Burst::maxCount)
        .Field("cycleCount", &PS::Burst::cycleCount)
        .Field("repeatInterval", &PS::Burst::repeatInterval);
    Registry::AddRecord<PS::EmissionModule>("ParticleSystem.EmissionModule")
        .Field("enabled", &PS::EmissionModule::enabled)
        .Field("rateOverTime", &PS::EmissionModule::rateOverTime)
        .Field("bursts", &PS::EmissionModule::bursts);
    // The fields of every shape are listed side by side whatever shapeType says: angle belongs to
    // the cone and scale to the box.
    Registry::AddRecord<PS::ShapeModule>("ParticleSystem.ShapeModule")
        .Field("enabled", &PS::ShapeModule::enabled)
        .Field("shapeType", &PS::ShapeModule::shapeType)
        .Field("radius", &PS::ShapeModule::radius)
        .Field("radiusThickness", &PS::ShapeModule::radiusThickness)
        .Field("angle", &PS::ShapeModule::angle)
        .Field("scale", &PS::ShapeModule::scale);
    Registry::AddRecord<PS::ColorOverLifetimeModule>("ParticleSystem.ColorOverLifetimeModule")
        .Field("enabled", &PS::ColorOverLifetimeModule::enabled)
        .Field("color", &PS::ColorOverLifetimeModule::color);
    Registry::AddRecord<PS::SizeOverLifetimeModule>("ParticleSystem.SizeOverLifetimeModule")
        .Field("enabled", &PS::SizeOverLifetimeModule::enabled)
        .Field("size", &PS::SizeOverLifetimeModule::size);

    Registry::Add<MeshFilter>("MeshFilter").Field("_mesh", &MeshFilter::_mesh);
    // Renderer has no entry of its own, so its private fields are named again for each concrete
    // renderer. The _instanced copy is left out because GetMaterial makes it on demand.
    Registry::Add<MeshRenderer>("MeshRenderer")
        .Field("_materials", &Renderer::_materials)
        .Field("_receiveShadows", &Renderer::_receiveShadows);
    // Only the materials are listed for this renderer; _receiveShadows keeps its default of true
    // unless code changes it.
    Registry::Add<ParticleSystemRenderer>("ParticleSystemRenderer")
        .Field("_materials", &Renderer::_materials);
    Registry::Add<Camera>("Camera")
        .Field("_fieldOfView", &Camera::_fieldOfView)
        .Field("_near", &Camera::_near)
        .Field("_far", &Camera::_far)
        .Field("_orthographic", &Camera::_orthographic)
        .Field("_orthographicSize", &Camera::_orthographicSize)
        .Field("_background", &Camera::_background)
        .Field("_clearFlags", &Camera::_clearFlags)
        .Field("_depth", &Camera::_depth);
    Registry::Add<Light>("Light")
        .Field("_type", &Light::_type)
        .Field("_color", &Light::_color)
        .Field("_intensity", &Light::_intensity)
        .Field("_range", &Light::_range)
        .Field("_spotAngle", &Light::_spotAngle);
    // Only the five settings modules are listed. The play state, clock, emission carry and live
    // particles belong to a run and are not scene data. A new module needs its own record above as
    // well as a field here.
    Registry::Add<ParticleSystem>("ParticleSystem")
        .Field("_main", &PS::_main)
        .Field("_emission", &PS::_emission)
        .Field("_shape", &PS::_shape)
        .Field("_colorOverLifetime", &PS::_colorOverLifetime)
        .Field("_sizeOverLifetime", &PS::_sizeOverLifetime);
}

}  // namespace engine
