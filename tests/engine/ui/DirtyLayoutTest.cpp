// The layout pass lays out only rectangles marked dirty. Each case changes one thing that moves or
// resizes rectangles and checks that a few ordinary frames leave every rectangle exactly where a
// pass over everything puts it; and that a frame in which nothing changed lays out nothing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiWorld.h"

using namespace engine;
using uitest::UiWorld;

namespace {

// GetComponent's result is passed on unchecked, and the callers here dereference it at once, so
// the object must exist and carry a RectTransform.
RectTransform* RectOf(GameObject* go) { return go->GetComponent<RectTransform>(); }
// Paths start below the canvas, so "Panel/Row" looks up "Canvas/Panel/Row". Renaming a box in
// LayoutScreen therefore means changing the paths in the cases as well.
RectTransform* RectAt(const std::string& path) { return RectOf(GameObject::Find("Canvas/" + path)); }

// A screen with each kind of layout: a stretched panel holding a row that sizes its slots, a
// column that fits its labels, a grid, a corner badge with a stretched child, a hidden panel,
// and a scroll list whose content fits a column of tiles.
struct LayoutScreen : UiWorld {
    // With anchors at the parent's two corners, a size is a difference from the parent's: {-40,
    // -40} makes the panel 40 units smaller on each axis, a margin of 20 per side. The position is
    // set again once the anchors are final, because it is measured from them.
    LayoutScreen() {
        GameObject* panel = Box("Panel", nullptr, {0, 0}, {-40, -40}, false);
        auto* p = RectOf(panel);
        p->SetAnchorMin({0, 0});
        p->SetAnchorMax({1, 1});
        p->SetAnchoredPosition({0, 0});

        GameObject* row = Box("Row", panel, {0, 700}, {900, 120}, false);
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->SetSpacing(10);
        h->SetChildControlWidth(true);
        h->SetChildForceExpandWidth(false);
        for (int i = 0; i < 4; ++i) {
            GameObject* slot = Box("Slot" + std::to_string(i), row, {}, {80, 80}, false);
            // The texts run from "W" to "WWWW", so the four slots ask for different widths and a
            // mix-up between them shows in the corners. The minimum of 60 below gives the cases a
            // second source of width to change.
            slot->AddComponent<Text>()->SetText(std::string(static_cast<std::size_t>(i + 1), 'W'));
            slot->AddComponent<LayoutElement>()->SetMinWidth(60);
        }

        // The height starts at 0 and comes from the fitter, which takes what the group reports for
        // the three labels. A label that changes thus travels up to the column's size, and from
        // there back down to the position of its siblings.
        GameObject* column = Box("Column", panel, {-300, 200}, {300, 0}, false);
        auto* v = column->AddComponent<VerticalLayoutGroup>();
        v->SetSpacing(8);
        v->SetChildControlHeight(true);
        v->SetChildForceExpandHeight(false);
        column->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
        for (int i = 0; i < 3; ++i) Box("Label" + std::to_string(i), column, {}, {250, 40}, false)->AddComponent<Text>()->SetText("Line");

        GameObject* grid = Box("Grid", panel, {250, 150}, {420, 500}, false);
        auto* g = grid->AddComponent<GridLayoutGroup>();
        g->SetCellSize({100, 100});
        g->SetSpacing({10, 10});
        // The cells' own 10 x 10 is a throwaway size, since the grid gives each of them its cell
        // size.
        for (int i = 0; i < 5; ++i) Box("Cell" + std::to_string(i), grid, {}, {10, 10}, false);

        // Anchors and pivot all sit at the upper right, so {-20, -20} puts the badge's upper-right
        // corner 20 units in from the panel's. It follows the panel's corner, and Fill in turn
        // follows the badge with a 5-unit margin.
        GameObject* corner = Box("Corner", panel, {-20, -20}, {200, 100}, false);
        auto* c = RectOf(corner);
        c->SetAnchorMin({1, 1});
        c->SetAnchorMax({1, 1});
        c->SetPivot({1, 1});
        c->SetAnchoredPosition({-20, -20});
        GameObject* fill = Box("Fill", corner, {}, {-10, -10}, false);
        RectOf(fill)->SetAnchorMin({0, 0});
        RectOf(fill)->SetAnchorMax({1, 1});
        RectOf(fill)->SetAnchoredPosition({0, 0});

        // The anchors span the panel's width at half its height, so the width follows the panel
        // while the height stays 100. It is switched off last, after Inner is in place, which
        // gives a rectangle that can go out of date while nobody sees it.
        hidden = Box("Hidden", panel, {0, -300}, {0, 100}, false);
        RectOf(hidden)->SetAnchorMin({0, 0.5f});
        RectOf(hidden)->SetAnchorMax({1, 0.5f});
        RectOf(hidden)->SetAnchoredPosition({0, -300});
        Box("Inner", hidden, {100, 0}, {100, 50}, false);
        hidden->SetActive(false);

        GameObject* list = Box("List", nullptr, {0, -600}, {600, 400}, false);
        auto* scroll = list->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        GameObject* content = Box("Content", list, {0, 0}, {600, 0}, false);
        auto* cr = RectOf(content);
        // Hanging from the list's top edge with the pivot at its own top, the content grows
        // downwards when the fitter sets its height. Six tiles of 150 make 900 units in a list 400
        // high, so 500 are hidden and there is room to scroll.
        cr->SetAnchorMin({0, 1});
        cr->SetAnchorMax({1, 1});
        cr->SetPivot({0.5f, 1});
        cr->SetAnchoredPosition({0, 0});
        scroll->SetContent(cr);
        auto* tiles = content->AddComponent<VerticalLayoutGroup>();
        tiles->SetChildForceExpandHeight(false);
        content->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
        for (int i = 0; i < 6; ++i) Box("Tile" + std::to_string(i), content, {}, {500, 150}, false);
        // Sizes that feed back need more than one frame to settle. The cases compare against this
        // state, so it has to be at rest before the first snapshot.
        Frames(3);
    }
    // Kept as a pointer so that a test can switch the panel on again and reach its child without a
    // lookup by path.
    GameObject* hidden = nullptr;
};

// World corners are compared instead of anchors or sizes, so a rectangle that moved because of
// something above it counts as well.
struct Placed {
    std::string path;
    std::array<Vector3, 4> corners;
};

// Visits a parent before its children, in sibling order, which makes the order of the list part of
// what is compared. An inactive object is left out, and its children drop out too because they are
// not active in the hierarchy either.
void Collect(Transform* t, const std::string& prefix, std::vector<Placed>& out) {
    GameObject* go = t->gameObject();
    std::string path = prefix + "/" + go->Name();
    if (auto* rect = go->GetComponent<RectTransform>(); rect && go->ActiveInHierarchy())
        out.push_back({path, rect->GetWorldCorners()});
    for (Transform* c : t->Children()) Collect(c, path, out);
}

std::vector<Placed> Snapshot(UiWorld& w) {
    std::vector<Placed> out;
    Collect(w.canvas->transform(), "", out);
    return out;
}

// Where the two snapshots differ, as readable lines (empty when they agree).
std::string Differences(const std::vector<Placed>& a, const std::vector<Placed>& b, float tolerance) {
    // Equal sizes are settled first because the loop below uses one index for both lists.
    if (a.size() != b.size()) return "different rectangles: " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
    std::string out;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Once the paths disagree, the remaining pairs would compare unrelated rectangles, so this
        // replaces what was gathered so far and stops.
        if (a[i].path != b[i].path) return "different order at " + a[i].path + " vs " + b[i].path;
        for (int k = 0; k < 4; ++k) {
            Vector3 d = a[i].corners[static_cast<std::size_t>(k)] - b[i].corners[static_cast<std::size_t>(k)];
            // Depth is ignored: the layout is judged in the plane of the canvas.
            if (std::abs(d.x) > tolerance || std::abs(d.y) > tolerance) {
                out += a[i].path + " corner " + std::to_string(k) + " off by (" + std::to_string(d.x) + ", " +
                       std::to_string(d.y) + ")\n";
                // One corner is enough to report a rectangle; the next one is still checked.
                break;
            }
        }
    }
    return out;
}

// One row of the table. The fields are filled in order, so a case that wants its own frame count
// has to spell out moves first, as in "true, 1".
struct Change {
    const char* what;
    // Takes the screen because some changes need it to add a box, reach the canvas or run frames
    // of their own.
    std::function<void(LayoutScreen&)> apply;
    bool moves = true;  // false: the layout puts everything back where it was
    // Ordinary frames before the comparison: one where nothing feeds back (a fitter's size into
    // the group around it), so the change is seen in the very frame it is made.
    int frames = 3;
};

// Some rows change several things at once. "row offsets" keeps the lower-left corner at (-450,
// 640) and takes the upper-right one from (450, 760) to (500, 800), so the row grows to 950 x 160
// and its centre shifts as well. "slot pushed by hand" is the one row with moves set to false,
// since the group puts the slot back.
const Change kChanges[] = {
    {"panel anchors", [](LayoutScreen&) { RectAt("Panel")->SetAnchorMin({0.1f, 0.2f}); }},
    {"panel size", [](LayoutScreen&) { RectAt("Panel")->SetSizeDelta({-200, -100}); }},
    {"panel pivot", [](LayoutScreen&) { RectAt("Panel")->SetPivot({0, 0}); }},
    {"corner pivot", [](LayoutScreen&) { RectAt("Panel/Corner")->SetPivot({0.5f, 0.5f}); }},
    {"corner size", [](LayoutScreen&) { RectAt("Panel/Corner")->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 333); }},
    {"row position", [](LayoutScreen&) { RectAt("Panel/Row")->SetAnchoredPosition({40, 650}); }},
    {"row offsets", [](LayoutScreen&) { RectAt("Panel/Row")->SetOffsetMax({500, 800}); }},
    {"slot text grows", [](LayoutScreen&) { GameObject::Find("Canvas/Panel/Row/Slot1")->GetComponent<Text>()->SetText("WWWWWWWWWWWW"); }},
    {"label font size", [](LayoutScreen&) { GameObject::Find("Canvas/Panel/Column/Label1")->GetComponent<Text>()->SetFontSize(60); }},
    {"label line spacing", [](LayoutScreen&) { GameObject::Find("Canvas/Panel/Column/Label2")->GetComponent<Text>()->SetLineSpacing(2.f); }},
    {"slot hidden", [](LayoutScreen&) { GameObject::Find("Canvas/Panel/Row/Slot0")->SetActive(false); }, true, 1},
    {"slot element disabled", [](LayoutScreen&) { GameObject::Find("Canvas/Panel/Row/Slot2")->GetComponent<LayoutElement>()->SetEnabled(false); }},
    {"slot element value", [](LayoutScreen&) { GameObject::Find("Canvas/Panel/Row/Slot2")->GetComponent<LayoutElement>()->SetMinWidth(200); }},
    {"slot ignores layout", [](LayoutScreen&) { GameObject::Find("Canvas/Panel/Row/Slot0")->GetComponent<LayoutElement>()->SetIgnoreLayout(true); }},
    {"element added later", [](LayoutScreen&) { GameObject::Find("Canvas/Panel/Row/Slot3")->AddComponent<LayoutElement>(); GameObject::Find("Canvas/Panel/Column/Label0")->AddComponent<LayoutElement>()->SetPreferredHeight(120); }},
    {"slot moved first", [](LayoutScreen&) { GameObject::Find("Canvas/Panel/Row/Slot3")->transform()->SetAsFirstSibling(); }, true, 1},
    {"slot moved to the column", [](LayoutScreen&) { GameObject::Find("Canvas/Panel/Row/Slot0")->transform()->SetParent(GameObject::Find("Canvas/Panel/Column")->transform(), false); }},
    {"slot added", [](LayoutScreen& w) { w.Box("Extra", GameObject::Find("Canvas/Panel/Row"), {}, {70, 70}, false); }, true, 1},
    {"cell destroyed", [](LayoutScreen&) { Object::Destroy(GameObject::Find("Canvas/Panel/Grid/Cell1")); }, true, 1},
    {"tile destroyed", [](LayoutScreen&) { Object::Destroy(GameObject::Find("Canvas/List/Content/Tile0")); }},
    {"slot pushed by hand", [](LayoutScreen&) { GameObject::Find("Canvas/Panel/Row/Slot1")->transform()->SetLocalPosition({5, 5, 0}); }, false},
    {"row spacing", [](LayoutScreen&) { GameObject::Find("Canvas/Panel/Row")->GetComponent<HorizontalLayoutGroup>()->SetSpacing(40); }, true, 1},
    {"row padding", [](LayoutScreen&) { GameObject::Find("Canvas/Panel/Row")->GetComponent<HorizontalLayoutGroup>()->SetPadding({30, 0, 10, 0}); }},
    {"row group disabled", [](LayoutScreen&) { GameObject::Find("Canvas/Panel/Row")->GetComponent<HorizontalLayoutGroup>()->SetEnabled(false); RectAt("Panel/Row/Slot0")->SetSizeDelta({10, 10}); }},
    {"grid cell size", [](LayoutScreen&) { GameObject::Find("Canvas/Panel/Grid")->GetComponent<GridLayoutGroup>()->SetCellSize({150, 60}); }, true, 1},
    {"column fits its minimum", [](LayoutScreen&) { GameObject::Find("Canvas/Panel/Column")->GetComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::MinSize); }},
    {"column fitter disabled, then its labels grow", [](LayoutScreen&) {
         // With the fitter off, the column's height no longer follows its labels. The label that
         // grows in the same frame must still make the group restack the others, without a change
         // of the column's size to prompt it.
         GameObject::Find("Canvas/Panel/Column")->GetComponent<ContentSizeFitter>()->SetEnabled(false);
         GameObject::Find("Canvas/Panel/Column/Label0")->GetComponent<Text>()->SetFontSize(50);
     }},
    {"hidden panel shown after a resize", [](LayoutScreen&) {
         // Both changes arrive while the hidden panel is off, and its width depends on them. The
         // test shows it some frames later, when the marks of this frame are long used up.
         RectAt("Panel")->SetSizeDelta({-300, -300});
         Screen::SetSize(600, 1000);
     }},
    {"screen size", [](LayoutScreen&) { Screen::SetSize(1080, 2400); }},
    {"landscape screen", [](LayoutScreen&) { Screen::SetSize(1920, 1080); }},
    {"scaler reference", [](LayoutScreen& w) { w.canvas->GetComponent<CanvasScaler>()->SetReferenceResolution({720, 1280}); }},
    {"list scrolled past its end", [](LayoutScreen&) { GameObject::Find("Canvas/List/Content")->transform()->SetLocalPosition({0, 2000, 0}); }},
    // The list measures its content in the viewport's space: shrinking the content at its end
    // leaves a gap below it that the list closes, although nothing moved.
    {"list content shrunk at its end", [](LayoutScreen& w) {
         // Far past the end, the list pulls the content back until its top is 500 units above the
         // viewport's. At scale 0.6 the 900 units cover 540, so the bottom ends 40 below the
         // viewport's top and leaves a gap of 360. Closing it takes the content back to an offset
         // of 140.
         Transform* content = GameObject::Find("Canvas/List/Content")->transform();
         content->SetLocalPosition({0, 2000, 0});
         // The list must have come to rest at its end before the scale changes, or the two effects
         // would be mixed in one frame.
         w.Frames(3);
         content->SetLocalScale({0.6f, 0.6f, 1.f});
     }},
};

TEST(DirtyLayout, OneChangeLaysOutLikeAPassOverEverything) {
    for (const Change& c : kChanges) {
        // A new screen for each case, so changes do not pile up and a failure points at one row.
        LayoutScreen w;
        auto before = Snapshot(w);
        c.apply(w);
        w.Frames(c.frames);
        // This case needs a second step after its frames have run. It is picked by its text, so
        // the name here and in the table must stay the same; otherwise the panel would stay hidden
        // and the case would test much less.
        if (std::string(c.what) == "hidden panel shown after a resize") {
            w.hidden->SetActive(true);
            w.Frames(2);
        }
        // Has to be taken before the full passes below, which write their own results over the
        // same rectangles.
        auto incremental = Snapshot(w);
        // The change did move something, or the case shows nothing.
        if (c.moves)
            EXPECT_NE(Differences(before, incremental, 1e-3f), "") << c.what << ": nothing moved";
        else
            EXPECT_EQ(Differences(before, incremental, 1e-3f), "") << c.what;
        // Run twice so that the reference has also taken in sizes that feed back, such as a
        // fitter's into the group around it.
        UiSystem::Get().ResolveLayoutEverywhere();
        UiSystem::Get().ResolveLayoutEverywhere();
        auto everything = Snapshot(w);
        EXPECT_EQ(Differences(incremental, everything, 1e-3f), "") << c.what;
        // And the screen settles: the next ordinary frame has nothing left to do.
        w.Frames();
        // This also covers the full passes: they must leave no rectangle marked for the frame
        // after them.
        EXPECT_EQ(UiSystem::Get().LastLayoutCount(), 0) << c.what;
    }
}

// Checks how much work is done, where the test above checks the result. A pass that laid out
// everything each frame would place the rectangles correctly and still fail here.
TEST(DirtyLayout, AStillFrameLaysOutNothingAndAMoveOnlyWhatItTouches) {
    LayoutScreen w;
    UiSystem& ui = UiSystem::Get();
    ui.ResolveLayoutEverywhere();
    const int all = ui.LastLayoutCount();
    // The screen holds 26 active boxes below the canvas. Requiring more than 20 keeps the small
    // limits below meaningful: a limit of 7 says little on a screen of 8.
    ASSERT_GT(all, 20);
    struct Case {
        const char* what;
        std::function<void()> apply;
        int atMost;  // rectangles laid out in the frame of the change
    };
    // The cases run in this order on one screen and build on each other, so each must settle
    // before the next. For "slot text", the row and its four slots make 5, which leaves 2 for what
    // surrounds the row.
    const Case cases[] = {
        {"nothing", [] {}, 0},
        // The badge and its stretched child.
        {"badge moves", [] { RectAt("Panel/Corner")->SetAnchoredPosition({-30, -25}); }, 2},
        // The row, its slots and what the row sits in.
        {"slot text", [] { GameObject::Find("Canvas/Panel/Row/Slot0")->GetComponent<Text>()->SetText("X"); }, 7},
        // Groups place children by their local size: a punching or turning slot changes nothing.
        {"slot scales", [] { GameObject::Find("Canvas/Panel/Row/Slot1")->transform()->SetLocalScale({1.3f, 1.3f, 1.f}); }, 0},
        {"slot turns", [] { GameObject::Find("Canvas/Panel/Row/Slot2")->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 15)); }, 0},
        {"hidden panel's child", [&w] { RectOf(w.hidden->transform()->GetChild(0)->gameObject())->SetSizeDelta({10, 10}); }, 0},
    };
    for (const Case& c : cases) {
        c.apply();
        // Exactly one frame, because the count describes the latest pass and another frame would
        // replace it.
        w.Frames();
        EXPECT_LE(ui.LastLayoutCount(), c.atMost) << c.what;
        // An upper limit alone would also pass if the change went unnoticed. Where work is
        // expected, at least one rectangle must have been laid out.
        if (c.atMost > 0) {
            EXPECT_GT(ui.LastLayoutCount(), 0) << c.what;
        }
        // The count read next is that of the second frame, so a change may take one more frame to
        // die down but not two.
        w.Frames(2);
        EXPECT_EQ(ui.LastLayoutCount(), 0) << c.what << " settled";
    }
}

}  // namespace
