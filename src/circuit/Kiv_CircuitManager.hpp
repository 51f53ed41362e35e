#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/SceneEvent.hpp"
#include "platform/math/Vector3.hpp"

class Camera;
class GameObject;
class Kiv_Slot;
class Kiv_Part;
class Kiv_Zone;
struct Kiv_SceneData;

// The circuit singleton: keeps the circuit save file (board parts, socket contents, money, open
// zones), counts the bought zones and frames the camera and the board for each count, and
// carries the scene events the circuit's wiring listens to.
class Kiv_CircuitManager : public MonoBehaviour {
public:
    static inline Ref<Kiv_CircuitManager> Instance;

    std::vector<Ref<Kiv_Zone>> zones;  // in unlock order
    SceneEvent<> OnSlotUpdated;
    int zonesUnlocked = 1;         // the always-open first zone included: zones[i] is open when i < zonesUnlocked − 1
    SceneEvent<> OnScreenUpdated;  // a camera move has ended
    SceneEvent<> OnZoneUpdated;    // a zone was bought, or the zones were restored
    SceneEvent<> OnBoosted;        // an electric path was boosted
private:
    Vector3 camInitPosition;
    Vector3 camInitEuler;
    Ref<Camera> cam;
    Ref<GameObject> gridObject;
    Vector3 gridInitPosition;
    Vector3 gridInitScale;

public:
    std::vector<Ref<GameObject>> parts;  // not consulted
    std::vector<Ref<Kiv_Slot>> slots;    // the saved sockets; a socket's place here is its number in the file

    static constexpr const char* kSaveFileName = "Kiv_PartData.json";
    static constexpr float kMoveDuration = 1.0f;        // the camera and board settle after this
    static constexpr float kScreenUpdatedDelay = 2.0f;  // OnScreenUpdated fires this long after a move starts

    Kiv_CircuitManager() = default;
    Kiv_CircuitManager(const Kiv_CircuitManager&) = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void Inspect(Inspector& in) override;

    void SaveGame();
    void UpdateCircuit();
    void UpdateZone();
    void UpdateScreen();

    // Where the save file and the files kept beside it live.
    static std::string SavePath();
    static std::string BackupPath();      // the save before the last one; the load falls back to it
    static std::string UnreadablePath();  // a file the load refused, kept for a look

private:
    // The scene's first restore: the level's entry moment after a restart, else the save file
    // (never in a tutorial under way), which then becomes the entry moment.
    void RestoreOnEntry();
    void CheckSaveData();
    void Restore(const Kiv_SceneData& data);
    void SaveAllParts();
    void RetrieveParts(const Kiv_SceneData& data);
    void UnlockZonesAfterLoad();
    void ClearData();
    Routine _LerpCamera(Vector3 camEndPos, Vector3 camEndEuler, Vector3 gridEndPos, Vector3 gridEndScale);

    void TakeGrid();
    std::optional<Kiv_SceneData> LoadSaveFile();
    // The session's save not on disk yet when there is one, else the file's.
    std::optional<Kiv_SceneData> LatestSave();
    // A save that could not be written is written again now and then until it lands.
    void RetryHeldSave();
    Kiv_Slot* SocketFor(int slotIndex, std::size_t entry, const std::vector<bool>& claimed,
                        const std::vector<const Kiv_Part*>& removed) const;

    std::uint64_t leaveToken_ = 0;  // subscription to the progress's scene-leave hook
    float nextRetry_ = 0;           // unscaled time of the next write of a held save
    bool retrying_ = false;         // the save under way is a held save's retry
};
