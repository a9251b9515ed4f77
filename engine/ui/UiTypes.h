// The one place allowed to name the UI components' private fields: registers them for scene data.
// Split over several files (one per group of components) so no single file takes long to compile.
#pragma once

#include "engine/data/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Components that declare this class a friend, as Text does, open their private fields to its
// members alone. The shared field lists are therefore static member templates here and not free
// functions.
class UiTypes {
public:
    static void Enums();
    static void Records();
    static void LayoutComponents();
    static void GraphicComponents();
    static void SelectableComponents();
    static void EventComponents();

private:
    // `T` cannot be deduced, so callers must name it, while `B` follows from the argument. The
    // fields are added to a registration the caller has already started.
    template <class T, class B>
    static void GraphicFields(B& t) {
        t.Field("color", &Graphic::_color).Field("raycastTarget", &Graphic::_raycastTarget);
    }
    // The quoted names are the keys under which the fields are registered, separate from the C++
    // names: a member can be renamed without touching its key.
    template <class B>
    static void SelectableFields(B& t) {
        t.Field("interactable", &Selectable::_interactable)
            .Field("transition", &Selectable::_transition)
            .Field("colors", &Selectable::_colors)
            .Field("navigation", &Selectable::_navigation)
            .Field("targetGraphic", &Selectable::_targetGraphic);
    }
    // `T` must derive from HorizontalOrVerticalLayoutGroup, because the members come from it and
    // from LayoutGroup. Row and column thus register the same keys and differ only in `name`.
    template <class T>
    static void RowOrColumn(const char* name) {
        Registry::Add<T>(name)
            .Field("padding", &LayoutGroup::_padding)
            .Field("childAlignment", &LayoutGroup::_childAlignment)
            .Field("spacing", &HorizontalOrVerticalLayoutGroup::_spacing)
            .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::_childControlWidth)
            .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::_childControlHeight)
            .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::_childForceExpandWidth)
            .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::_childForceExpandHeight)
            .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::_reverseArrangement);
    }
};

}  // namespace engine
