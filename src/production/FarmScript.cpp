/*
 * Shows or hides the tutorial hand and passes a farm tap on to the panel callback, skipping either
 * when unset.
 */
#include "production/FarmScript.h"

#include "platform/scene/Node.h"

namespace lw {

void FarmScript::StartAnimating() {
    if (arrow) arrow->SetActive(true);
}

void FarmScript::HideArrow() {
    if (arrow) arrow->SetActive(false);
}

void FarmScript::OnTap() {
    HideArrow();
    if (openFarmPanel) openFarmPanel();
}

}  // namespace lw
