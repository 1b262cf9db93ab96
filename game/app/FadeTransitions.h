#pragma once

#include "game/app/Transitions.h"

#include <memory>
#include <string>

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

namespace Kite {

class SysFont;

// One splash picture of the start-up sequence: a timed-image transition that fades its
// picture in, holds it and fades it out, with an optional credit line in the bottom-left
// corner. A mouse press skips the hold.
class FadeTransitions : public Transitions
{
public:
    FadeTransitions();
    ~FadeTransitions() override;

    void Draw(Graphics* g) override;
    void MouseButtonDown(int x, int y, int button, int clickCount) override;

    // Reads one "Screen" element of the splash list: its picture, position, times and credit
    // text. False when the element names no picture or the picture cannot be loaded.
    virtual bool LoadFromXml(const tinyxml2::XMLElement* element);

    // The credit font lives in the owner's slot: made there on first use and shared by every
    // splash of that owner, so it goes when the owner goes.
    void SetCreditFontSlot(std::unique_ptr<SysFont>* slot) { mCreditFontSlot = slot; }
    // Clears the capture taken at construction to transparent, so that what lies under the
    // splash shows through while it fades in.
    void ClearCapture();

    std::wstring mProvider;

private:
    SysFont* CreditFont();

    std::unique_ptr<SysFont>* mCreditFontSlot = nullptr;
};

} // namespace Kite
