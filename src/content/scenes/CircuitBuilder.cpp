/*
 * Lays out the circuits, first the one that is open from the start and then up to two for sale,
 * and ties them to the manager, the offer and the income object. FirstZone and SaleZone place
 * sockets through Emitter and LampSocket, which append to the lists in Result; later steps find
 * their sockets by index or with back(), so the order of these calls is part of the contract.
 * Build then turns the lists into the manager's slot order and hooks each sign to the offer.
 */
#include "content/scenes/CircuitBuilder.hpp"

#include <string>

#include "circuit/IncomeRateCalculator.hpp"
#include "circuit/Kiv_CircuitManager.hpp"
#include "circuit/Kiv_ElectricPath.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "circuit/Kiv_Zone.hpp"
#include "content/feedback/UnlitLampHint.hpp"
#include "content/flow/ZoneOffer.hpp"
#include "content/scenes/SceneLayout.hpp"
#include "content/scenes/SocketBuilder.hpp"
#include "content/scenes/Templates.hpp"
#include "content/scenes/WorldKit.hpp"
#include "interface/OnClickEvent.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextLabel.hpp"

namespace {
// The y of the track corners; sockets, lamps and hints are given with y 0, so they match a track
// in x and z only.
constexpr float kH = SceneLayout::kTrackHeight;
const Color kLampTint{1, 0.85f, 0.3f, 1};
const Color kBatteryTint{0.3f, 1, 0.5f, 1};

// A closed track through world points, drawn as a copper wire.
void Track(Kiv_ElectricPath* path, const std::vector<Vector3>& corners, Color wire) {
    int i = 0;
    for (const Vector3& corner : corners) {
        GameObject* point = WorldKit::Object({.name = "P" + std::to_string(i++), .parent = path->transform()});
        // The corner is a world point, so it is set once the parent is known; where the path
        // itself stands does not shift its track.
        point->transform()->SetPosition(corner);
        path->waypoints.push_back(point);
    }
    // The line gets the same corners in the same order as the waypoints, so the drawn wire and the
    // path agree. The loop draws the side from the last corner back to the first, so callers list
    // each corner once: the first circuit's five corners make five sides.
    auto* line = path->gameObject()->AddComponent<LineRenderer>();
    line->positions = corners;
    line->loop = true;
    line->startWidth = line->endWidth = 0.16f;
    line->startColor = line->endColor = wire;
}

// A battery socket with its emitter below it; the track runs out from just above the socket.
Kiv_ElectricPath* Emitter(CircuitBuilder::Result& r, Transform* parent, const std::string& name, Vector3 at,
                          const std::vector<Vector3>& corners) {
    Kiv_Slot* socket = SocketBuilder::Build(
        {.name = name, .parent = parent, .position = at, .tint = kBatteryTint, .wired = true});
    // `at` is a world position too, so it is set again after parenting, and a zone's panel need
    // not stand at the origin. The path below is treated the same way.
    socket->transform()->SetPosition(at);
    GameObject* pathObject = WorldKit::Object({.name = "Path", .parent = socket->transform()});
    pathObject->transform()->SetPosition({at.x, 0, at.z});
    auto* path = pathObject->AddComponent<Kiv_ElectricPath>();
    path->type = ElectricPathType::Emitter;
    path->objectPrefab = Templates::Get().shot;
    Track(path, corners, Color(0.85f, 0.5f, 0.25f, 1));
    // Both lists grow together, so a battery socket and its emitter share an index: 0 for the
    // first circuit, then one for each zone for sale. The junction is a path as well but is not an
    // emitter and stays out of them.
    r.batterySockets.push_back(socket);
    r.emitters.push_back(path);
    return path;
}

// A lamp gets no path of its own and no link to one here; it belongs to a circuit by standing on
// its track. Lamp_0 at x 6.55, z -7.9 lies on the side that runs along x 6.55 from z -10.8 to z
// -6.4. Moving a track means moving its lamps with it.
void LampSocket(CircuitBuilder::Result& r, Transform* parent, const std::string& name, Vector3 at) {
    Kiv_Slot* socket = SocketBuilder::Build(
        {.name = name, .parent = parent, .position = at, .tint = kLampTint, .wired = true});
    socket->transform()->SetPosition(at);
    r.lampSockets.push_back(socket);
}

// Over a circuit, between its lamps and its green socket: what a docked lamp waits for.
void UnlitHint(Transform* parent, const std::string& name, Kiv_Slot* battery, const std::vector<Kiv_Slot*>& lamps,
               Vector3 at) {
    // The watcher sits on the holder and not on the hint, because the hint starts inactive and the
    // watcher must stay active to show it.
    GameObject* holder = WorldKit::Object({.name = name, .parent = parent});
    holder->transform()->SetPosition(at);
    auto* watch = holder->AddComponent<UnlitLampHint>();
    watch->batterySocket = battery;
    for (Kiv_Slot* lamp : lamps) watch->lamps.emplace_back(lamp);
    GameObject* hint = WorldKit::Object({.name = "Hint", .parent = holder->transform(), .active = false});
    WorldKit::Label(hint, {.name = "Text",
                           .text = "Needs a\nbattery in the\ngreen socket",
                           .position = {0, 1.2f, 0},
                           .fontSize = 3.2f,
                           .color = Color(1, 0.9f, 0.45f, 1)});
    watch->hint = hint;
}

// The first circuit stands a little nearer the board than the screen's edge so that, in every
// framing, its outer lamp is whole on the screen. Moved as one piece, its tracks keep their
// lengths, so the shots light the same lamps at the same moments.
constexpr Vector3 kFirstCircuitShift{-0.45f, 0, 0};
// Each coordinate of the first circuit has to pass through here once: x 5.45 becomes 5.0. A point
// left out would stand 0.45 to the right of the rest, and a lamp would then be off its track.
Vector3 First(float x, float y, float z) { return Vector3{x, y, z} + kFirstCircuitShift; }

// Runs before any SaleZone, since the first battery socket and the first two lamp sockets are
// later taken by index. Measured along the corners from the start of the track, Lamp_0 is at 1.1 +
// 2.9 = 4.0, the junction at 6.6 and Lamp_1 at 9.35 of a loop 13.5 long.
void FirstZone(CircuitBuilder::Result& r) {
    Transform* c = r.circuit->transform();
    Kiv_ElectricPath* emitter = Emitter(r, c, "Socket_0", First(5.45f, 0, -11.9f),
                                        {First(5.45f, kH, -10.8f), First(6.55f, kH, -10.8f), First(6.55f, kH, -6.4f),
                                         First(4.2f, kH, -6.4f), First(4.2f, kH, -10.8f)});
    LampSocket(r, c, "Lamp_0", First(6.55f, 0, -7.9f));
    LampSocket(r, c, "Lamp_1", First(4.2f, 0, -7.9f));
    UnlitHint(c, "UnlitLamps", r.batterySockets[0], {r.lampSockets[0], r.lampSockets[1]}, First(5.4f, 0, -9.35f));

    // Where the track turns across at its far side, a side loop branches the shots off.
    const Vector3 crossing = First(5.45f, kH, -6.4f);
    // The crossing lies on the far side of the track, z -6.4 between x 6.55 and x 4.2, so the
    // track runs through the middle of the trigger box. It already carries the shift and is used
    // as it is.
    GameObject* junctionObject = WorldKit::Object({.name = "Junction", .parent = c});
    junctionObject->transform()->SetPosition(crossing);
    WorldKit::Box(junctionObject, {.size = {0.5f, 0.6f, 0.5f}, .isTrigger = true});
    WorldKit::Mesh(junctionObject, {.shape = PrimitiveType::Sphere,
                                    .color = Color(0.9f, 0.6f, 0.2f, 1),
                                    .scale = {0.45f, 0.45f, 0.45f},
                                    .name = "Knot"});
    r.junction = junctionObject->AddComponent<Kiv_ElectricPath>();
    r.junction->type = ElectricPathType::Junction;
    r.junction->objectPrefab = Templates::Get().shot;
    r.junction->numberOfObjects = 1;
    // The first circuit's emitter is the one path listed here; the zones for sale add none of
    // theirs.
    r.junction->allowedPaths.push_back(emitter);
    auto* bob = junctionObject->AddComponent<Animator>();
    bob->AddState("Still", 1, true);
    bob->AddState("Kiv_Junction_Bob", 0.3f, false);
    r.junction->junctionAnim = bob;
    // Starting at the crossing, the three corners close into a triangle that leads back to it, so
    // the side loop meets the main track at that one point.
    Track(r.junction, {crossing, First(6.05f, kH, -7.4f), First(4.85f, kH, -7.4f)}, Color(0.95f, 0.7f, 0.3f, 1));
}

struct ZoneSpec {
    int index;
    int cost;
    Vector3 sign;
    Vector3 coverCenter;
    Vector3 coverSize;
    Vector3 socket;
    std::vector<Vector3> track;
    std::vector<Vector3> lamps;
    Vector3 unlitHint;  // where the hint for a lamp without a battery stands
};

void SaleZone(CircuitBuilder::Result& r, const ZoneSpec& spec) {
    const std::string n = std::to_string(spec.index);
    GameObject* zoneObject = WorldKit::Object({.name = "Zone_" + n, .parent = r.circuit->transform()});
    auto* zone = zoneObject->AddComponent<Kiv_Zone>();
    zone->cost = spec.cost;
    zone->canUnlockClr = Color(0.2f, 0.85f, 0.35f, 1);
    zone->lockClr = Color(0.45f, 0.3f, 0.3f, 1);

    // What shows the zone as for sale hangs under this panel, and the working circuit under its
    // sibling, so switching the two panels swaps the whole zone. The sign and its click go with
    // the locked panel.
    GameObject* locked = WorldKit::Object({.name = "LockedPanel", .parent = zoneObject->transform()});
    GameObject* cover = WorldKit::Object({.name = "Cover", .parent = locked->transform()});
    cover->transform()->SetPosition(spec.coverCenter);
    WorldKit::Mesh(cover, {.shape = PrimitiveType::Box,
                           .color = Color(0.08f, 0.09f, 0.12f, 1),
                           .scale = spec.coverSize,
                           .name = "Fog",
                           .shadows = false});
    GameObject* sign = WorldKit::Object({.name = "Sign", .parent = locked->transform()});
    sign->transform()->SetPosition(spec.sign);
    // The volume is on the sign itself, the object that Build gives its OnClickEvent. Raised by
    // half its height of 1.2, it stands on the ground.
    WorldKit::Box(sign, {.size = {2.6f, 1.2f, 1.8f}, .center = {0, 0.6f, 0}});
    auto* button = WorldKit::Object(
                       {.name = "Button", .parent = sign->transform(), .position = {0, 0.35f, 0}, .euler = {90, 0, 0}})
                       ->AddComponent<SpriteRenderer>();
    button->size = {2.4f, 1.6f};
    zone->unlockBtnBg = button;
    WorldKit::Label(sign, {.name = "Caption", .text = "NEW CIRCUIT", .position = {0, 0.8f, 0.45f}, .fontSize = 4.0f});
    // The text starts empty; the zone holds both the cost and this label.
    zone->priceTxt = WorldKit::Label(
        sign,
        {.name = "Price", .text = "", .position = {0, 0.8f, -0.35f}, .fontSize = 6, .color = Color(1, 0.85f, 0.3f, 1)});
    zone->lockedPanel = locked;

    GameObject* open = WorldKit::Object({.name = "UnlockedPanel", .parent = zoneObject->transform()});
    zone->unlockedPanel = open;
    Emitter(r, open->transform(), "Socket_" + n, spec.socket, spec.track);
    // Emitter and LampSocket have just appended their socket, so back() is the one meant; nothing
    // that appends may come in between. The battery goes in before the lamps, an order that
    // reaches the save file's numbering.
    r.saleZoneSockets.push_back(r.batterySockets.back());
    std::vector<Kiv_Slot*> lamps;
    for (std::size_t i = 0; i < spec.lamps.size(); ++i) {
        LampSocket(r, open->transform(), "Lamp_" + n + "_" + std::to_string(i), spec.lamps[i]);
        r.saleZoneSockets.push_back(r.lampSockets.back());
        lamps.push_back(r.lampSockets.back());
    }
    UnlitHint(open->transform(), "UnlitLamps", r.batterySockets.back(), lamps, spec.unlitHint);
    // The zone and its sign are added together, so one index names both when Build pairs them.
    r.zones.push_back(zone);
    r.zoneSigns.push_back(sign);
}
}  // namespace

CircuitBuilder::Result CircuitBuilder::Build(const CircuitDesc& desc, const std::vector<Kiv_Slot*>& extraSlots) {
    Result r;
    r.circuit = WorldKit::Object({.name = "Circuit"});
    FirstZone(r);
    // A zone count of 0 leaves just the first circuit, 1 adds zone 1, and 2 or more adds both.
    // Zone 2 thus does not appear without zone 1, which keeps a zone's number and its place in the
    // lists aligned.
    if (desc.zonesForSale >= 1)
        SaleZone(r, {.index = 1,
                     .cost = desc.firstZoneCost,
                     .sign = {-8.0f, 0, -1.0f},
                     .coverCenter = {-8.0f, 0.05f, -0.9f},
                     .coverSize = {3.2f, 0.1f, 7.8f},
                     .socket = {-8.0f, 0, -4.0f},
                     .track = {{-8.0f, kH, -3.0f},
                               {-7.0f, kH, -3.0f},
                               {-7.0f, kH, 2.2f},
                               {-9.0f, kH, 2.2f},
                               {-9.0f, kH, -3.0f}},
                     .lamps = {{-9.0f, 0, -0.4f}},
                     .unlitHint = {-8.0f, 0, -2.0f}});
    if (desc.zonesForSale >= 2)
        SaleZone(r, {.index = 2,
                     .cost = desc.secondZoneCost,
                     .sign = {-8.0f, 0, 4.2f},
                     .coverCenter = {-14.2f, 0.05f, -3.0f},
                     .coverSize = {4.2f, 0.1f, 13},
                     .socket = {-14.2f, 0, -9.0f},
                     .track = {{-14.2f, kH, -8.0f},
                               {-12.8f, kH, -8.0f},
                               {-12.8f, kH, 2.0f},
                               {-15.6f, kH, 2.0f},
                               {-15.6f, kH, -8.0f}},
                     .lamps = {{-15.6f, 0, -3.0f}, {-12.8f, 0, -3.0f}},
                     .unlitHint = {-14.2f, 0, -5.6f}});

    GameObject* managerObject = WorldKit::Object({.name = "CircuitManager"});
    r.manager = managerObject->AddComponent<Kiv_CircuitManager>();
    for (Kiv_Zone* zone : r.zones) r.manager->zones.push_back(zone);
    // The socket numbers in the save file must mean the same socket in every scene, the
    // tutorial's smaller circuit included: the first zone's three sockets, the strips', then
    // each zone for sale in order.
    r.manager->slots.push_back(r.batterySockets[0]);
    r.manager->slots.push_back(r.lampSockets[0]);
    r.manager->slots.push_back(r.lampSockets[1]);
    for (Kiv_Slot* socket : extraSlots) r.manager->slots.push_back(socket);
    // With n extra slots, zone 1's two sockets become numbers 3 + n and 4 + n, and zone 2's three
    // become 5 + n to 7 + n. One more lamp in zone 1 would shift the numbers of zone 2, and
    // existing saves would then point at other sockets.
    for (Kiv_Slot* socket : r.saleZoneSockets) r.manager->slots.push_back(socket);

    r.offer = managerObject->AddComponent<ZoneOffer>();
    for (std::size_t i = 0; i < r.zones.size(); ++i) {
        r.offer->zones.push_back(r.zones[i]);
        r.offer->signs.push_back(r.zoneSigns[i]);
        // The click comes long after this call, so the listener holds a Ref and tests it. The
        // index is the place in the offer's list, counted from 0: the sign of Zone_1 buys index 0.
        Ref<ZoneOffer> offer = r.offer;
        const int index = static_cast<int>(i);
        r.zoneSigns[i]->AddComponent<OnClickEvent>()->OnClick.AddListener([offer, index] {
            if (offer) offer->Buy(index);
        });
    }
    r.income = WorldKit::Object({.name = "IncomeRate"})->AddComponent<IncomeRateCalculator>();
    return r;
}
