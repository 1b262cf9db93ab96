/*
 * Decides which drawing paints a picture, from the name in its line or else from its path, size
 * and shape. ChooseDrawing is the way in: a given name is looked up exactly and may fail, while
 * ByPath ends in a name for any picture, which Named turns into a table entry. The first test that
 * matches in ByPath wins, so the order of the tests is part of the rules, and a narrow test has to
 * stand before a wider one that would also match. Folder tests ignore case, but tests on the stem
 * do not.
 */
#include "tools/artgen/Painters.h"

#include <cstring>

namespace ArtGen {

namespace {

// Each entry holds a name, a painter and whether the label is written. Entries may share a painter
// and differ in the label: "badge" paints like "effect" but carries text, and "icon" paints like
// "button" without it. The plain shape has no painter and has to stay first, as Named falls back
// to it.
const Drawing kDrawings[] = {
    {"shape", nullptr, true},           {"cursor", PaintCursor, false},
    {"customer", PaintCustomer, false}, {"heroine", PaintHeroine, false},
    {"shoes", PaintShoes, false},       {"bubble", PaintBubble, false},
    {"treat", PaintTreat, false},       {"treat-button", PaintTreatButton, false},
    {"machine", PaintMachine, false},   {"machine-part", PaintMachinePart, false},
    {"shop", PaintShop, false},         {"map", PaintMap, false},
    {"backdrop", PaintBackdrop, true},  {"button", PaintButton, true},
    {"panel", PaintPanel, true},        {"trophy", PaintTrophy, false},
    {"closet", PaintCloset, false},     {"effect", PaintEffect, false},
    {"badge", PaintEffect, true},       {"icon", PaintButton, false},
    {"sign", PaintPanel, true},
};

const Drawing& Named(const char* name)
{
    for (const Drawing& drawing : kDrawings)
        if (std::strcmp(drawing.mName, name) == 0)
            return drawing;
    // A name returned by ByPath but missing from the table ends here and draws the plain shape
    // without any error, so add both together.
    return kDrawings[0];
}

bool StartsWith(const std::string& text, const char* start)
{
    // Searching backwards from position 0 can match only at the start of the text.
    return text.rfind(start, 0) == 0;
}

bool Has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// The drawing a picture's folder and file name ask for.
const char* ByPath(const Picture& p)
{
    const std::string stem = p.Stem();
    // The leading slash means that a folder has to stand before this one in the path:
    // "Cursors/hand.png" does not match.
    if (p.PathHas("/Cursors/"))
        return "cursor";
    if (p.PathHas("/Tamsel/Shoes/"))
        return "shoes";
    // Has to come before the next test, which takes everything else in that folder.
    if (p.PathHas("/Tamsel/") && stem == "plate")
        return "treat";
    if (p.PathHas("/Tamsel/") || p.PathHas("Tamsel/tamsel") || p.PathHas("/tamsel.png") ||
        p.PathHas("/tamsel_") || p.PathHas("Splashscreen_Tamsel") || p.PathHas("/heroine."))
        return "heroine";
    // Bubbles lie inside the customers' folder, so they are picked out before the test for that
    // folder.
    if (p.PathHas("/Customers/Bubbles/"))
        return "bubble";
    if (p.PathHas("/Customers/"))
        return "customer";
    // Stands before the food folders so that "Images/Drinks/btn_tea.png" becomes a button and not
    // a drink.
    if (StartsWith(stem, "btn_"))
        return "treat-button";
    if (p.PathHas("/Cakes/") || p.PathHas("/Frostings/") || p.PathHas("/Decorations/") ||
        p.PathHas("/Drinks/") || p.PathHas("/Cookies/") ||
        (p.PathHas("/WeddingZozu/") && StartsWith(stem, "trophy_")) ||
        (p.PathHas("/CakeBuilding/") && (StartsWith(stem, "pattern") || StartsWith(stem, "tube"))))
        return "treat";
    if (p.PathHas("/Equipment/Widgets/") || stem == "clicked" || StartsWith(stem, "upgrade"))
        return "machine-part";
    if (p.PathHas("/Equipment/"))
        return "machine";
    if (p.PathHas("/Cursors"))
        return "cursor";
    // The closet's navigation pictures are let through to the later tests: "next_hat" ends as an
    // icon and "wear" as a button.
    if (p.PathHas("/Closet/") && !Has(stem, "return") && !Has(stem, "play") && !Has(stem, "next") &&
        !Has(stem, "previous") && stem != "wear")
        return "closet";
    if (p.PathHas("/TrophyRoom/") && (StartsWith(stem, "trophy_") || StartsWith(stem, "shelf")))
        return "trophy";
    if (StartsWith(stem, "ornament"))
        return "effect";
    if (stem == "new_trophy")
        return "badge";
    if (p.PathHas("/MapScreen/") || p.PathHas("/Map/") || stem == "minigame" ||
        StartsWith(stem, "location_"))
        return Has(stem, "button") ? "button" : "map";
    // These words count in any folder not taken above. "mark_arrow" has to be caught here, before
    // the "mark_" test further down makes it an icon.
    if (Has(stem, "sparkle") || Has(stem, "twinkle") || Has(stem, "shine") || Has(stem, "glow") ||
        Has(stem, "burst") || Has(stem, "_hl1") || Has(stem, "_hl2") || Has(stem, "halo") ||
        Has(stem, "puff") || Has(stem, "sun_") || p.PathHas("/Transitions/") ||
        stem == "Loading_animation" || stem == "thumbs_up" || stem == "cuckoo" ||
        stem == "tutorial_arrow" || stem == "mark_arrow" || stem == "waves" ||
        stem == "back_animation" || stem == "dot" || StartsWith(stem, "float"))
        return "effect";
    if (p.PathHas("/Screens/") && !p.PathHas("/ShopScreen/") && !p.PathHas("/MiniGames/") &&
        (stem == "back" || stem == "table" || stem == "hud" || StartsWith(stem, "clock")))
        return "shop";
    if (Has(stem, "clock_") || StartsWith(stem, "belt") || stem == "oven" ||
        StartsWith(stem, "door_") || StartsWith(stem, "light_") || stem == "chute" ||
        stem == "box_hole" || stem == "life" || stem == "live" || stem == "hud")
        return "shop";
    // Names that also fit the button test below stop here: "arrow_button" is an icon, so its label
    // is not written.
    if (StartsWith(stem, "next") || StartsWith(stem, "previous") || StartsWith(stem, "arrow") ||
        StartsWith(stem, "scroll") || StartsWith(stem, "slider") || stem == "checkbox" ||
        StartsWith(stem, "special_up") || StartsWith(stem, "skip") || StartsWith(stem, "icon_") ||
        StartsWith(stem, "mark_") || StartsWith(stem, "tv_button"))
        return "icon";
    // "skip" counts anywhere in the stem here, so "movie_skip" is a button while "skip_movie" was
    // already taken as an icon.
    if (Has(stem, "button") || Has(stem, "btn") || stem == "menu" || stem == "return" ||
        StartsWith(stem, "return") || StartsWith(stem, "play") || StartsWith(stem, "next") ||
        StartsWith(stem, "previous") || StartsWith(stem, "arrow") || StartsWith(stem, "scroll") ||
        StartsWith(stem, "dressup") || StartsWith(stem, "finish") || StartsWith(stem, "key_") ||
        StartsWith(stem, "slot_") || stem == "checkbox" || StartsWith(stem, "slider") ||
        StartsWith(stem, "special_up") || Has(stem, "skip") || stem == "wear" ||
        StartsWith(stem, "icon_") || StartsWith(stem, "mark_"))
        return "button";
    // Size decides only when no name did. It is the size of the whole picture, not of one cell, so
    // a large strip counts as well.
    if (p.mWidth >= 640 && p.mHeight >= 400)
        return "backdrop";
    if (p.PathHas("/Comics/") || p.PathHas("/SplashScreen/logo") || p.PathHas("/Logo/"))
        return "backdrop";
    // Tested before mEllipse, which ParseLine sets for stars too.
    if (p.mStar)
        return "effect";
    return p.mEllipse ? "button" : "panel";
}

} // namespace

bool ChooseDrawing(const Picture& picture, Drawing& drawing)
{
    if (!picture.mDrawing.empty()) {
        for (const Drawing& known : kDrawings)
            if (picture.mDrawing == known.mName) {
                drawing = known;
                return true;
            }
        // An unknown name is refused instead of falling back to the path, so that a misspelling
        // gets reported.
        return false;
    }
    drawing = Named(ByPath(picture));
    return true;
}

} // namespace ArtGen
