/*
 * Draws a dialog of variable size from eight images and a fill colour: corners at their own size,
 * edges stretched between them, the centre filled. SetFrame stores only the pointers, so the
 * images must stay alive as long as the dialog draws. Until all eight are set, Draw falls back to
 * the base dialog's look.
 */
#include "game/dialogs/StretchDialog.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace Kite {

StretchDialog::StretchDialog(int id, bool modal, const std::string& header,
                             const std::string& lines, const std::string& footer)
    : Dialog(id, modal, header, lines, footer, BUTTONS_NONE)
{
}

StretchDialog::~StretchDialog() = default;

void StretchDialog::SetFrame(Image* leftTop, Image* centerTop, Image* rightTop, Image* leftBottom,
                             Image* centerBottom, Image* rightBottom, Image* leftEdge,
                             Image* rightEdge, int r, int g, int b, int a)
{
    mLeftTop = leftTop;
    mCenterTop = centerTop;
    mRightTop = rightTop;
    mLeftBottom = leftBottom;
    mCenterBottom = centerBottom;
    mRightBottom = rightBottom;
    mLeftEdge = leftEdge;
    mRightEdge = rightEdge;
    mCenterColor = Color(r, g, b, a);
}

bool StretchDialog::HasFrame() const
{
    return mLeftTop != nullptr && mCenterTop != nullptr && mRightTop != nullptr &&
           mLeftBottom != nullptr && mCenterBottom != nullptr && mRightBottom != nullptr &&
           mLeftEdge != nullptr && mRightEdge != nullptr;
}

void StretchDialog::Draw(Graphics* g)
{
    if (HasFrame())
        DrawFrame(g);
    else
        Dialog::Draw(g);
}

// The pieces' sizes mix as the skins are made: corners of equal size.
void StretchDialog::DrawFrame(Graphics* g)
{
    // Every image is dereferenced below, so a direct call needs this test as well.
    if (!HasFrame())
        return;
    const int w = mWidth;
    const int h = mHeight;
    const int ltW = mLeftTop->mWidth;
    const int ltH = mLeftTop->mHeight;
    const int rtW = mRightTop->mWidth;
    const int rtH = mRightTop->mHeight;
    const int lbW = mLeftBottom->mWidth;
    const int lbH = mLeftBottom->mHeight;
    const int rbW = mRightBottom->mWidth;
    const int rbH = mRightBottom->mHeight;
    g->SetColor(mCenterColor);
    // For a 400 by 300 dialog with 20 by 20 corners this fills 360 by 260 from (20, 20).
    g->FillRect(ltW, ltH, w - rtW - ltW, h - rbH - ltH);
    g->SetColor(Color(255, 255, 255, 255));
    g->DrawImage(mLeftTop, 0, 0);
    g->DrawImage(mLeftBottom, 0, h - rbH);
    // The side edges keep their own width and stretch in height only, here to 300 - 20 - 20 = 260.
    g->DrawImage(mLeftEdge, 0, ltH, mLeftEdge->mWidth, h - lbH - ltH);
    g->DrawImage(mRightTop, w - rtW, 0);
    g->DrawImage(mRightBottom, w - rbW, h - rbH);
    g->DrawImage(mRightEdge, w - rtW, rtH, mRightEdge->mWidth, h - rbH - rtH);
    // One pixel wider than the gap: 400 - 20 - 20 + 1 = 361 covers columns 20 to 380, so the last
    // column lies over the right corner, drawn earlier.
    g->DrawImage(mCenterTop, ltW, 0, w - lbW - ltW + 1, mCenterTop->mHeight);
    g->DrawImage(mCenterBottom, rbW, h - mCenterBottom->mHeight, w - lbW - rbW + 1,
                 mCenterBottom->mHeight);
}

} // namespace Kite
