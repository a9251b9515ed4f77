/*
 * Keeps a canvas's rectangle fitted to the screen. Enabling looks up the scaler and rectangle on
 * the same object, registers with the UiSystem and fits at once; disabling unregisters. The fit
 * divides the usable screen by the scale factor and puts that same factor into the transform, so
 * size times scale gives back screen pixels.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
int InsetOf(const Canvas& canvas) {
    return canvas.CoversInsets() ? 0 : Screen::BottomInset();
}
}  // namespace

float Canvas::ScaleFactor() const {
    if (CanvasScaler* scaler = _scaler.Get(); scaler && scaler->Enabled())
        return scaler->ComputeScaleFactor(Screen::Width(), Screen::Height() - InsetOf(*this));
    // A zero or negative set value falls back to 1, because FitToScreen divides by the result.
    return _scaleFactor > 0.f ? _scaleFactor : 1.f;
}

bool Canvas::IsRootCanvas() const {
    for (Transform* t = transform()->Parent(); t; t = t->Parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    ScalerChanged();
}

void Canvas::ScalerChanged() {
    _scaler = GetComponent<CanvasScaler>();
    _rect = GetComponent<RectTransform>();
}

void Canvas::OnEnable() {
    ScalerChanged();
    UiSystem::Get().AddCanvas(this);
    FitToScreen();
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(this);
}

void Canvas::FitToScreen() {
    if (!IsRootCanvas()) return;
    RectTransform* rect = _rect.Get();
    if (!rect) {
        _rect = GetComponent<RectTransform>();
        if (!(rect = _rect.Get())) return;
    }
    float scale = ScaleFactor();
    const float inset = static_cast<float>(InsetOf(*this));
    Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()) - inset};
    // On a 1080 × 2020 screen with an inset of 100, scale 2 and a centred pivot, the size is 540 ×
    // 960 and the position (540, 1060).
    rect->SetDrivenSize(true, screen / scale);
    // Each write below tells the Transform's watchers; a still screen writes nothing.
    Transform* t = transform();
    Vector2 pivot = rect->Pivot();
    Vector3 position{screen.x * pivot.x, inset + screen.y * pivot.y, 0.f};
    if (!(t->Position() == position)) t->SetPosition(position);
    if (!(t->Rotation() == Quaternion::Identity())) t->SetRotation(Quaternion::Identity());
    Vector3 scale3{scale, scale, scale};
    if (!(t->LocalScale() == scale3)) t->SetLocalScale(scale3);
}

void Canvas::ForceUpdateCanvases() {
    if (UiSystem* ui = UiSystem::Find()) ui->ResolveLayout();
}

}  // namespace engine
