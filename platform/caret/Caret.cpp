/*
 * Hands callers one process-wide caret: the pointer held in gInstalled when it is set, otherwise a
 * function-local object whose methods do nothing, so a caller needs no null check.
 */
#include "platform/caret/Caret.h"

#include <atomic>

namespace Platform {
namespace {

class SystemCaret final : public Caret
{
public:
    void Create(WindowHandle, int, int) override {}
    void Show(WindowHandle) override {}
    void SetPosition(int, int) override {}
    void Hide(WindowHandle) override {}
    void Destroy() override {}
};

std::atomic<Caret*> gInstalled{nullptr};

} // namespace

Caret& GetCaret()
{
    static SystemCaret system;
    Caret* installed = gInstalled.load();
    return installed ? *installed : static_cast<Caret&>(system);
}

void SetCaret(Caret* service)
{
    gInstalled.store(service);
}

} // namespace Platform
