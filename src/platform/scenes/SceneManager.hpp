#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Scene;

// The build list of scenes (0 boot, 1 tutorial, 2 and up levels) and loading by index, which
// happens at the start of the next frame.
class SceneManager {
public:
    struct Entry {
        std::string name;
        std::function<void(Scene&)> build;
    };

    static void LoadScene(int buildIndex);
    static Scene& GetActiveScene();
    static int sceneCountInBuildSettings();

    void SetBuildList(std::vector<Entry> entries) { entries_ = std::move(entries); }
    const std::vector<Entry>& entries() const { return entries_; }
    void RequestLoad(int buildIndex);
    std::optional<int> TakePendingLoad();
    bool HasPendingLoad() const { return pending_.has_value(); }

private:
    std::vector<Entry> entries_;
    std::optional<int> pending_;
};
