/*
 * Builds the loading screen's widgets in code and hands the progress bar, percentage and version
 * texts to InitManager, which also receives the scene loader. The startup gate supplies the
 * condition InitManager holds as readyToLoad. Both objects are ticked as behaviours each frame.
 */
#include "content/LoadingScene.h"

#include "core/InitManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "services/AnalyticsStartupGate.h"

namespace lw {

LoadingScene::LoadingScene(Runtime& runtime, ISceneLoader& loader, const std::string& version,
                           IAnalyticsService& analytics) {
    ui = std::make_unique<UIRoot>("LoadingCanvas");
    auto* background = ui->AddChild<Panel>("Background");
    background->StretchToParent();
    background->color = {0.16f, 0.27f, 0.36f, 1.0f};

    auto* title = background->AddChild<Text>("Title", "Loomworks", 84.0f);
    title->SetAnchorPoint({0.5f, 0.62f}, {640.0f, 120.0f});
    title->bold = true;

    auto* barBack = background->AddChild<Panel>("BarBack");
    barBack->SetAnchorPoint({0.5f, 0.3f}, {520.0f, 36.0f});
    barBack->color = {0.05f, 0.08f, 0.12f, 1.0f};
    // Stretched over the whole bar; progress shows through the horizontal fill amount, which
    // starts at zero, and not through the widget's width.
    auto* fill = barBack->AddChild<Image>("BarFill");
    fill->StretchToParent();
    fill->fillMethod = FillMethod::Horizontal;
    fill->color = {0.96f, 0.78f, 0.32f, 1.0f};
    fill->SetFillAmount(0.0f);

    auto* percent = background->AddChild<Text>("Percent", "", 36.0f);
    percent->SetAnchorPoint({0.5f, 0.25f}, {300.0f, 60.0f});
    auto* versionText = background->AddChild<Text>("Version", "", 28.0f);
    versionText->SetAnchorPoint({0.5f, 0.05f}, {300.0f, 50.0f});

    startupGate = std::make_unique<AnalyticsStartupGate>(analytics);
    behaviours.Add(startupGate.get());
    initManager = std::make_unique<InitManager>(runtime, loader, version);
    // The predicate comes from the gate, so the gate has to be created first.
    initManager->readyToLoad = startupGate->ReadyPredicate();
    initManager->loadingFill = fill;
    initManager->percentageText = percent;
    initManager->versionText = versionText;
    behaviours.Add(initManager.get());
}

LoadingScene::~LoadingScene() = default;

void LoadingScene::Frame() {
    // Behaviours run before the UI ends its frame, so that widget changes they make are there for
    // that step.
    behaviours.Tick();
    ui->EndFrame();
}

}  // namespace lw
