#pragma once

class Component;
class Kiv_Part;
class Transform;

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
    // Tells the chosen holder to take the part in this frame, without waiting for its trigger
    // to hear of it: a part flicked over a holder and let go before the next physics step would
    // otherwise go back where it came from.
    static void HandTo(Component* holder, Kiv_Part& part);
    // The part's current holder drops its record of it, as it is docked under `next`: after a
    // flick the holder it leaves may not have heard it go, and would go on counting it (a socket
    // would keep it marked in use on a board cell) until the next physics step.
    static void LeaveFor(Kiv_Part& part, const Transform* next);
};
