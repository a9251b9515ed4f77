// Overrides the sizes a layout group reads from one child, or takes the child out of the layout.
// A negative value means "not set": the child's own content decides.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

class LayoutElement : public Behaviour {
public:
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool v) { _ignoreLayout = v; }
    float MinWidth() const { return _minWidth; }
    void SetMinWidth(float v) { _minWidth = v; }
    float MinHeight() const { return _minHeight; }
    void SetMinHeight(float v) { _minHeight = v; }
    float PreferredWidth() const { return _preferredWidth; }
    void SetPreferredWidth(float v) { _preferredWidth = v; }
    float PreferredHeight() const { return _preferredHeight; }
    void SetPreferredHeight(float v) { _preferredHeight = v; }
    float FlexibleWidth() const { return _flexibleWidth; }
    void SetFlexibleWidth(float v) { _flexibleWidth = v; }
    float FlexibleHeight() const { return _flexibleHeight; }
    void SetFlexibleHeight(float v) { _flexibleHeight = v; }

private:
    friend class UiTypes;
    friend class LayoutUtility;
    bool _ignoreLayout = false;
    float _minWidth = -1.f;
    float _minHeight = -1.f;
    float _preferredWidth = -1.f;
    float _preferredHeight = -1.f;
    float _flexibleWidth = -1.f;
    float _flexibleHeight = -1.f;
};

}  // namespace engine
