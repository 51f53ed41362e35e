// An enemy that walks down a lane over a docked socket must hit the base, not the part: the
// parts' idle soldiers fight whatever touches them, and a lost part in the tutorial leaves the
// player with no soldier and too little money for another.
#include "ContentTest.hpp"

#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyUnitController.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"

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

}  // namespace
