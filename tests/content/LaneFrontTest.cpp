// An enemy that walks down a lane over a docked socket must hit the base, not the part: the
// parts' idle soldiers fight whatever touches them, and a lost part in the tutorial leaves the
// player with no soldier and too little money for another.
#include "ContentTest.hpp"

#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyUnitController.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace {

class LaneFrontTest : public ContentTest {
protected:
    Zun_EnemyUnitController* AnyEnemy() const {
        for (Zun_EnemyUnitController* enemy : engine->activeScene().FindObjectsOfType<Zun_EnemyUnitController>())
            if (!enemy->gameObject()->destroyRequested()) return enemy;
        return nullptr;
    }
};

TEST_F(LaneFrontTest, AnEnemyWalkingOverADockedSocketHitsTheBaseAndLeavesThePart) {
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 1; }, 5));
    RunSeconds(0.5f);
    Tap("HUD/StartScreen/PlayButton");
    for (const std::string socketPath : {"Strip_1/Slot_0", "Strip_2/Slot_0"}) {
        Tap("HUD/Shop/BatteryButton");
        Drag(Kiv_GridController::Instance->addedParts.back().part->gameObject(), Find(socketPath));
        Kiv_Slot* socket = Find(socketPath)->GetComponent<Kiv_Slot>();
        ASSERT_TRUE(socket->slotted) << socketPath;
        const Ref<Kiv_Part> part = socket->slottedPart;

        ASSERT_TRUE(RunUntil([&] { return AnyEnemy() != nullptr; }, 20));
        Ref<Zun_EnemyUnitController> enemy = AnyEnemy();
        const Vector3 at = socket->transform()->position();
        enemy->transform()->SetPosition({at.x, 0, at.z + 3});
        const int baseBefore = Zun_BattleController::Instance->GetHp();
        ASSERT_TRUE(RunUntil([&] { return !enemy || enemy->gameObject()->destroyRequested(); }, 3)) << socketPath;
        RunSeconds(0.2f);

        EXPECT_TRUE(part && !part->gameObject()->destroyRequested()) << "the enemy took the part in " << socketPath;
        EXPECT_EQ(socket->slottedPart.get(), part.get()) << socketPath;
        EXPECT_LT(Zun_BattleController::Instance->GetHp(), baseBefore) << "the base was not hit from " << socketPath;
    }
}

// With the towers near the lanes, enemies once appeared on the sockets and behind the lanes,
// where they walked on into the board.
TEST_F(LaneFrontTest, NoEnemyAppearsOrWalksPastTheLanesFront) {
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 1; }, 5));
    RunSeconds(0.5f);
    const GameObject* strip = Find("Strip_1");
    const BoxCollider* lane = strip->GetComponent<BoxCollider>();
    const float front = strip->transform()->position().z + lane->center.z + lane->size.z / 2;
    Tap("HUD/StartScreen/PlayButton");
    Tap("HUD/Shop/BatteryButton");
    Drag(Kiv_GridController::Instance->addedParts.back().part->gameObject(), Find("Strip_1/Slot_0"));
    ASSERT_TRUE(Zun_BattleController::Instance->IsBattleStarted());
    int seen = 0;
    for (int frame = 0; frame < 40 * 60 && SceneIndex() == 1; ++frame) {
        engine->Frame(1.0f / 60.0f);
        for (Zun_EnemyUnitController* enemy : engine->activeScene().FindObjectsOfType<Zun_EnemyUnitController>()) {
            if (enemy->gameObject()->destroyRequested()) continue;
            ++seen;
            ASSERT_GT(enemy->transform()->position().z, front - 1.0f) << "an enemy past the lanes at frame " << frame;
        }
    }
    EXPECT_GT(seen, 0);
}

}  // namespace
