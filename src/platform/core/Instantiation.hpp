#pragma once
#include <utility>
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

    // Each original once (the copy walks a tree).
    void Map(const Object* original, Object* copy) { copies_.emplace_back(original, copy); }
    // Re-points the recorded refs and stops recording.
    void Finish();

    static void Record(RefBase* ref);

private:
    // A flat list, sorted once at the end: a copy maps a few dozen objects, and a hash map
    // would allocate for each.
    std::vector<std::pair<const Object*, Object*>> copies_;
    std::vector<RefBase*> refs_;
    Instantiation* previous_ = nullptr;
    bool finished_ = false;
};
