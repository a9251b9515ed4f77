// Implemented by components that place or size rectangles in the layout pass (layout groups,
// content size fitters, sliders, scroll lists). The pass visits dirty objects parents first and
// runs an object's controllers, lowest order first, before it visits the object's children. An
// implementation announces itself to its rectangle when enabled and disabled
// (RectTransform::ParticipantChanged) and marks the rectangle dirty when a setting changes.
#pragma once

namespace engine {

class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void OnLayout() = 0;
    // Controllers that size their own rectangle go before those that place children.
    virtual int LayoutOrder() const { return 0; }
};

}  // namespace engine
