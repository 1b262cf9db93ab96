#include "game/customers/HeroineManager.h"

#include "game/app/LevelManager.h"
#include "game/customers/PersonTamsel.h"

namespace Kite {

HeroineManager* gHeroineManager = nullptr;

namespace {

bool IsSameMachineRequest(const TMMessage& queued, const TMMessage& message)
{
    return queued.type == kMessageTypeEquipment && queued.action == message.action &&
           queued.equipment == message.equipment;
}

} // namespace

HeroineManager::HeroineManager() : heroine(std::make_unique<PersonTamsel>()) {}

HeroineManager::~HeroineManager() = default;

void HeroineManager::ReleaseHeroine()
{
    heroine->DropAllTreats();
    heroine->shoeEffect.reset();
    heroine->trailEffect.reset();
}

void HeroineManager::QueueAction(std::shared_ptr<TMMessage> message)
{
    // Clicking a machine again before the heroine gets there asks for the same thing: the
    // new request takes the old one's place, the one being walked to as well.
    if (message->type == kMessageTypeEquipment) {
        for (std::shared_ptr<TMMessage>& queued : actions) {
            if (IsSameMachineRequest(*queued, *message)) {
                queued = std::move(message);
                return;
            }
        }
    }
    // Only the last floor walk before a machine or a customer is worth making.
    if (message->type == kMessageTypeCustomer || message->type == kMessageTypeEquipment) {
        while (actions.size() >= 2 && actions[0]->type == kMessageTypeFloor &&
               actions[1]->type == kMessageTypeFloor)
            actions.pop_front();
    }
    if (LevelManager::Instance()->mGameMode == kGameModeTutorial &&
        message->type == kMessageTypeEquipment && message->action == kMessageActionSwap)
        message->action = kMessageActionClick;
    actions.push_back(std::move(message));
}

void HeroineManager::ClearActions()
{
    actions.clear();
    arrived = false;
    walking = false;
}

void HeroineManager::ResetActions()
{
    ClearActions();
}

void HeroineManager::ForgetCustomerRequests()
{
    const auto aboutCustomer = [](const std::shared_ptr<TMMessage>& message) {
        return message->customer != nullptr;
    };
    if (!actions.empty() && aboutCustomer(actions.front())) {
        arrived = false;
        walking = false;
    }
    std::erase_if(actions, aboutCustomer);
    current.customer = nullptr;
}

} // namespace Kite
