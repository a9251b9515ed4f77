// Scene-data names of the UI rectangles, canvases and layout groups.
#include "engine/ui/UiTypes.h"

#include "engine/data/CallbackList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// Names the rectangles, canvases and layout components for scene data, binding each key to a data
// member or a callable method. Field points straight at the member, so the setters, with their
// early returns and dirty marking, play no part in the binding. Types with a common base either
// share a template or list the base's members themselves.
void UiTypes::LayoutComponents() {
    // The anchoredPosition key fills only a mirror; OnValidate then hands it to
    // SetAnchoredPosition, which moves the Transform using the anchors and pivot. With both
    // anchors at (0, 0) in an 800 by 600 parent whose pivot is its centre, the offset is (-400,
    // -300), so (10, 20) becomes local position (-390, -280).
    Registry::Add<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("sizeDelta", &RectTransform::_sizeDelta)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition);
    Registry::Add<Canvas>("Canvas")
        .Field("renderMode", &Canvas::_renderMode)
        .Field("sortingOrder", &Canvas::_sortingOrder)
        .Field("scaleFactor", &Canvas::_scaleFactor);
    // Here matchWidthOrHeight is the key for _match; the similar word MatchWidthOrHeight is a
    // value of ScreenMatchMode.
    Registry::Add<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::_scaleMode)
        .Field("referenceResolution", &CanvasScaler::_referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::_matchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::_match)
        .Field("scaleFactor", &CanvasScaler::_scaleFactor)
        .Field("referencePixelsPerUnit", &CanvasScaler::_referencePixelsPerUnit);
    Registry::Add<GraphicRaycaster>("GraphicRaycaster");
    // Has no fields because the class adds no data of its own: its presence on an object is the
    // whole setting.
    Registry::Add<RectMask2D>("RectMask2D");
    Registry::Add<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::_alpha)
        .Field("interactable", &CanvasGroup::_interactable)
        .Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups)
        .Method("SetAlpha", &CanvasGroup::SetAlpha)
        .Method("SetInteractable", &CanvasGroup::SetInteractable)
        .Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
    // Only the first LayoutElement on an object counts: RectTransform::Rescan stops at it even
    // when it is disabled, so a second one is not a fallback.
    Registry::Add<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::_ignoreLayout)
        .Field("minWidth", &LayoutElement::_minWidth)
        .Field("minHeight", &LayoutElement::_minHeight)
        .Field("preferredWidth", &LayoutElement::_preferredWidth)
        .Field("preferredHeight", &LayoutElement::_preferredHeight)
        .Field("flexibleWidth", &LayoutElement::_flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::_flexibleHeight);
    // Code such as RectTransform::Rescan asks for this base type, but scene data must name a
    // concrete group.
    Registry::Add<LayoutGroup>("LayoutGroup").NotAddable();
    RowOrColumn<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RowOrColumn<VerticalLayoutGroup>("VerticalLayoutGroup");
    // Does not go through RowOrColumn, so the padding and alignment inherited from LayoutGroup are
    // listed here by hand.
    Registry::Add<GridLayoutGroup>("GridLayoutGroup")
        .Field("padding", &LayoutGroup::_padding)
        .Field("childAlignment", &LayoutGroup::_childAlignment)
        .Field("cellSize", &GridLayoutGroup::_cellSize)
        .Field("spacing", &GridLayoutGroup::_spacing)
        .Field("startCorner", &GridLayoutGroup::_startCorner)
        .Field("startAxis", &GridLayoutGroup::_startAxis)
        .Field("constraint", &GridLayoutGroup::_constraint)
        .Field("constraintCount", &GridLayoutGroup::_constraintCount);
    // Each axis has its own fit, so one can be set while the other stays Unconstrained.
    Registry::Add<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::_horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::_verticalFit);
}

}  // namespace engine
