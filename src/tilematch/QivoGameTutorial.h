#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "core/TutorialGuides.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/ui/Image.h"

namespace lw {

class CardView;
class QivoGameController;
class Widget;

// The pointing hand of the first catalogue level: only the card under the hand can be tapped, the
// boosters are hidden, and the hand moves on after each tap, first over the cards that share the
// first card's face (so the first triple matches at once), then over all others. On any other
// level it removes itself as soon as the level is loaded. Owned by the mini-game next to the
// controller; once IsDestroyed() it does nothing more and may be deleted.
//
// It is one of the game's tutorial guides: while the hand points, ShownHand() names the card and
// gives the window pixel where a tap reaches it through the board's tap area (`tapArea`), so
// scripts follow it as they follow the factory's hands. It joins `guides` when made and leaves
// when destroyed.
class QivoGameTutorial : public ITutorialGuide {
public:
    QivoGameTutorial(QivoGameController& controller, Image* hand, TutorialGuides* guides = nullptr,
                     const Widget* tapArea = nullptr);
    ~QivoGameTutorial();
    QivoGameTutorial(const QivoGameTutorial&) = delete;
    QivoGameTutorial& operator=(const QivoGameTutorial&) = delete;

    QivoGameController* qivoGameController;
    Image* tutorialHand;
    // The cards still locked by the tutorial; none while it is not running.
    std::optional<std::vector<CardView*>> cardViews;
    std::vector<CardView*> finalCards;
    Vec3 targetPos{0.0f, 0.0f, 0.0f};

    // Subscribes to the controller's onLevelLoaded.
    void Start();
    void QivoGameController_onLevelLoaded(int level);
    void StartTutorial();
    void SetHandPositionAtCard(CardView* card);
    void OnCardClicked(CardView* card);
    // Every frame after other per-frame work.
    void MyUpdate(float deltaTime);

    bool IsDestroyed() const { return destroyed_; }
    // The card the hand points at now ("Card [x,y]", its anchor cell), null when none.
    std::optional<GuideHand> ShownHand() const override;

private:
    void Destroy();

    TutorialGuides* guides_;
    const Widget* tapArea_;
    CardView* pointedCard_ = nullptr;

    Subscription levelLoaded_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool destroyed_ = false;
};

}  // namespace lw
