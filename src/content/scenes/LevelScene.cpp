#include "content/scenes/LevelScene.hpp"

#include <string>

#include "content/data/ContentData.hpp"
#include "platform/math/Mathf.hpp"

BattleDesc LevelScene::BattleFor(int sceneIndex) {
    return ContentData::Current().LevelBattle(Mathf::Clamp(sceneIndex, kFirstLevel, kLastLevel) - kFirstLevel);
}

PlayableScene::Result LevelScene::Build(int sceneIndex) {
    PlayableScene::Result r = PlayableScene::Build(
        {.battle = BattleFor(sceneIndex),
         .circuit = {.firstZoneCost = ContentData::Current().zonePrices[0],
                     .secondZoneCost = ContentData::Current().zonePrices[1]},
         .hud = {.title = "VOLTLANE", .hint = "Destroy every tower to win"}});
    PlayableScene::AddHelpers(r);
    return r;
}
