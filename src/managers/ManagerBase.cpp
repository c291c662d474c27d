#include "managers/ManagerBase.h"

#include "managers/ManagerWalk.h"
#include "platform/scene/Node.h"

namespace lw {

void ManagerBase::OnEnable() {
    LoadData();
    Node* figure = Figure();
    if (!figure) return;
    managerCommanData.managerObj = figure->Name();
    figure->SetActive(managerCommanData.isUnlock);
    if (managerCommanData.isUnlock && managerWalk) managerWalk->StartMoving();
}

void ManagerBase::ShowFigureWalking() {
    Node* figure = Figure();
    if (!figure) return;
    figure->SetActive(true);
    if (managerWalk) managerWalk->StartMoving();
}

}  // namespace lw
