#include "content/scenes/LevelScene.hpp"

#include <algorithm>
#include <string>

#include "content/data/ContentData.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "progress/StoredKeys.hpp"

BattleDesc LevelScene::BattleFor(int sceneIndex, int level) {
    return ContentData::Current().NumberedBattle(Mathf::Clamp(sceneIndex, kFirstLevel, kLastLevel) - kFirstLevel,
                                                 level);
}

// The progress is stored before the next scene loads, so the level number is known here. It
// counts the tutorial too: the first level after it has progressedLevels 2.
int LevelScene::StoredLevelNumber() { return std::max(1, PlayerPrefs::GetInt(StoredKeys::kProgressedLevels, 2) - 1); }

PlayableScene::Result LevelScene::Build(int sceneIndex) {
    PlayableScene::Result r = PlayableScene::Build(
        {.battle = BattleFor(sceneIndex, StoredLevelNumber()),
         .circuit = {.firstZoneCost = ContentData::Current().zonePrices[0],
                     .secondZoneCost = ContentData::Current().zonePrices[1]},
         .hud = {.title = "VOLTLANE", .hint = "Destroy every tower to win"}});
    PlayableScene::AddHelpers(r);
    return r;
}
