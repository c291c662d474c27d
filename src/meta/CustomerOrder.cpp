/*
 * Fills a new order record from the values its maker has drawn, taking over the quote's text by
 * move and starting the remaining count at the full count, since nothing has been delivered yet.
 */
#include "meta/CustomerOrder.h"

#include <utility>

namespace lw {

CustomerOrder::CustomerOrder(int customerSpriteIndex, std::string quote, IdleCurrency value, IdleCurrency biz,
                             bool normal, FashionType product, int count, int productSpriteIndex,
                             OrderStatusType state)
    : customerSprite(customerSpriteIndex),
      customerQuotes(std::move(quote)),
      orderValue(value),
      bizValue(biz),
      isOrderNormal(normal),
      productType(product),
      productCount(count),
      productSprite(productSpriteIndex),
      orderStatusType(state),
      remainingProduct(count) {}

}  // namespace lw
