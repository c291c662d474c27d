/*
 * Constructs the holder as an inactive, zero-size widget and destroys it where its owned types are
 * complete.
 */
#include "content/QivoMatchObjects.h"

#include "core/Behaviour.h"
#include "tilematch/IQivoPopupPresenter.h"

namespace lw {

QivoMatchObjects::QivoMatchObjects(std::string widgetName) : Widget(std::move(widgetName)) {
    SetActive(false);
    raycastTarget = false;
    sizeDelta = {0.0f, 0.0f};
}

QivoMatchObjects::~QivoMatchObjects() = default;

}  // namespace lw
