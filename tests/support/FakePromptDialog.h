#pragma once

#include "platform/dialogs/PromptDialog.h"

#include <deque>
#include <string>
#include <vector>

namespace TestSupport {

// Answers the platform's prompts from a script and records what they showed; installed for
// the lifetime of the object. An empty script cancels.
class FakePromptDialog final : public Platform::PromptDialog
{
public:
    FakePromptDialog() { Platform::SetPromptDialog(this); }
    ~FakePromptDialog() override { Platform::SetPromptDialog(nullptr); }
    FakePromptDialog(const FakePromptDialog&) = delete;
    FakePromptDialog& operator=(const FakePromptDialog&) = delete;

    int ChooseFromList(const std::string& title, const std::vector<std::string>& entries) override
    {
        mTitles.push_back(title);
        mLastEntries = entries;
        if (mChoices.empty())
            return -1;
        const int choice = mChoices.front();
        mChoices.pop_front();
        return choice;
    }

    bool EditLine(const std::string& title, std::string& text) override
    {
        mTitles.push_back(title);
        mLastStartText = text;
        if (mLines.empty())
            return false;
        text = mLines.front();
        mLines.pop_front();
        return true;
    }

    // Script: list choices (-1 cancels) and confirmed lines, in order.
    std::deque<int> mChoices;
    std::deque<std::string> mLines;

    // Record.
    std::vector<std::string> mTitles;
    std::vector<std::string> mLastEntries;
    std::string mLastStartText;
};

} // namespace TestSupport
