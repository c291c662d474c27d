#pragma once
#include <string>

#include "currency/IdleCurrency.h"
#include "meta/Types.h"

namespace lw {

// One customer order: who asks, for how many pieces of which product, what it pays, and how far
// it has come. A plain record saved as JSON under "ordreStatus". The two pictures are indices:
// `customerSprite` into the scene's portrait list, `productSprite` into its product pictures
// (indexed by FashionType), so a restarted game shows the same pictures; -1 is no picture.
// Shared (std::shared_ptr) between the batch, the order panel and the packaging worker.
struct CustomerOrder {
    int customerSprite = -1;
    std::string customerQuotes;
    IdleCurrency orderValue;
    IdleCurrency bizValue;
    bool isOrderNormal = true;
    FashionType productType = FashionType::WhiteCloth;
    int productCount = 1;
    int productSprite = -1;
    OrderStatusType orderStatusType = OrderStatusType::WaitForResponse;
    int remainingProduct = 1;

    CustomerOrder() = default;
    // remainingProduct starts at productCount.
    CustomerOrder(int customerSprite, std::string customerQuotes, IdleCurrency orderValue,
                  IdleCurrency bizValue, bool isOrderNormal, FashionType productType, int productCount,
                  int productSprite, OrderStatusType orderStatusType);

    template <class V>
    void Fields(V& v) {
        v("customerSprite", customerSprite);
        v("customerQuotes", customerQuotes);
        v("orderValue", orderValue);
        v("bizValue", bizValue);
        v("isOrderNormal", isOrderNormal);
        v("productType", productType);
        v("productCount", productCount);
        v("productSprite", productSprite);
        v("orderStatusType", orderStatusType);
        v("remainingProduct", remainingProduct);
    }
};

}  // namespace lw
