#pragma once
// The widgets of the order panel's three views and its warehouse summary, set by the scene
// builder. Not owned: the UI tree owns every widget.

namespace lw {

class Widget;
class Image;
class Text;
class Button;

// The batch view: the selected customer's order with accept, double-reward and reject.
struct NewOrderView {
    Widget* root = nullptr;
    Image* customerImage = nullptr;
    Text* quoteText = nullptr;
    Image* productImage = nullptr;
    Text* productText = nullptr;
    Text* valueText = nullptr;
    Text* bizValueText = nullptr;
    Button* acceptButton = nullptr;
    Button* doubleRewardButton = nullptr;
    Button* rejectButton = nullptr;
    Button* rewardedAcceptButton = nullptr;  // the VIP order's accept; hidden for normal orders
    Widget* vipMarker = nullptr;
    Widget* rejectedMarker = nullptr;
    Button* leftArrow = nullptr;
    Button* rightArrow = nullptr;
};

// The order being delivered, with its progress and the cancel button.
struct AcceptedOrderView {
    Widget* root = nullptr;
    Image* customerImage = nullptr;
    Image* productImage = nullptr;
    Text* productText = nullptr;
    Text* bizValueText = nullptr;
    Text* valueText = nullptr;
    Text* progressText = nullptr;
    Image* progressFill = nullptr;
    Text* percentText = nullptr;
    Button* cancelButton = nullptr;
};

// The filled order waiting to be claimed.
struct CompletedOrderView {
    Widget* root = nullptr;
    Image* customerImage = nullptr;
    Image* productImage = nullptr;
    Text* productText = nullptr;
    Text* quoteText = nullptr;
    Text* valueText = nullptr;
    Text* claimAmountText = nullptr;
    Text* bizValueText = nullptr;
    Button* claimButton = nullptr;
};

// The warehouse figures at the top of the panel.
struct WarehouseSummary {
    Text* totalProductsText = nullptr;
    Text* valueText = nullptr;
    Text* fillText = nullptr;
    Text* countText = nullptr;
};

}  // namespace lw
