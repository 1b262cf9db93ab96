#pragma once

#include <string>

namespace Kite {

// Receives the text of an edit field and may refuse keys, characters and texts before the
// field takes them.
class EditListener
{
public:
    virtual ~EditListener() = default;

    virtual void OnEditTextEntered(int id, const std::string& text)
    {
        (void)id;
        (void)text;
    }
    virtual bool FilterKey(int id, int keyCode)
    {
        (void)id;
        (void)keyCode;
        return true;
    }
    virtual bool FilterChar(int id, char c)
    {
        (void)id;
        (void)c;
        return true;
    }
    virtual bool FilterText(int id, const std::string& text)
    {
        (void)id;
        (void)text;
        return true;
    }
};

} // namespace Kite
