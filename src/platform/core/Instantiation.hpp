#pragma once
#include <unordered_map>
#include <vector>

class Object;
class RefBase;

// While a hierarchy is being copied, every Ref copied along records itself here; once all is
// copied, the refs that point into the original are re-pointed at the matching copies.
class Instantiation {
public:
    Instantiation();
    ~Instantiation();
    Instantiation(const Instantiation&) = delete;
    Instantiation& operator=(const Instantiation&) = delete;

    void Map(const Object* original, Object* copy) { copies_[original] = copy; }
    // Re-points the recorded refs and stops recording.
    void Finish();

    static void Record(RefBase* ref);

private:
    std::unordered_map<const Object*, Object*> copies_;
    std::vector<RefBase*> refs_;
    Instantiation* previous_ = nullptr;
    bool finished_ = false;
};
