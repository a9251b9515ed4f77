// Sizes its own rectangle to its content (the minimum or preferred size of its layout group or
// graphic), so a scroll list's content grows with the tiles placed in it.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/LayoutController.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Behaviour, public LayoutController {
public:
    FitMode HorizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode m);
    FitMode VerticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode m);

    void OnLayout() override;
    int LayoutOrder() const override { return -1; }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiTypes;
    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
