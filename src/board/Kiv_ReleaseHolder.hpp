#pragma once

class Component;
class Kiv_Part;

// Picks the one place a part let go of comes to rest, from where it is at the release. The
// holders' own trigger records can be a physics step old at a release (60 frames a second, 50
// steps: one frame in six has no step), so two holders, the one the part was let go over and
// one it just passed, could each take it; the later in update order would win.
class Kiv_ReleaseHolder {
public:
    // The holder that can take the part (a free board cell, an open and free circuit socket, the
    // bin) whose trigger volume the part's overlaps, the nearest one when several do; else the
    // holder the part came from (its parent), which takes it back; none when it has neither.
    static Component* Choose(const Kiv_Part& part);
    // The board cell or circuit socket the part hangs under, if any.
    static Component* HolderOf(const Kiv_Part& part);
};
