#include "framework/app/KiteAppBase.h"
#include "framework/resources/ResourceManager.h"

namespace Kite {

void KiteAppBase::LoadResourceManifest()
{
    if (!mResourceManager->ParseManifestFile("properties\\resources.xml"))
        ShowResourceError(true);
}

void KiteAppBase::ShowResourceError(bool exit)
{
    Popup(mResourceManager->GetErrorText());
    // A broken manifest is a failed start, and launchers and tests see it as one.
    if (exit)
        ExitNow(1);
}

} // namespace Kite
