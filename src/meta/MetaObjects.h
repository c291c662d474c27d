#pragma once
#include <memory>
#include <string>

#include "platform/ui/Widget.h"

namespace lw {

class CreateCutomerOrder;
class OrderStatus;

// The scene object that carries the order components: an invisible, inactive widget of the UI
// tree that owns the order generator and the order panel controller, so they live exactly as long
// as the scene's UI. Made by the scene builder.
class MetaObjects : public Widget {
public:
    explicit MetaObjects(std::string widgetName);
    ~MetaObjects() override;

    std::unique_ptr<CreateCutomerOrder> createCutomerOrder;
    std::unique_ptr<OrderStatus> orderStatus;
};

}  // namespace lw
