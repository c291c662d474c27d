#pragma once
// Enumerations of the customer orders. Values are stored as integers in the saved order, so they
// never change.
#include <string>

namespace lw {

// The product an order asks for; every order asks for white cloth.
enum class FashionType { WhiteCloth = 0 };

// The display name of a product, put into the "{count} {name}es" product lines.
inline std::string FashionTypeName(FashionType type) {
    switch (type) {
        case FashionType::WhiteCloth:
            return "White Cloth";
    }
    return "White Cloth";
}

// The state of one order and, at panel level, of the order panel (OrderStatus::OrderStatusType).
// NewOrder is never assigned.
enum class OrderStatusType {
    NewOrder = 0,
    Accepted = 1,
    Rejected = 2,
    CountDown = 3,
    Completed = 4,
    WaitForResponse = 5,
    OrderClaim = 6,
};

}  // namespace lw
