// One tile of the shape list: shows a shape's picture and name with a FREE or a price badge, and
// takes that shape when clicked (a free tile through a rewarded ad, a priced one for coins).
#pragma once

#include <memory>
#include <string>

#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace BRELLIX {

class ShapeSelection;

class ItemInfo : public engine::Behaviour {
public:
    static constexpr int PRICE = 100;
    static constexpr float DESTROY_DELAY = 2.f;

    // What a tile is refreshed from.
    struct Data {
        bool isFree = true;
        int index = 0;
        std::string name;
        std::shared_ptr<engine::Sprite> itemSprite;
    };

    void Awake() override;

    void Refresh(const Data& data);
    // The tile's button action.
    void OnClick();
    // Takes this tile's shape after the reward: saves it, locks the button, plays the particles
    // and rebuilds the list two seconds later.
    void Unlocked();
    void Destroy();

    int ShapeIndex() const { return _shapeIndex; }
    bool IsFree() const;

    static void Reflect(engine::TypeBuilder<ItemInfo>& t);

    engine::Ref<ShapeSelection> instance;

private:
    // The burst shown when the shape is taken; drawn by the interface, so it is an object of the tile.
    engine::Ref<engine::GameObject> _unlockParticles;
    engine::Ref<engine::Image> _itemImage;
    engine::Ref<engine::Text> _itemNameText;
    engine::Ref<engine::GameObject> _free;
    engine::Ref<engine::GameObject> _price;
    int _shapeIndex = 0;
};

}  // namespace BRELLIX
