#include "circuit/Kiv_CircuitManager.hpp"

#include <algorithm>
#include <cerrno>
#include <string>

#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "circuit/Kiv_SaveFile.hpp"
#include "circuit/Kiv_SceneData.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "circuit/Kiv_Zone.hpp"
#include "interface/UIController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/render/Camera.hpp"
#include "platform/services/Debug.hpp"
#include "platform/services/NumberFormat.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Files.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/storage/SaveSwitch.hpp"
#include "platform/time/Time.hpp"
#include "progress/GameController.hpp"
#include "progress/LevelEntry.hpp"
#include "progress/SavePoint.hpp"
#include "progress/StoredKeys.hpp"

static_assert(Kiv_SaveFile::kMaxMoney == GameController::kMoneyLimit, "the save file holds what the money can be");

namespace {
struct Framing {
    Vector3 camPosition;
    Vector3 camEuler;
    Vector3 gridPosition;
    float gridScale;
};
// By open zones: the camera climbs and the board grows so that every open zone is in view.
constexpr Framing kTwoZones{{-1, 28.5f, -6.75f}, {80, 0, 0}, {-1, -1.25f, -9.5f}, 1.2f};
constexpr Framing kThreeZones{{-5, 39.5f, -8.7f}, {80, 0, 0}, {-5, -2.1f, -11.7f}, 1.85f};

Vector3 Lerp(Vector3 a, Vector3 b, float f) { return a + (b - a) * f; }
}  // namespace

std::string Kiv_CircuitManager::SavePath() { return DataFolder::Combine(kSaveFileName); }
std::string Kiv_CircuitManager::BackupPath() { return SavePath() + ".bak"; }
std::string Kiv_CircuitManager::UnreadablePath() { return SavePath() + ".unreadable"; }

void Kiv_CircuitManager::Awake() {
    Instance = this;
    if (Camera* main = Camera::main()) {
        cam = main;
        camInitPosition = main->transform()->position();
        camInitEuler = main->transform()->eulerAngles();
    }
    TakeGrid();
    Ref<Kiv_CircuitManager> self = this;
    // The progress keys follow in the save point's own commit.
    leaveToken_ = GameController::OnSavePoint.Subscribe([self] {
        if (self) self->SaveAllParts();
    });
}

void Kiv_CircuitManager::TakeGrid() {
    Kiv_GridController* grid = Kiv_GridController::Instance.get();
    if (!grid) return;
    gridObject = grid->gameObject();
    gridInitPosition = grid->transform()->position();
    gridInitScale = grid->transform()->localScale();
}

void Kiv_CircuitManager::Start() {
    // A board made after the manager is still framed, rather than left where it stands.
    if (!gridObject) TakeGrid();
    RestoreOnEntry();
    // Not in the restore's own frame: the parts it cleared away are still in the scene until
    // the frame ends, and a save then would hold them twice.
    nextRetry_ = Time::unscaledTime() + SavePoint::kFirstRetry;
}

void Kiv_CircuitManager::RestoreOnEntry() {
    LevelEntry& entry = LevelEntry::Current();
    const int index = scene()->buildIndex();
    if (entry.TakeRestart(index)) {
        std::string why;
        if (std::optional<Kiv_SceneData> data = Kiv_SaveFile::Read(entry.saveText, why)) {
            Debug::Log("Restarting from the level's entry");
            Restore(*data);
            return;
        }
        Debug::LogError("The level's entry could not be read (" + why + "); restoring the save file");
    }
    // A tutorial begins at its first block with an empty board whenever it is entered (its
    // starting money is granted on each load): a board kept from an earlier visit would be
    // handed out again with the money.
    if (Kiv_TutorialController::Instance && !PlayerPrefs::HasKey(StoredKeys::kTutorialDone)) {
        entry.scene = index;
        entry.saveText = Kiv_SaveFile::Write(Kiv_SceneData{});
        return;
    }
    std::optional<Kiv_SceneData> data = LatestSave();
    entry.scene = index;
    // Without a save the level starts bare: the battle's start leaves it no money.
    entry.saveText = Kiv_SaveFile::Write(data ? *data : Kiv_SceneData{});
    if (data) Restore(*data);
}

void Kiv_CircuitManager::OnDestroy() {
    GameController::OnSavePoint.Unsubscribe(leaveToken_);
    leaveToken_ = 0;
}

void Kiv_CircuitManager::Update() {
    RetryHeldSave();
    if (Input::GetKeyDown(KeyCode::M)) SaveGame();
    if (Input::GetKeyDown(KeyCode::K)) CheckSaveData();
    if (Input::GetKeyDown(KeyCode::F5)) ClearData();
}

void Kiv_CircuitManager::OnApplicationPause(bool paused) {
    if (paused) SaveGame();
}

void Kiv_CircuitManager::OnApplicationFocus(bool focused) {
    if (!focused) SaveGame();
}

void Kiv_CircuitManager::OnApplicationQuit() { SaveGame(); }

void Kiv_CircuitManager::SaveGame() {
    SaveAllParts();
    if (GameController* gc = GameController::Instance.get()) gc->SaveGameData();
}

void Kiv_CircuitManager::UpdateCircuit() { OnSlotUpdated.Invoke(); }

void Kiv_CircuitManager::UpdateZone() {
    zonesUnlocked += 1;
    SaveGame();
    UpdateScreen();
    OnZoneUpdated.Invoke();
}

void Kiv_CircuitManager::UpdateScreen() {
    if (zonesUnlocked <= 1) return;
    if (zonesUnlocked == 2) {
        const Framing& f = kTwoZones;
        StartCoroutine(_LerpCamera(f.camPosition, f.camEuler, f.gridPosition, Vector3::one() * f.gridScale));
    } else if (zonesUnlocked == 3) {
        const Framing& f = kThreeZones;
        StartCoroutine(_LerpCamera(f.camPosition, f.camEuler, f.gridPosition, Vector3::one() * f.gridScale));
    } else {
        StartCoroutine(_LerpCamera(camInitPosition, camInitEuler, gridInitPosition, gridInitScale));
    }
}

Routine Kiv_CircuitManager::_LerpCamera(Vector3 camEndPos, Vector3 camEndEuler, Vector3 gridEndPos,
                                        Vector3 gridEndScale) {
    const Vector3 camStartPos = cam ? cam->transform()->position() : Vector3();
    const Vector3 camStartEuler = cam ? cam->transform()->eulerAngles() : Vector3();
    const Vector3 gridStartPos = gridObject ? gridObject->transform()->position() : Vector3();
    const Vector3 gridStartScale = gridObject ? gridObject->transform()->localScale() : Vector3();
    float t = 0;
    while (true) {
        t += Time::deltaTime();
        const float f = Mathf::Clamp(t / kMoveDuration, 0.0f, 1.0f);
        // Angles are blended as plain numbers: every framing looks down from the same side.
        if (cam) {
            cam->transform()->SetPosition(Lerp(camStartPos, camEndPos, f));
            cam->transform()->SetEulerAngles(Lerp(camStartEuler, camEndEuler, f));
        }
        if (gridObject) {
            gridObject->transform()->SetPosition(Lerp(gridStartPos, gridEndPos, f));
            gridObject->transform()->SetLocalScale(Lerp(gridStartScale, gridEndScale, f));
        }
        co_await WaitForNextFrame();
        if (t >= kScreenUpdatedDelay) {
            OnScreenUpdated.Invoke();
            co_return;
        }
    }
}

void Kiv_CircuitManager::SaveAllParts() {
    Kiv_SceneData data;
    // Inactive parts too: the battle hides the lanes' sockets, and the parts in them, between
    // areas and once the level is over, which is just when the next-level button saves.
    for (Kiv_Part* part : scene()->FindObjectsOfType<Kiv_Part>(true)) {
        Transform* t = part->transform();
        Kiv_PartData entry;
        entry.position = t->position();
        entry.rotation = t->rotation();
        entry.scale = t->localScale();
        entry.parent = t->parent() ? t->parent()->GetInstanceID() : 0;
        entry.partComponent = part->GetInstanceID();
        entry.partLevel = part->partLevel;
        entry.partTypeIndex = static_cast<int>(part->type);
        if (Kiv_Slot* socket = part->attachedCircuitSlot.get()) {
            entry.slotted = true;
            const auto it = std::find_if(slots.begin(), slots.end(),
                                         [&](const Ref<Kiv_Slot>& s) { return s.get() == socket; });
            entry.slotIndex = it == slots.end() ? -1 : static_cast<int>(it - slots.begin());
        }
        data.partData.push_back(entry);
    }
    const GameController* gc = GameController::Instance.get();
    data.income = gc ? gc->currentMoney : 0;
    data.unlockedZones = zonesUnlocked;
    // The progress goes with the board, so the file alone is the whole moment.
    if (gc) data.progress = gc->ProgressToSave();
    SavePoint& point = SavePoint::Current();
    data.generation = point.Next();
    Debug::Log("Data Entries: " + NumberFormat::Plain(static_cast<int>(data.partData.size())));

    // The last good save is copied to the backup, never moved: whichever write fails or is cut
    // short, a complete save stays under the save file's own name.
    const std::string path = SavePath();
    const std::string text = Kiv_SaveFile::Write(data);
    if (Files::Exists(path)) Files::Copy(path, BackupPath());
    if (!Files::WriteAllText(path, text)) {
        // The session's moment is kept: the next scene restores it rather than the older file.
        point.WriteFailed(text, errno, path, retrying_);
        return;
    }
    point.Written();
    Debug::Log("Data saved");
}

void Kiv_CircuitManager::RetryHeldSave() {
    // Looked at once a second at most: most frames have nothing held.
    if (Time::unscaledTime() < nextRetry_) return;
    nextRetry_ = Time::unscaledTime() + SavePoint::kFirstRetry;
    const SavePoint& point = SavePoint::Current();
    if (!point.Held() || !SaveSwitch::On()) return;
    Debug::Log("Writing the held save again");
    retrying_ = true;
    SaveGame();
    retrying_ = false;
    nextRetry_ = Time::unscaledTime() + point.RetryDelay();
}

std::optional<Kiv_SceneData> Kiv_CircuitManager::LatestSave() {
    const SavePoint& point = SavePoint::Current();
    if (!point.Held()) return LoadSaveFile();
    std::string why;
    if (std::optional<Kiv_SceneData> data = Kiv_SaveFile::Read(point.heldSave, why)) {
        Debug::Log("Restoring the session's last save, which is not on disk yet");
        return data;
    }
    Debug::LogError("The held save could not be read (" + why + ")");
    return LoadSaveFile();
}

std::optional<Kiv_SceneData> Kiv_CircuitManager::LoadSaveFile() {
    const std::string path = SavePath();
    Debug::Log(path);
    if (Files::Exists(path)) {
        std::string why;
        if (std::optional<Kiv_SceneData> data = Kiv_SaveFile::ReadFile(path, why)) return data;
        // Moved, not deleted: the player's save may still be worth recovering by hand, and a
        // file left in place would be refused again at every start.
        const std::string aside = Files::UnusedName(UnreadablePath());
        const bool kept = Files::Move(path, aside);
        Debug::LogError("The save file " + path + " could not be loaded (" + why + ")" +
                        (kept ? "; it is kept as " + aside : std::string()) + "; the board is left as it is");
    }
    const std::string backup = BackupPath();
    if (!Files::Exists(backup)) return std::nullopt;
    std::string why;
    std::optional<Kiv_SceneData> data = Kiv_SaveFile::ReadFile(backup, why);
    if (data) Debug::Log("Loading the previous save " + backup);
    else Debug::LogError("The backup save file " + backup + " could not be loaded (" + why + ")");
    return data;
}

void Kiv_CircuitManager::CheckSaveData() {
    std::optional<Kiv_SceneData> data = LatestSave();
    if (data) Restore(*data);
}

void Kiv_CircuitManager::Restore(const Kiv_SceneData& data) {
    RetrieveParts(data);
    UnlockZonesAfterLoad();
    UpdateScreen();
}

Kiv_Slot* Kiv_CircuitManager::SocketFor(int slotIndex, std::size_t entry, const std::vector<bool>& claimed,
                                        const std::vector<const Kiv_Part*>& removed) const {
    const std::string which = "Saved part " + std::to_string(entry) + " names socket " + std::to_string(slotIndex);
    if (slotIndex < 0 || slotIndex >= static_cast<int>(slots.size()) || !slots[slotIndex]) {
        Debug::LogError(which + ", which is not a circuit socket; it goes on the board");
        return nullptr;
    }
    Kiv_Slot* socket = slots[slotIndex].get();
    const Kiv_Part* held = socket->slottedPart.get();
    // A part cleared off the board a moment ago still sits in its socket until the end of the
    // frame; its socket is free for the restore.
    const bool leaving = std::find(removed.begin(), removed.end(), held) != removed.end();
    if (claimed[slotIndex] || (held && !leaving)) {
        Debug::LogError(which + ", which already holds a part; it goes on the board");
        return nullptr;
    }
    return socket;
}

void Kiv_CircuitManager::RetrieveParts(const Kiv_SceneData& data) {
    std::vector<const Kiv_Part*> removed;
    // Hidden parts too, as the save takes them: parts in the lanes' hidden sockets would
    // otherwise stay beside their restored copies.
    for (Kiv_Part* part : scene()->FindObjectsOfType<Kiv_Part>(true)) {
        part->RemovePart();
        removed.push_back(part);
    }
    Debug::Log("Data Entries loaded: " + NumberFormat::Plain(static_cast<int>(data.partData.size())));

    Kiv_GridController* grid = Kiv_GridController::Instance.get();
    if (!grid) Debug::LogError("Kiv_CircuitManager: no board to restore the saved parts onto");
    const auto make = [&](const Kiv_PartData& entry) -> Kiv_Part* {
        GameObject* made = grid ? grid->AddPart(static_cast<Kiv_PartType>(entry.partTypeIndex), entry.partLevel, false)
                                : nullptr;
        return made ? made->GetComponent<Kiv_Part>() : nullptr;
    };

    // Socketed parts go first: each passes through a free board cell on its way, and a board
    // already filled by the loose parts would leave them nowhere to go.
    std::vector<bool> claimed(slots.size(), false);
    std::vector<const Kiv_PartData*> loose;
    int unplaced = 0;
    for (std::size_t i = 0; i < data.partData.size(); ++i) {
        const Kiv_PartData& entry = data.partData[i];
        Kiv_Slot* socket = entry.slotted ? SocketFor(entry.slotIndex, i, claimed, removed) : nullptr;
        if (!socket) {
            loose.push_back(&entry);
            continue;
        }
        Kiv_Part* part = make(entry);
        if (!part) {
            ++unplaced;
            continue;
        }
        claimed[entry.slotIndex] = true;
        part->DockToSlot(socket->transform(), true);
        if (Kiv_Slot* docked = part->attachedCircuitSlot.get()) docked->SlotPart(part);
        // Where a part the player docks comes to rest: at the socket's origin it would sink
        // into the socket, under the socket's own volume, out of the pointer's reach.
        part->transform()->SetLocalPosition(Kiv_Part::kDockedOffset);
        part->transform()->SetLocalEulerAngles(Vector3());
    }
    for (const Kiv_PartData* entry : loose)
        if (!make(*entry)) ++unplaced;
    if (unplaced > 0)
        Debug::LogError("Kiv_CircuitManager: the board is full; " + std::to_string(unplaced) +
                        " saved parts could not be placed");

    if (GameController* gc = GameController::Instance.get()) {
        gc->RestoreMoney(data.income);
        // The store must agree with the restored balance: a later progress load in this scene
        // (the services kit's readiness) would otherwise put back an older amount.
        gc->SaveGameData();
    }
    const int zoneLimit = static_cast<int>(zones.size()) + 1;
    if (data.unlockedZones > zoneLimit)
        Debug::LogError("Kiv_CircuitManager: the save opens " + std::to_string(data.unlockedZones) +
                        " zones; this circuit has " + std::to_string(zoneLimit));
    zonesUnlocked = std::min(data.unlockedZones, zoneLimit);
    if (UIController* ui = UIController::Instance.get()) ui->UpdateLevelStats();
    Debug::Log("Data Loaded");
}

void Kiv_CircuitManager::UnlockZonesAfterLoad() {
    for (int i = 0; i < zonesUnlocked - 1 && i < static_cast<int>(zones.size()); ++i) {
        if (zones[i]) zones[i]->UnlockZone();
        Debug::Log("Zone unlocked index is " + NumberFormat::Plain(i));
    }
    OnZoneUpdated.Invoke();
}

void Kiv_CircuitManager::ClearData() {
    // The backup goes too, or the next start would bring the wiped game back from it.
    for (const std::string& path : {SavePath(), BackupPath()})
        if (Files::Exists(path)) Files::Delete(path);
    SavePoint::Current().Drop();
    PlayerPrefs::DeleteAll();
    Debug::Log("Data Cleared");
}

void Kiv_CircuitManager::Inspect(Inspector& in) {
    in.Field("zones", zones);
    in.Field("OnSlotUpdated", OnSlotUpdated.GetListenerCount());
    in.Field("zonesUnlocked", zonesUnlocked);
    in.Field("OnScreenUpdated", OnScreenUpdated.GetListenerCount());
    in.Field("OnZoneUpdated", OnZoneUpdated.GetListenerCount());
    in.Field("OnBoosted", OnBoosted.GetListenerCount());
    in.Field("parts", parts);
    in.Field("slots", slots);
}
