// A fresh engine with a 540 × 960 screen, an overlay canvas scaled from 1080 × 1920 and an event
// system, plus helpers to build boxes and deliver taps; and a probe component that records what
// reached it (pointer events, scene-bound calls by name).
#pragma once

#include <string>
#include <vector>

#include "engine/data/Registry.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace uitest {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Probe : public engine::Behaviour,
              public engine::PointerDownHandler,
              public engine::PointerUpHandler,
              public engine::PointerClickHandler {
public:
    void OnPointerDown(engine::PointerEventData&) override { Journal().push_back(gameObject()->Name() + ":down"); }
    void OnPointerUp(engine::PointerEventData&) override { Journal().push_back(gameObject()->Name() + ":up"); }
    void OnPointerClick(engine::PointerEventData&) override { Journal().push_back(gameObject()->Name() + ":click"); }
    void Hit() { Journal().push_back(gameObject()->Name() + ":Hit"); }
    void HitWith(int n) { Journal().push_back(gameObject()->Name() + ":Hit" + std::to_string(n)); }

    static void Reflect(engine::TypeBuilder<Probe>& t) { t.Method("Hit", &Probe::Hit).Method("HitWith", &Probe::HitWith); }
};

constexpr float kDt = 1.f / 60.f;

struct UiWorld {
    engine::Engine engine;
    engine::GameObject* canvas = nullptr;

    UiWorld() {
        Journal().clear();
        engine::Registry::Add<Probe>("UiTest.Probe");
        engine::Screen::SetSize(540, 960);
        canvas = engine::UiBuilder::CreateCanvas();
        engine::UiBuilder::FindOrCreateEventSystem();
    }
    ~UiWorld() { engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT); }

    // A box with an image, centred at `pos` (canvas units from the parent's centre).
    engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                            engine::Vector2 size, bool probe = true) {
        engine::GameObject* go = engine::GameObject::Create(name, parent ? parent : canvas);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(pos);
        go->AddComponent<engine::Image>();
        if (probe) go->AddComponent<Probe>();
        return go;
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    // A tap at a screen point: press and release, delivered in the next frame.
    void Tap(engine::Vector2 screen, int id = 0) {
        engine::Input::PointerDown(id, screen);
        engine::Input::PointerUp(id, screen);
        Frames();
    }
};

}  // namespace uitest
