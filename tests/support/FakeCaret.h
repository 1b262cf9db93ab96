/*
 * Turns each caret call into one line of text in mCalls, in call order, so that a test can compare
 * the whole sequence with expected strings. The destructor sets the caret to null rather than to
 * one installed earlier.
 */
#pragma once

#include "platform/caret/Caret.h"

#include <string>
#include <vector>

namespace TestSupport {

// Records the caret calls, installed for its lifetime.
class FakeCaret final : public Platform::Caret
{
public:
    FakeCaret() { Platform::SetCaret(this); }
    ~FakeCaret() override { Platform::SetCaret(nullptr); }
    FakeCaret(const FakeCaret&) = delete;
    FakeCaret& operator=(const FakeCaret&) = delete;

    void Create(Platform::WindowHandle window, int width, int height) override
    {
        // Window 1 with a caret 2 wide and 16 high gives "create 1 2x16".
        mCalls.push_back("create " + std::to_string(window) + " " + std::to_string(width) + "x" +
                         std::to_string(height));
    }
    void Show(Platform::WindowHandle window) override
    {
        mCalls.push_back("show " + std::to_string(window));
    }
    void SetPosition(int x, int y) override
    {
        mCalls.push_back("pos " + std::to_string(x) + "," + std::to_string(y));
    }
    void Hide(Platform::WindowHandle window) override
    {
        mCalls.push_back("hide " + std::to_string(window));
    }
    void Destroy() override { mCalls.push_back("destroy"); }

    std::vector<std::string> mCalls;
};

} // namespace TestSupport
