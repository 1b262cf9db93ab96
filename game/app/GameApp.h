#pragma once

#include "framework/app/KiteAppBase.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace PyroParticles {
class CGraphics_Kite;
class ParticleFile;
class ParticleLibrary;
} // namespace PyroParticles

namespace Kite {

class ManagerHub;
class TitleScreen;

// The game's application: starts the game on the framework (configuration, window, resource
// groups, title, loading thread), counts the loading progress, stops cleanly, and switches
// window mode, 3D acceleration and screen transitions at run time.
class GameApp : public KiteAppBase
{
public:
    GameApp();
    ~GameApp() override;

    void OnLoadingDone() override;
    void RunLoading() override;
    // The game builds no framework dialogs.
    Dialog* BuildDialog(int id, bool modal, const std::string& header, const std::string& lines,
                        const std::string& footer, int buttonMode) override;
    void Shutdown() override;
    void Init() override;
    // Runs the sound commands other threads sent, then the framework's update.
    void UpdateTick() override;
    void InitAfterPak() override;

    virtual void IgnoreText(const std::string& text);
    virtual void SetWindowedMode(bool windowed, bool use3D);
    // Ends the game without asking the current screen.
    virtual void QuitNow();
    virtual void SetTransitionsEnabled(bool on);
    // False when the display still differs from the request afterwards.
    virtual bool Set3DEnabled(bool on);
    virtual bool Is3DEnabled();

    // Loading-thread steps, in the order RunLoading takes them.
    virtual void LoadParticleEffects();
    virtual void ReleaseParticleEffects();
    virtual void LoadTransitions();
    // One step of the staged loader; false when none is left.
    virtual bool LoadNextStep();
    virtual void EnableTransitions();
    virtual void DisableTransitions();

    TitleScreen* GetTitleScreen() const { return mTitleScreen; }
    const std::vector<std::string>& GetParticleFiles() const { return mParticleFiles; }
    // The loaded effects, one per file of the list up to the first the library refused.
    const std::vector<PyroParticles::ParticleFile*>& GetParticleEffects() const
    {
        return mParticleEffects;
    }
    PyroParticles::CGraphics_Kite* GetPyroDevice() const { return mPyroDevice.get(); }
    PyroParticles::ParticleLibrary* GetParticleLibrary() const { return mPyroLibrary; }

    ManagerHub* mHub = nullptr;
    // The title until the main menu takes over and deletes it.
    TitleScreen* mTitleScreen = nullptr;
    // Screen transitions and particle effects; the save reader sets it on the loading thread.
    std::atomic<bool> mHighDetail{true};

protected:
    // Loads one effect file of the particle list; false when the particle library refuses
    // it, which skips the rest of the list.
    virtual bool LoadParticleEffect(const std::string& file);
    void RequestTitleRedraw();

private:
    // Gives the particle effects their view of the application.
    static void InstallPyroHost();
    void LoadStartupGroups();
    void LoadCursors();
    void FindParticleFiles();
    // Loads the listed files in order until the library refuses one; with `countProgress`
    // every listed file adds one unit to the loading count, loaded or not.
    void LoadEffectFiles(bool countProgress);

    std::vector<std::string> mParticleFiles;
    std::vector<PyroParticles::ParticleFile*> mParticleEffects;
    std::unique_ptr<PyroParticles::CGraphics_Kite> mPyroDevice;
    PyroParticles::ParticleLibrary* mPyroLibrary = nullptr;
};

// The one game application while it exists.
extern GameApp* gGameApp;

} // namespace Kite
