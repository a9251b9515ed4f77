// The shape catalogue and the shape list: which tiles a save gives, unlocking the next shape, name
// lookup, damaged saves, tile actions and the balls following a shape change.
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/economy/Item.h"
#include "game/economy/ItemManager.h"
#include "tests/game/economy/ShapeWorld.h"

using namespace engine;
using BRELLIX::ItemInfo;
using BRELLIX::ShapeSelection;
using shapetest::ShapeWorld;

namespace {

// Records what the two shape events carry while it lives.
struct EventLog {
    // Both handlers capture this and write into its vectors, so a log has to stay where it was
    // built; a copy would hold the same two tokens and unsubscribe them a second time.
    EventLog() {
        _changed = ShapeSelection::OnShapeChanged.Subscribe([this](int k) { changed.push_back(k); });
        _unlocked = ShapeSelection::OnNewShapeUnlocked.Subscribe([this](int k) { unlocked.push_back(k); });
    }
    // The two events are static and outlive the log. Without this a later raise would push into
    // vectors that are gone.
    ~EventLog() {
        ShapeSelection::OnShapeChanged.Unsubscribe(_changed);
        ShapeSelection::OnNewShapeUnlocked.Unsubscribe(_unlocked);
    }
    std::vector<int> changed, unlocked;

private:
    int _changed, _unlocked;
};

using ShapeList = ShapeWorld;

// The expected tiles are the available shapes minus the one in use, in catalogue order: with
// "0,1,2,3,4" and shape 3 in use, indices 0, 1, 2 and 4 remain, so SoccerBall is left out. When
// nothing remains, as for "0" or an absent key, the whole selection object is hidden.
TEST_F(ShapeList, TheSaveDecidesTheTiles) {
    struct Case {
        const char* available;
        int shapeIndex;
        bool shown;
        std::vector<std::string> tiles;
    } cases[] = {
        {nullptr, 0, false, {}},
        {"0", 0, false, {}},
        {"0,1", 0, true, {"Cube"}},
        {"0,1", 1, true, {"Sphere"}},
        {"0,1,2", 2, true, {"Sphere", "Cube"}},
        {"0,1,2,3,4", 0, true, {"Cube", "Heart", "SoccerBall", "Hexagone"}},
        {"0,1,2,3,4", 3, true, {"Sphere", "Cube", "Heart", "Hexagone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.available ? c.available : "<absent>") + " in use " +
                     std::to_string(c.shapeIndex));
        Load({c.available, c.shapeIndex});
        Frames(1);
        EXPECT_EQ(Selection().gameObject()->ActiveSelf(), c.shown);
        EXPECT_EQ(TileNames(), c.tiles);
        for (ItemInfo* tile : Tiles()) {
            const int k = tile->ShapeIndex();
            EXPECT_EQ(ShapeSelection::ShapeNames[static_cast<std::size_t>(k)],
                      Child(tile, "Name")->GetComponent<Text>()->GetText());
            EXPECT_EQ(Child(tile, "Picture")->GetComponent<Image>()->Sprite()->Name(),
                      std::string("Picture") + ShapeSelection::ShapeNames[static_cast<std::size_t>(k)]);
            EXPECT_EQ(tile->gameObject()->Name(),
                      ShapeSelection::ShapeNames[static_cast<std::size_t>(k)] + "Tile");
            EXPECT_TRUE(Child(tile, "Free")->ActiveSelf()) << "every tile the list builds is free";
            EXPECT_FALSE(Child(tile, "Price")->ActiveSelf());
            EXPECT_EQ(tile->instance.Get(), &Selection());
        }
    }
}

// The list must be exactly 0, 1, 2 and so on, joined by bare commas: a gap, repeat, space, sign,
// leading zero, stray comma or index past 4 spoils the whole string. Nothing is salvaged, so
// "0,1,2,3,4,5" counts as the Sphere alone, and the unlock then adds index 1 and saves "0,1" over
// it.
TEST_F(ShapeList, ADamagedSaveReadsAsOnlyTheSphereAndTheNextUnlockRepairsIt) {
    const char* damaged[] = {
        "",   "1",    "0,2",  "0,1,1",       "0, 1", "0,1,",          ",0",  "0,,1", "abc",
        "-0", "+0,1", "0,1x", "0,1,2,3,4,5", "00,1", "0,99999999999", "0;1", " 0"};
    for (const char* saved : damaged) {
        SCOPED_TRACE(std::string("\"") + saved + "\"");
        // Opened before Load so that a warning from the load or from the first frame is caught.
        LogCapture log;
        Load({saved, 0});
        Frames(1);
        EXPECT_FALSE(Selection().gameObject()->ActiveSelf());
        EXPECT_TRUE(Tiles().empty());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "AvailableShapes"));
        EventLog events;
        Selection().UnlockNewShape();
        EXPECT_EQ(PlayerPrefs::GetString("AvailableShapes"), "0,1");
        EXPECT_EQ(events.unlocked, std::vector<int>{1});
    }
}

// Valid indices run from 0 to 4, so 5 and -1 are the nearest values outside. The Sphere then
// counts as in use, which is why it is missing from the tiles, and the warning repeats the
// rejected number.
TEST_F(ShapeList, ASavedShapeOutsideTheCatalogueCountsAsTheSphere) {
    for (int stored : {5, -1, 1000}) {
        SCOPED_TRACE(stored);
        LogCapture log;
        Load({"0,1,2", stored});
        Frames(1);
        EXPECT_EQ(TileNames(), (std::vector<std::string>{"Cube", "Heart"}));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "ShapeIndex " + std::to_string(stored)));
    }
}

// The next index equals the number of shapes already held: "0,1,2" holds three, so 3 is appended
// and raised. With all five there the save stays as it is, no event is raised and an info line
// tells of it.
TEST_F(ShapeList, UnlockingAppendsTheNextShapeUntilAllFiveAreThere) {
    struct Case {
        const char* before;
        const char* after;
        std::vector<int> raised;
    } cases[] = {
        {nullptr, "0,1", {1}},          {"0", "0,1", {1}},
        {"0,1,2", "0,1,2,3", {3}},      {"0,1,2,3", "0,1,2,3,4", {4}},
        {"0,1,2,3,4", "0,1,2,3,4", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "<absent>");
        Load({c.before, 0});
        Frames(1);
        const std::size_t tilesBefore = Tiles().size();
        LogCapture log;
        EventLog events;
        Selection().UnlockNewShape();
        EXPECT_EQ(PlayerPrefs::GetString("AvailableShapes"), c.after);
        EXPECT_EQ(events.unlocked, c.raised);
        EXPECT_EQ(log.Contains(LogLevel::Info, "all shapes are already unlocked"), c.raised.empty());
        // Unlocking makes a shape available but does not put it in use.
        EXPECT_TRUE(events.changed.empty());
        Frames(1);
        EXPECT_EQ(Tiles().size(), tilesBefore) << "the list waits for its next rebuild";
    }
}

// Case is ignored and whitespace is trimmed at both ends only, so "Soccer Ball" with its inner
// space matches nothing, and "Cubes" shows that a matching start is not enough. An unknown or
// empty name gives 0, the same answer as "Sphere", so a caller can't tell the two apart.
TEST(ShapeCatalogue, NamesMapToIndicesWhateverTheirCaseAndSurroundingSpace) {
    struct Case {
        const char* name;
        int index;
    } cases[] = {
        {"Sphere", 0},  {"Cube", 1}, {"  soccerball  ", 3}, {"HEART", 2}, {"hexagone", 4}, {"\tCube\n", 1},
        {"Unicorn", 0}, {"", 0},     {"Soccer Ball", 0},    {"Cubes", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShapeSelection::GetShapeIndex(c.name), c.index) << '"' << c.name << '"';
}

// The first raise makes the selection add a shape; the second finds it no longer listening. Which
// shape is added depends on the save and not on the item: the same Heart item adds 2 to "0,1" and,
// in the next scene, 3 to "0,1,2".
TEST_F(ShapeList, OneSelectionAddsOneShapeHoweverManyItemsComplete) {
    Load({"0,1", 0});
    Frames(1);
    EventLog events;
    BRELLIX::Item item{"Heart", nullptr};
    BRELLIX::ItemManager::OnItemUnlocked.Raise(item);
    BRELLIX::ItemManager::OnItemUnlocked.Raise(item);
    EXPECT_EQ(PlayerPrefs::GetString("AvailableShapes"), "0,1,2");
    EXPECT_EQ(events.unlocked, std::vector<int>{2});

    // The next scene's selection listens again; the one before is gone and no longer subscribed.
    Load({"0,1,2", 0});
    Frames(1);
    BRELLIX::ItemManager::OnItemUnlocked.Raise(item);
    EXPECT_EQ(PlayerPrefs::GetString("AvailableShapes"), "0,1,2,3");
    EXPECT_EQ(BRELLIX::ItemManager::OnItemUnlocked.Count(), 1u) << "only the empty handler is left";
}

// An index outside 0 to 4 is replaced inside Refresh, so whatever reads the tile later sees 0. The
// event carries that 0 too, and is raised once for the pair of calls at the end.
TEST_F(ShapeList, ATileOutsideTheCatalogueOffersTheSphere) {
    Load({"0,1", 0});
    Frames(1);
    ItemInfo* tile = Tiles().at(0);
    for (int index : {5, -3}) {
        LogCapture log;
        tile->Refresh({true, index, "Bogus", nullptr});
        EXPECT_EQ(tile->ShapeIndex(), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::to_string(index)));
    }
    ShapeSelection::CurrentItemInfo = tile;
    EventLog events;
    ShapeSelection::InvokeShapeChangeEvent();
    tile->Unlocked();
    EXPECT_EQ(events.changed, std::vector<int>{0});
    EXPECT_EQ(PlayerPrefs::GetInt("ShapeIndex", -1), 0);
}

// The fixture's TearDown empties CurrentItemInfo, so no tile from an earlier test can stand in for
// the missing click here.
TEST_F(ShapeList, TheShapeEventWithoutAClickedTileChangesNothing) {
    Load({"0,1", 0});
    Frames(1);
    EventLog events;
    LogCapture log;
    ShapeSelection::InvokeShapeChangeEvent();
    EXPECT_TRUE(events.changed.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No shape tile"));
}

TEST_F(ShapeList, TakingAShapeReskinsEveryBallAndRebuildsTheListTwoSecondsLater) {
    Load({"0,1,2", 2});
    Frames(1);
    ASSERT_EQ(TileNames(), (std::vector<std::string>{"Sphere", "Cube"}));
    EXPECT_EQ(MeshOf("Player"), "Heart");
    EXPECT_EQ(MeshOf("BallA"), "Heart");
    ItemInfo* cube = Tiles().at(1);
    // Kept as a Ref because the raw cube pointer is dead after the rebuild, while the Ref then
    // tests as false.
    Ref<GameObject> cubeObject = cube->gameObject();
    ShapeSelection::CurrentItemInfo = cube;

    // What the change-shape reward does once the ad has been watched.
    ShapeSelection::InvokeShapeChangeEvent();
    cube->Unlocked();
    for (const char* ball : {"Player", "BallA", "BallB"}) EXPECT_EQ(MeshOf(ball), "Cube") << ball;
    EXPECT_EQ(PlayerPrefs::GetInt("ShapeIndex", -1), 1);
    EXPECT_FALSE(cube->GetComponent<Button>()->Interactable());
    EXPECT_TRUE(Child(cube, "Burst")->ActiveSelf());

    // The two waits sit on either side of the two seconds: after 1.9 the old tiles are still
    // listed, after 2.1 the new ones.
    Seconds(1.9f);
    EXPECT_EQ(TileNames(), (std::vector<std::string>{"Sphere", "Cube"}));
    Seconds(0.2f);
    EXPECT_EQ(TileNames(), (std::vector<std::string>{"Sphere", "Heart"}));
    EXPECT_FALSE(cubeObject) << "the rebuild removed the taken tile";
}

TEST_F(ShapeList, ADestroyedBallNoLongerFollowsTheShape) {
    Load({"0,1", 0});
    Frames(1);
    const std::size_t subscribed = ShapeSelection::OnShapeChanged.Count();
    EXPECT_EQ(subscribed, 4u) << "the empty handler, the player ball and two letter balls";
    Object::Destroy(GameObject::Find("BallA"));
    Frames(1);
    EXPECT_EQ(ShapeSelection::OnShapeChanged.Count(), subscribed - 1);
    ShapeSelection::OnShapeChanged.Raise(4);
    EXPECT_EQ(MeshOf("BallB"), "Hexagone");
    // No frame follows this load, so the letter balls have not subscribed yet and the count is 2,
    // not the 4 seen above after one frame.
    Load({"0,1", 0});
    EXPECT_EQ(ShapeSelection::OnShapeChanged.Count(), 2u)
        << "the old scene's balls left with it; the new player has joined";
}

// 99 and 100 sit on either side of the limit: a balance equal to the price is enough, and with one
// coin less the wallet, the save and the shape stay as they were. The refused click still records
// its tile as the current one.
TEST_F(ShapeList, APricedTileNeedsTheWholePrice) {
    struct Case {
        int coins;
        bool taken;
    } cases[] = {{100, true}, {99, false}, {0, false}, {250, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        Load({"0,1,2", 0, c.coins});
        Frames(1);
        BRELLIX::CoinManager::Coins = c.coins;
        ItemInfo* heart = Tiles().at(1);
        // The list builds free tiles, so the first field is set to false here to turn this one
        // into a priced tile.
        heart->Refresh({false, 2, "Heart", nullptr});
        EXPECT_FALSE(Child(heart, "Free")->ActiveSelf());
        EXPECT_TRUE(Child(heart, "Price")->ActiveSelf());
        EventLog events;
        heart->OnClick();
        EXPECT_EQ(ShapeSelection::CurrentItemInfo.Get(), heart);
        EXPECT_EQ(BRELLIX::CoinManager::Coins, c.taken ? c.coins - ItemInfo::PRICE : c.coins);
        EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), c.taken ? c.coins - ItemInfo::PRICE : c.coins);
        EXPECT_EQ(PlayerPrefs::GetInt("ShapeIndex", -1), c.taken ? 2 : 0);
        EXPECT_EQ(events.changed, c.taken ? std::vector<int>{2} : std::vector<int>{});
        EXPECT_EQ(MeshOf("Player"), c.taken ? "Heart" : "Sphere");
        EXPECT_EQ(TraceCount("audio", R"("event":"play")"), c.taken ? 1 : 0) << "the click sound";
        // One frame is enough for a bought shape to show in the list; the two-second wait of a
        // shape taken as a reward does not apply.
        Frames(1);
        EXPECT_EQ(TileNames(), c.taken ? (std::vector<std::string>{"Sphere", "Cube"})
                                       : (std::vector<std::string>{"Cube", "Heart"}));
    }
}

// Two tiles measure 2 * 200 + 10 = 410 and fit into 500. Four measure 4 * 200 + 3 * 10 = 830,
// which leaves 330 to scroll, so only there can a rebuild lose the place.
TEST_F(ShapeList, ARebuildKeepsTheListsVerticalPlace) {
    // The tiles are 200 high, 10 apart, in a view 500 high: up to two fit, four scroll.
    struct Case {
        const char* available;
        bool scrolledToEnd;
    } cases[] = {{"0,1", false}, {"0,1,2", false}, {"0,1,2,3,4", false}, {"0,1,2,3,4", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.available) + (c.scrolledToEnd ? " scrolled" : ""));
        Load({c.available, 0});
        Frames(2);
        ScrollRect* scroll = Selection().ScrollList();
        RectTransform* view = scroll->ViewportRect();
        // Measures the content's highest corner in the view's own coordinates, so the value can be
        // compared with the view's rectangle wherever the canvas lies.
        auto contentTop = [&] {
            auto corners = scroll->Content()->GetWorldCorners();
            float top = -1e30f;
            for (const Vector3& p : corners)
                top = std::max(top, view->transform()->InverseTransformPoint(p).y);
            return top;
        };
        EXPECT_FLOAT_EQ(contentTop(), view->GetRect().Max().y) << "the list starts at the top of its view";
        // Vertical position 0 is the bottom end and 1 the top; the content's top then stands 330
        // above the view's.
        if (c.scrolledToEnd) scroll->SetVerticalNormalizedPosition(0.f);
        Frames(1);
        const float before = contentTop();
        Selection().InitializeItems();
        Frames(2);
        EXPECT_FLOAT_EQ(contentTop(), before);
        EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.f);
    }
}

}  // namespace
