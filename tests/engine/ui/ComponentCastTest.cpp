// The UI's casts by type record (Component::As) land on the same object part as a real cast, for
// classes reached through the first base and for interfaces further inside, the first time a type
// is met and every time after; a type that does not implement the target gives null.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiWorld.h"

using namespace engine;
using uitest::UiWorld;

namespace {

// Both casts of `c` to T, as addresses.
template <class T>
std::pair<const void*, const void*> Both(Component* c) {
    return {c->As<T>(), dynamic_cast<T*>(c)};
}

TEST(UiComponentCast, AgreesWithARealCastForEveryTargetAndEveryTime) {
    UiWorld w;
    GameObject* go = w.Box("Box", nullptr, {}, {100, 100});  // an image and a probe with three handlers
    go->AddComponent<HorizontalLayoutGroup>();
    go->AddComponent<ContentSizeFitter>();
    go->AddComponent<LayoutElement>();
    GameObject* other = w.Box("Other", nullptr, {}, {100, 100}, false);
    other->AddComponent<ScrollRect>();
    other->AddComponent<Slider>();
    GameObject* label = GameObject::Create("Label", w.canvas);
    label->AddComponent<Text>();
    using Cast = std::function<std::pair<const void*, const void*>(Component*)>;
    const struct {
        const char* target;
        Cast cast;
    } targets[] = {
        {"Graphic", Both<Graphic>},
        {"Image", Both<Image>},
        {"Text", Both<Text>},
        {"LayoutGroup", Both<LayoutGroup>},
        {"LayoutElement", Both<LayoutElement>},
        {"LayoutController", Both<LayoutController>},
        {"PointerDownHandler", Both<PointerDownHandler>},
        {"PointerUpHandler", Both<PointerUpHandler>},
        {"PointerClickHandler", Both<PointerClickHandler>},
        {"DragHandler", Both<DragHandler>},
        {"EndDragHandler", Both<EndDragHandler>},
    };
    int found = 0;
    for (int round = 0; round < 2; ++round)
        for (GameObject* g : {go, other, label})
            for (auto& c : g->Components())
                for (auto& t : targets) {
                    auto [byType, real] = t.cast(c.get());
                    EXPECT_EQ(byType, real) << g->Name() << " component " << c->Type().name << " as " << t.target
                                            << " in round " << round;
                    found += real != nullptr;
                }
    // Interfaces past the first base were among them: the probe's handlers, the list's and the
    // slider's controllers and drag handlers.
    EXPECT_GE(found, 2 * 12);
}

}  // namespace
