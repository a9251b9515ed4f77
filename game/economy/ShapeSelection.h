// The shape catalogue and the start screen's shape list: which shapes the player has made available
// and which one is in use (both saved), the two shape events, and the scroll list of tiles from
// which the player takes another available shape.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/data/PrefabRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "game/core/Singleton.h"
#include "game/core/StaticEvent.h"

namespace BRELLIX {

struct Item;
class ItemInfo;

class ShapeSelection : public Singleton<ShapeSelection> {
public:
    static constexpr int SHAPE_COUNT = 5;
    static inline const std::array<std::string, SHAPE_COUNT> ShapeNames{"Sphere", "Cube", "Heart",
                                                                        "SoccerBall", "Hexagone"};

    // Raised with the index just added to the available shapes.
    static inline engine::Event<int> OnNewShapeUnlocked = EventWithEmptyHandler<int>();
    // Raised with the index the player switched to from a tile.
    static inline engine::Event<int> OnShapeChanged = EventWithEmptyHandler<int>();
    // The tile the player clicked last.
    static inline engine::Ref<ItemInfo> CurrentItemInfo;

    // Raises OnShapeChanged with the last clicked tile's shape (nothing without a tile).
    static void InvokeShapeChangeEvent();
    // The catalogue index of a name, compared lower-cased and trimmed of spaces; 0 when unknown.
    static int GetShapeIndex(const std::string& shapeName);

    // Whether a shape index names a catalogue entry.
    static bool IsShapeIndex(int index) { return index >= 0 && index < SHAPE_COUNT; }
    // The saved shape in use, 0 (with a warning) when the save holds something outside the catalogue.
    static int SavedShapeIndex();
    // The saved available shapes. A save that is not "0", "0,1", ... "0,1,2,3,4" is read (with a
    // warning) as "0": the list then shows nothing rather than tiles the player never earned.
    static std::vector<int> AvailableShapes();

    void OnDestroy() override;

    // Rebuilds the tile list from the save.
    void InitializeItems();
    void ShapeSelectionOnItemUnlocked(Item obj);
    // Makes the next shape available.
    void UnlockNewShape();
    // Waits a frame, then shows the start of the list.
    engine::Routine ResetScrollRectPosition();

    engine::ScrollRect* ScrollList() const { return _scrollRect.Get(); }
    engine::Transform* ItemParent() const { return _itemParent.Get(); }

    static void Reflect(engine::TypeBuilder<ShapeSelection>& t);

protected:
    void OnAwake() override;

private:
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::PrefabRef _itemPrefab;
    engine::Ref<engine::Transform> _itemParent;
    std::vector<std::shared_ptr<engine::Sprite>> _shapes;
};

}  // namespace BRELLIX
