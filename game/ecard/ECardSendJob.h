#pragma once

#include "game/ecard/ECardEmailFunctions.h"
#include "game/ecard/ECardSendRequest.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace Kite {

// One card's call of the e-mail service client on a worker thread, so that the screen goes on
// drawing and answering while the service is waited for: the client's game folder and company
// name, the send, then its last error. The job keeps its own copies of the request's texts.
// The owner polls IsDone on the main thread and reads the outcome once it is; the call is
// bounded by the client's time-out, which the destructor waits for at most.
class ECardSendJob
{
public:
    ECardSendJob(const ECardEmailFunctions& service, const ECardSendRequest& request,
                 std::string gameFolder, std::string companyName);
    ~ECardSendJob();
    ECardSendJob(const ECardSendJob&) = delete;
    ECardSendJob& operator=(const ECardSendJob&) = delete;

    bool IsDone() const { return mDone.load(std::memory_order_acquire); }
    // Waits for the call to end.
    void Wait();
    // Once done: the send's result and the last error read after it.
    HRESULT GetResult() const { return mResult; }
    int32_t GetLastError() const { return mLastError; }

private:
    void Run();

    const ECardEmailFunctions mService;
    const std::string mGameFolder;
    const std::string mCompanyName;
    std::string mCertificate, mToName, mToAddress, mFromName, mFromAddress, mTitle, mImagePath,
        mEmail, mPassword;
    ECardSendRequest mRequest;
    HRESULT mResult = 0;
    int32_t mLastError = 0;
    std::atomic<bool> mDone{false};
    std::thread mWorker;
};

} // namespace Kite
