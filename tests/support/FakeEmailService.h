#pragma once

#include "framework/formats/ImageLib.h"
#include "game/ecard/ECardEmailFunctions.h"

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

// The e-mail service client's four calls for the e-card screen, scripted: every call is
// recorded in order, each send with copies of the request's texts, and during a send the
// picture's file is looked at (whether it exists, its permissions, the size it decodes to).
// One at a time: the table's functions reach the fake alive.
class FakeEmailService
{
public:
    struct Sent
    {
        std::string certificate, toName, toAddress, fromName, fromAddress, title, imagePath, email,
            password;
        int gameId = 0;
        bool fileExisted = false;
        std::filesystem::perms permissions = std::filesystem::perms::none;
        int width = 0;
        int height = 0;
    };

    FakeEmailService() { Current() = this; }
    ~FakeEmailService() { Current() = nullptr; }
    FakeEmailService(const FakeEmailService&) = delete;
    FakeEmailService& operator=(const FakeEmailService&) = delete;

    Kite::ECardEmailFunctions Functions() const
    {
        return {SetGameFolder, SetCompanyName, SendECard, GetLastError};
    }

    // Script.
    Kite::HRESULT mResult = 0;
    int32_t mLastError = 0;
    // Record.
    std::vector<std::string> mCalls;
    std::vector<Sent> mSent;

private:
    static FakeEmailService*& Current()
    {
        static FakeEmailService* current = nullptr;
        return current;
    }
    static std::string Text(const char* text) { return text != nullptr ? text : "(null)"; }

    static void SetGameFolder(const char* folder)
    {
        Current()->mCalls.push_back("SetGameFolder(" + Text(folder) + ")");
    }
    static void SetCompanyName(const char* name)
    {
        Current()->mCalls.push_back("SetCompanyName(" + Text(name) + ")");
    }
    static Kite::HRESULT SendECard(const Kite::ECardSendRequest* request)
    {
        FakeEmailService& self = *Current();
        self.mCalls.push_back("SendECard");
        Sent sent;
        sent.certificate = Text(request->certificate);
        sent.toName = Text(request->toName);
        sent.toAddress = Text(request->toAddress);
        sent.fromName = Text(request->fromName);
        sent.fromAddress = Text(request->fromAddress);
        sent.title = Text(request->title);
        sent.imagePath = Text(request->imagePath);
        sent.email = Text(request->email);
        sent.password = Text(request->password);
        sent.gameId = request->gameId;
        std::error_code error;
        const auto status = std::filesystem::status(sent.imagePath, error);
        sent.fileExisted = !error && std::filesystem::is_regular_file(status);
        if (sent.fileExisted) {
            sent.permissions = status.permissions();
            if (auto picture = ImageLib::GetJPEGImage(sent.imagePath)) {
                sent.width = picture->mWidth;
                sent.height = picture->mHeight;
            }
        }
        self.mSent.push_back(sent);
        return self.mResult;
    }
    static int32_t GetLastError()
    {
        Current()->mCalls.push_back("GetLastError");
        return Current()->mLastError;
    }
};

} // namespace TestSupport
