#pragma once

#include "game/toolkit/ImageObjectStatic.h"

namespace Kite {

struct CakesConfig;
class Image;
class TreatInfoTable;

// Everything the heroine carries and a customer receives: a cake, a drink or a cookie, drawn
// from parts composed on a canvas of its own. The cake rules and the three cake catalogues are
// the shop's unless a derived class points them elsewhere (the cake-building games point them
// at their own records); the treat owns none of them.
class Treat : public Dulcetta3HelperLib::ImageObjectStatic
{
public:
    explicit Treat(int kind);
    ~Treat() override;

    // The treat's kind (TreatKind).
    virtual int GetTreatType();
    // The price in game money; a plain treat is worth nothing.
    virtual int GetPrice();

    int kind;
    CakesConfig* config;
    TreatInfoTable* cakesTable;
    TreatInfoTable* frostingsTable;
    TreatInfoTable* decorationsTable;

protected:
    // A treat of one catalogue picture (a cookie, a drink): the object's state reset and a
    // canvas of exactly the picture's size showing it at (0, 0); without a picture the canvas
    // is empty (0 x 0) and nothing is drawn.
    void ShowSinglePicture(Image* picture);
    // The price of entry `id` of `table`; 0 when there is no such entry.
    static int EntryPrice(const TreatInfoTable& table, int id);
};

} // namespace Kite
