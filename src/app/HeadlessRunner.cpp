#include "app/HeadlessRunner.h"

#include <cmath>

#include "content/AssetPaths.h"
#include "content/GameHost.h"
#include "content/GameScene.h"
#include "content/HeadlessServices.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "platform/store/DataManager.h"
#include "platform/store/DataPaths.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace lw {

int RunHeadless(const HeadlessOptions& options, std::ostream& out) {
    const auto dataDir = ResolveDataDir(options.dataDir);
    SqlitePreferenceStore store(PreferenceFilePath(dataDir));
    DataManager data(store);
    HeadlessServices services;
    services.app.version = LW_VERSION;
    SceneConfig config = SceneConfig::Load(FindAssetsDir() / "scene");

    GameHost host(data, services.View(), std::move(config), LW_VERSION);
    host.GetRuntime().random.Seed(options.seed);
    const long long frames = std::llround(options.seconds * 60.0);
    for (long long i = 0; i < frames; ++i) host.Frame(1.0f / 60.0f);
    host.Quit();

    out << "loomworks: " << frames << " frames (" << options.seconds << " s simulated)";
    if (GameScene* game = host.Game()) {
        const GameplayView& view = *game->gameplayView;
        out << "; money " << view.income().ToString() << ", gems " << view.gem().ToString()
            << ", business coins " << view.bizCoin().ToString() << "; prestige "
            << game->gameDatabase->prestigeData.index;
    } else {
        out << "; still loading";
    }
    out << "; saved to " << PreferenceFilePath(dataDir).string() << "\n";
    return 0;
}

}  // namespace lw
