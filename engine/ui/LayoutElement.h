// Overrides the sizes a layout group reads from one child, or takes the child out of the layout.
// A negative value means "not set": the child's own content decides. Its rectangle keeps it at
// hand while it is enabled, and each change marks the layout dirty.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

class LayoutElement : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool v) { Change(_ignoreLayout, v); }
    float MinWidth() const { return _minWidth; }
    void SetMinWidth(float v) { Change(_minWidth, v); }
    float MinHeight() const { return _minHeight; }
    void SetMinHeight(float v) { Change(_minHeight, v); }
    float PreferredWidth() const { return _preferredWidth; }
    void SetPreferredWidth(float v) { Change(_preferredWidth, v); }
    float PreferredHeight() const { return _preferredHeight; }
    void SetPreferredHeight(float v) { Change(_preferredHeight, v); }
    float FlexibleWidth() const { return _flexibleWidth; }
    void SetFlexibleWidth(float v) { Change(_flexibleWidth, v); }
    float FlexibleHeight() const { return _flexibleHeight; }
    void SetFlexibleHeight(float v) { Change(_flexibleHeight, v); }

private:
    friend class UiTypes;
    friend class LayoutUtility;
    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        Changed();
    }
    void Changed() const;
    bool _ignoreLayout = false;
    float _minWidth = -1.f;
    float _minHeight = -1.f;
    float _preferredWidth = -1.f;
    float _preferredHeight = -1.f;
    float _flexibleWidth = -1.f;
    float _flexibleHeight = -1.f;
};

}  // namespace engine
