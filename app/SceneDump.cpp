/*
 * Walks the object trees of the loaded scenes and builds ordered JSON, whose keys keep the order
 * in which they are set here, so two dumps line up as text. DumpScenes starts at each scene's
 * roots and DumpObject recurses through the transforms. Whoever calls DumpObject has to test
 * IsHidden first, because it does not test its own argument.
 */
#include "app/SceneDump.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace app {

namespace {
// Four decimals: enough to read a position, and free of float noise so dumps compare as text.
double Rounded(float v) {
    double r = std::round(static_cast<double>(v) * 1e4) / 1e4;
    // Adding the test removes negative zero: -0.00003 rounds to -0.0, which equals 0.0 but would
    // print with its sign.
    return r == 0.0 ? 0.0 : r;
}
}  // namespace

nlohmann::ordered_json DumpObject(const engine::GameObject& go) {
    nlohmann::ordered_json j;
    j["name"] = go.Name();
    j["active"] = go.ActiveSelf();
    j["tag"] = go.Tag();
    engine::Vector3 p = go.transform()->Position();
    j["position"] = {Rounded(p.x), Rounded(p.y), Rounded(p.z)};
    auto components = nlohmann::ordered_json::array();
    for (const auto& c : go.Components()) {
        // Every object has a Transform; the position above already says what it holds.
        if (c.get() == go.transform()) continue;
        nlohmann::ordered_json cj;
        cj["type"] = c->Type().name;
        if (std::string summary = c->DumpSummary(); !summary.empty()) cj["summary"] = summary;
        components.push_back(std::move(cj));
    }
    j["components"] = std::move(components);
    auto children = nlohmann::ordered_json::array();
    // Skipping a hidden child drops its whole subtree, even if objects below it are not hidden.
    for (engine::Transform* child : go.transform()->Children())
        if (!child->gameObject()->IsHidden()) children.push_back(DumpObject(*child->gameObject()));
    j["children"] = std::move(children);
    return j;
}

nlohmann::ordered_json DumpScenes() {
    nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
    for (engine::Scene* scene : engine::Lifecycle::Get().LoadedScenes()) {
        // A scene whose roots are all hidden passes this test and appears with an empty "objects"
        // array.
        if (!scene || scene->RootObjects().empty()) continue;
        nlohmann::ordered_json sj;
        sj["name"] = scene->Name();
        auto objects = nlohmann::ordered_json::array();
        for (engine::GameObject* root : scene->RootObjects())
            if (!root->IsHidden()) objects.push_back(DumpObject(*root));
        sj["objects"] = std::move(objects);
        scenes.push_back(std::move(sj));
    }
    nlohmann::ordered_json out;
    out["scenes"] = std::move(scenes);
    return out;
}

}  // namespace app
