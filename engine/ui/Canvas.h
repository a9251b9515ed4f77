// The root of a piece of UI drawn as a screen overlay: it sizes its rectangle to the screen divided
// by the scaler's factor and carries that factor as its scale, so its children lay out in
// reference units while their world positions are screen pixels.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {

class CanvasScaler;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay };

class Canvas : public Behaviour {
public:
    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    // Higher orders draw later, on top, and are hit first.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // The scaler's factor when the object carries an enabled CanvasScaler, else the set value.
    float ScaleFactor() const;
    void SetScaleFactor(float factor) { _scaleFactor = factor; }
    bool IsRootCanvas() const;
    // A root canvas lays out in the screen above Screen::BottomInset unless it covers the whole
    // screen (the ad overlay does).
    bool CoversInsets() const { return _coversInsets; }
    void SetCoversInsets(bool covers) { _coversInsets = covers; }

    // Places the canvas over the screen (checked every layout pass, written only when the screen,
    // the insets or the scale moved; public for the builder helpers).
    void FitToScreen();
    // A scaler on this object was enabled or disabled: look it up again.
    void ScalerChanged();
    // Resolves the layout of every canvas now instead of at the end of the frame.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiTypes;
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    float _scaleFactor = 1.f;
    bool _coversInsets = false;
    Ref<CanvasScaler> _scaler;
    Ref<RectTransform> _rect;
};

}  // namespace engine
