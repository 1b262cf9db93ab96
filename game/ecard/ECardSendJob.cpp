/*
 * Runs one send on its own thread, from deep copies of the request, so the caller's strings may go
 * as soon as the constructor returns. The worker stores the result and last error, then raises the
 * done flag; the owner reads them after that. Destruction joins the worker.
 */
#include "game/ecard/ECardSendJob.h"

#include "platform/threads/ThreadStart.h"

namespace Kite {

namespace {

std::string Copy(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

ECardSendJob::ECardSendJob(const ECardEmailFunctions& service, const ECardSendRequest& request,
                           std::string gameFolder, std::string companyName)
    : mService(service), mGameFolder(std::move(gameFolder)), mCompanyName(std::move(companyName)),
      mCertificate(Copy(request.certificate)), mToName(Copy(request.toName)),
      mToAddress(Copy(request.toAddress)), mFromName(Copy(request.fromName)),
      mFromAddress(Copy(request.fromAddress)), mTitle(Copy(request.title)),
      mImagePath(Copy(request.imagePath)), mEmail(Copy(request.email)),
      mPassword(Copy(request.password))
{
    // The request handed to the service points into this object's own strings, which live until
    // the worker is joined.
    mRequest.certificate = mCertificate.c_str();
    mRequest.gameId = request.gameId;
    mRequest.toName = mToName.c_str();
    mRequest.toAddress = mToAddress.c_str();
    mRequest.fromName = mFromName.c_str();
    mRequest.fromAddress = mFromAddress.c_str();
    mRequest.title = mTitle.c_str();
    mRequest.imagePath = mImagePath.c_str();
    mRequest.email = mEmail.c_str();
    mRequest.password = mPassword.c_str();
    // Started last, since Run reads the members set above.
    mWorker = Platform::StartThread([this] { Run(); });
}

ECardSendJob::~ECardSendJob()
{
    Wait();
}

void ECardSendJob::Wait()
{
    // A second call does nothing, so the destructor may follow an explicit Wait.
    if (mWorker.joinable())
        mWorker.join();
}

void ECardSendJob::Run()
{
    mService.setGameFolder(mGameFolder.c_str());
    mService.setCompanyName(mCompanyName.c_str());
    mResult = mService.sendECard(&mRequest);
    mLastError = mService.getLastError();
    // The release store pairs with the acquire load in IsDone, making both outcome fields visible
    // to the polling thread.
    mDone.store(true, std::memory_order_release);
}

} // namespace Kite
