// Scene-data names of the UI texts and images.
#include "engine/ui/UiTypes.h"

#include "engine/data/CallbackList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {

// Names the texts and images for scene data. For each of the two, GraphicFields first adds the
// fields they get from one shared template, then the chain adds the type's own, so a field meant
// for both belongs in that helper.
void UiTypes::GraphicComponents() {
    // The base type is registered but cannot be added by name; scene data has to pick Text or
    // Image.
    Registry::Add<Graphic>("Graphic").NotAddable();
    auto text = Registry::Add<Text>("Text");
    GraphicFields<Text>(text);
    // The best-fit keys are longer than their members: resizeTextMinSize, for example, fills
    // _minSize.
    text.Field("text", &Text::_text)
        .Field("font", &Text::_font)
        .Field("fontSize", &Text::_fontSize)
        .Field("fontStyle", &Text::_fontStyle)
        .Field("alignment", &Text::_alignment)
        .Field("lineSpacing", &Text::_lineSpacing)
        .Field("resizeTextForBestFit", &Text::_bestFit)
        .Field("resizeTextMinSize", &Text::_minSize)
        .Field("resizeTextMaxSize", &Text::_maxSize)
        .Field("horizontalOverflow", &Text::_horizontalOverflow)
        .Field("verticalOverflow", &Text::_verticalOverflow)
        .Method("SetText", &Text::SetText);
    auto image = Registry::Add<Image>("Image");
    GraphicFields<Image>(image);
    // The fill amount is reachable in two ways: the field names _fillAmount itself, while the
    // method goes through SetFillAmount.
    image.Field("sprite", &Image::_sprite)
        .Field("type", &Image::_type)
        .Field("fillMethod", &Image::_fillMethod)
        .Field("fillOrigin", &Image::_fillOrigin)
        .Field("fillAmount", &Image::_fillAmount)
        .Field("fillClockwise", &Image::_fillClockwise)
        .Field("preserveAspect", &Image::_preserveAspect)
        .Method("SetFillAmount", &Image::SetFillAmount);
}

}  // namespace engine
