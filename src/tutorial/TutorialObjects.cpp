/*
 * The unique_ptr members' destruction is compiled here, where Tutorial and StoreIncomeLesson are
 * complete types.
 */
#include "tutorial/TutorialObjects.h"

#include "tutorial/StoreIncomeLesson.h"
#include "tutorial/Tutorial.h"

namespace lw {

TutorialObjects::TutorialObjects(std::string widgetName) : Widget(std::move(widgetName)) { SetActive(false); }

TutorialObjects::~TutorialObjects() = default;

}  // namespace lw
