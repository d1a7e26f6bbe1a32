/*
 * Turns the JSON descriptions of the rooms into prefabs built in code. Register reads the text
 * resource once and hands the rooms in it to RegisterRoom, which stores a builder under the room's
 * path and gives that path back for the room lists. When such a builder runs, BuildRoom lays out
 * the marker points, floor and wall, then looks up a builder function for each listed piece by its
 * "kind". That function creates the objects and wires the prop components, and Decorate then adds
 * the optional sounds and offset to the object it returned.
 */
#include "bottle/scenes/room_templates.h"

#include <functional>
#include <map>

#include "bottle/props/props.h"
#include "bottle/world/world_control.h"
#include "engine/core/render/primitives.h"
#include "engine/core/render/render.h"
#include "engine/physics3d/physics3d.h"

namespace Bootle::rooms {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// A missing key and a value of the wrong type are treated alike: "w": "2" is a string, so the
// caller gets its fallback and not 2.
float Num(const engine::Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// An empty result stands for "not given", which is how Decorate decides whether to add a
// component.
std::string Str(const engine::Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Anything but an array of two or more entries gives the origin, including the null value
// BuildRoom passes when a room has no spawn. [3, 1] becomes (3, 1, 0). The entries' types are not
// checked here, so they must be numbers.
Vec3 Point(const engine::Json& j) {
    if (!j.is_array() || j.size() < 2) return {};
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.size() > 2 ? j.at(2).get<float>() : 0.0f};
}

// The position is relative to the parent, so builders can place parts from the piece's centre
// without knowing where the room stands.
GameObject* Child(GameObject* parent, const std::string& name, Vec3 local = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(local);
    return go;
}

// The size goes on the scale of a separate cube, never on the parent. Other children of that
// parent, such as wheels, doors or lights, therefore keep their own sizes and offsets.
GameObject* Mesh(GameObject* parent, Vec3 size, Color color, Vec3 local = {}) {
    GameObject* go = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Mesh");
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalScale(size);
    go->GetComponent<engine::MeshRenderer>()->material()->SetColor(color);
    return go;
}

// Creates a new material per call, so recolouring the result leaves other props' materials alone.
std::shared_ptr<engine::Material> Mat(Color c) {
    auto m = engine::Material::Create("Lit");
    m->SetColor(c);
    return m;
}

// Neither starts by itself nor loops: the prop component that receives the system has to play it.
engine::ParticleSystem* Particles(GameObject* parent, const std::string& name, Color c, Vec3 local) {
    GameObject* go = Child(parent, name, local);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.startColor = c;
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    return ps;
}

engine::Animator* Animated(GameObject* go, const char* controller) {
    auto* a = go->AddComponent<engine::Animator>();
    a->SetController(engine::AnimatorController::Find(controller));
    return a;
}

// x is the horizontal middle of the piece but y is its bottom edge: y = 1 with h = 0.5 gives a
// centre at height 1.25. The depth is fixed at 1. j is a reference, so a Piece must not outlive
// the JSON it was made from. The room field is simply the parent, and some builders put an anchor
// there.
struct Piece {
    GameObject* room;
    const engine::Json& j;
    float x, y, w, h;
    Vec3 Centre() const { return {x, y + h * 0.5f, 0}; }
    Vec3 Size() const { return {w, h, 1.0f}; }
};

// A solid piece: an unscaled root with the collider and a scaled mesh child.
GameObject* Solid(const Piece& p, const std::string& name, Color color, bool kinematicBody = false) {
    GameObject* go = Child(p.room, name, p.Centre());
    go->AddComponent<engine::BoxCollider>()->SetSize(p.Size());
    // The mesh has to stay the first child: the washer, lamp and microwave builders fetch their
    // renderer through children()[0].
    Mesh(go, p.Size(), color);
    // A kinematic body is moved by code and not by forces, so the bottle's weight cannot push the
    // piece away.
    if (kinematicBody) go->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
    return go;
}

const Color kWood{0.62f, 0.42f, 0.25f, 1};
const Color kMetal{0.7f, 0.72f, 0.76f, 1};

using PieceBuilder = std::function<GameObject*(const Piece&)>;

// Maps a piece's "kind" to its builder; the table is made on the first call and shared afterwards.
// The object a builder returns is the one Decorate adds components to, so it must be centred on
// the piece for the offsets there to fit.
const std::map<std::string, PieceBuilder, std::less<>>& Builders() {
    static const std::map<std::string, PieceBuilder, std::less<>> builders = {
        {"block", [](const Piece& p) { return Solid(p, "Table", kWood); }},
        {"horizontal",
         [](const Piece& p) {
             GameObject* anchor = Child(p.room, "MoverAnchor", p.Centre());
             // With x = 0 and y = -h/2 the inner centre works out as (0, 0), so the platform
             // starts exactly on its anchor. For x = 3, y = 1, h = 0.5 the anchor is at (3, 1.25)
             // and the platform's local position is zero, which lets the travel limits be given
             // relative to the piece's own place.
             Piece inner{anchor, p.j, 0, -p.h * 0.5f, p.w, p.h};
             GameObject* go = Solid(inner, "Platform", kMetal, true);
             auto* m = go->AddComponent<HorizontalMover>();
             // Passing the field itself as the fallback keeps the component's default (-0.5 here)
             // when the room does not set a value.
             m->minX = Num(p.j, "minX", m->minX);
             m->maxX = Num(p.j, "maxX", m->maxX);
             m->timeAnim = Num(p.j, "timeAnim", m->timeAnim);
             return anchor;
         }},
        {"vertical",
         [](const Piece& p) {
             GameObject* anchor = Child(p.room, "MoverAnchor", p.Centre());
             // Same centring on the anchor as for the horizontal platform, here for travel along
             // y.
             Piece inner{anchor, p.j, 0, -p.h * 0.5f, p.w, p.h};
             GameObject* go = Solid(inner, "Lift", kMetal, true);
             auto* m = go->AddComponent<VerticalMover>();
             m->minY = Num(p.j, "minY", m->minY);
             m->maxY = Num(p.j, "maxY", m->maxY);
             m->timeAnim = Num(p.j, "timeAnim", m->timeAnim);
             return anchor;
         }},
        {"cleaner",
         [](const Piece& p) {
             GameObject* anchor = Child(p.room, "CleanerAnchor", p.Centre());
             Piece inner{anchor, p.j, 0, -p.h * 0.5f, p.w, p.h};
             GameObject* go = Solid(inner, "Cleaner", Color(0.85f, 0.3f, 0.3f, 1), true);
             auto* m = go->AddComponent<CleanerMover>();
             m->minX = Num(p.j, "minX", m->minX);
             m->maxX = Num(p.j, "maxX", m->maxX);
             // The hand is an unscaled pivot and its mesh hangs below it as a child, so a scale
             // put on the hand multiplies the mesh width: 1.5 turns 0.15 into 0.225. The mesh
             // spans 0.1 to 0.7 below the cleaner's centre.
             GameObject* hand = Child(go, "Hand", {0, -0.4f, 0});
             Mesh(hand, {0.15f, 0.6f, 0.15f}, kMetal);
             m->cleanerHand = hand->transform();
             m->SetEnabled(true);
             return anchor;
         }},
        {"shelf",
         [](const Piece& p) {
             GameObject* anchor = Child(p.room, "ShelfAnchor", p.Centre());
             Piece inner{anchor, p.j, 0, -p.h * 0.5f, p.w, p.h};
             GameObject* go = Solid(inner, "Shelf", kWood, true);
             auto* shelf = go->AddComponent<ShelfObject>();
             // The movers are disabled: the shelf starts exactly one of them.
             auto* h = go->AddComponent<HorizontalMover>();
             auto* v = go->AddComponent<VerticalMover>();
             auto* b = go->AddComponent<BreakRightMover>();
             // The list type is spelled out because the three pointers have different types, and a
             // plain braced list of them would not compile in this loop.
             for (GenericInteractive* m : std::initializer_list<GenericInteractive*>{h, v, b}) {
                 m->SetEnabled(false);
                 shelf->movers.emplace_back(m);
             }
             return anchor;
         }},
        {"car",
         [](const Piece& p) {
             GameObject* go = Solid(p, "MonsterCar", Color(0.2f, 0.55f, 0.9f, 1), true);
             auto* car = go->AddComponent<MonsterCar>();
             car->thisTransform = go->transform();
             // The fallback here is 2, not the component's own default of 3.
             car->duration = Num(p.j, "duration", 2.0f);
             // Two wheels at 35% of the width either side of the middle: w = 2 puts them at -0.7
             // and 0.7. The z of -0.55 sets them just in front of the body, whose front face is at
             // -0.5.
             for (float dx : {-p.w * 0.35f, p.w * 0.35f}) {
                 GameObject* wheel = Child(go, "Wheel", {dx, -p.h * 0.5f, -0.55f});
                 Mesh(wheel, {0.35f, 0.35f, 0.1f}, Color(0.1f, 0.1f, 0.1f, 1));
                 car->wheels.emplace_back(wheel->transform());
             }
             GameObject* lightGo = Child(go, "CarLight", {p.w * 0.5f, 0, -0.5f});
             car->carLight = lightGo->AddComponent<engine::Light>();
             car->carLight->type = engine::LightType::Point;
             // The light is disabled here and the halo deactivated below, so the car starts dark.
             car->carLight->SetEnabled(false);
             GameObject* halo = Child(go, "Halo", {p.w * 0.5f, 0, -0.6f});
             Mesh(halo, {0.2f, 0.2f, 0.05f}, Color(1, 0.95f, 0.5f, 1));
             halo->SetActive(false);
             car->lightHalo = halo;
             // The destination hangs under the room and not under the car; as a child of the car
             // it would move along with it and never be reached. "to" is an x in the room's
             // coordinates, by default 2 to the right of the car.
             car->destination =
                 Child(p.room, "CarDestination", {Num(p.j, "to", p.x + 2), p.y, 0})->transform();
             return go;
         }},
        {"skate",
         [](const Piece& p) {
             GameObject* go = Solid(p, "Skateboard", Color(0.9f, 0.6f, 0.2f, 1), true);
             // The zone is 0.6 high and centred 0.3 above the deck, so it begins exactly at the
             // board's top. As a child it rides along with the board.
             GameObject* zone = Child(go, "RideZone", {0, p.h * 0.5f + 0.3f, 0});
             auto* trigger = zone->AddComponent<engine::BoxCollider>();
             trigger->SetSize({p.w, 0.6f, 1});
             trigger->SetIsTrigger(true);
             // The mover sits on the zone, where the trigger is, but is given the board's
             // transform as the thing to move.
             auto* skate = zone->AddComponent<SkateboardMover>();
             skate->thisTransform = go->transform();
             skate->duration = Num(p.j, "duration", 1.5f);
             skate->destination =
                 Child(p.room, "SkateDestination", {Num(p.j, "to", p.x + 1), p.y, 0})->transform();
             return go;
         }},
        {"washer",
         [](const Piece& p) {
             GameObject* go = Solid(p, "WashingMachine", Color(0.95f, 0.95f, 0.97f, 1), true);
             auto* w = go->AddComponent<WashingMachine>();
             w->thisTransform = go->transform();
             // Child 0 is the mesh Solid has just added.
             w->thisRenderer =
                 go->transform()->children()[0]->gameObject()->GetComponent<engine::MeshRenderer>();
             w->wachingOn = Mat(Color(0.6f, 0.85f, 1, 1));
             // Same colour as the mesh was built with, so switching back to this material restores
             // the first look.
             w->wachingOff = Mat(Color(0.95f, 0.95f, 0.97f, 1));
             return go;
         }},
        {"chair",
         [](const Piece& p) {
             GameObject* go = Solid(p, "Chair", kWood, true);
             go->AddComponent<FaillingChair>();
             auto* reset = go->AddComponent<RoomObjectResetter>();
             // Off by default in the resetter, so the chair asks for it and supplies the body that
             // Solid added.
             reset->resetRigidbody = true;
             reset->thisRigidbody = go->GetComponent<engine::RigidBody>();
             return go;
         }},
        {"stove",
         [](const Piece& p) {
             GameObject* go = Solid(p, "KitchenStove", Color(0.3f, 0.3f, 0.32f, 1));
             auto* stove = go->AddComponent<KitchenStove>();
             // At z = -0.52 and 0.04 thick, the door lies flat on the front face, from -0.54 to
             // -0.5. The mesh is a child of the door object, so it follows when that transform
             // turns.
             GameObject* door = Child(go, "Door", {0, 0, -0.52f});
             Mesh(door, {p.w * 0.8f, p.h * 0.5f, 0.04f}, Color(0.15f, 0.15f, 0.15f, 1));
             stove->door = door->transform();
             GameObject* burner = Child(go, "Burner", {0, p.h * 0.5f + 0.02f, 0});
             auto* burnerMesh = Mesh(burner, {p.w * 0.5f, 0.04f, 0.5f}, Color(0.2f, 0.2f, 0.2f, 1));
             auto* renderer = burnerMesh->GetComponent<engine::MeshRenderer>();
             // Gives the burner two material slots in place of the single one, both made anew for
             // this stove.
             renderer->SetSharedMaterials(
                 {Mat(Color(0.2f, 0.2f, 0.2f, 1)), Mat(Color(0.25f, 0.1f, 0.1f, 1))});
             stove->stoveBurner = renderer;
             GameObject* smoke = Child(go, "Smoke", {0, p.h, 0});
             Mesh(smoke, {0.3f, 0.3f, 0.3f}, Color(0.85f, 0.85f, 0.85f, 0.6f));
             smoke->SetActive(false);
             stove->smoke = smoke;
             // A second collider on the same object: the first stays solid for landing, while this
             // one is a trigger reaching from the top face to 1 above it.
             auto* steamZone = go->AddComponent<engine::BoxCollider>();
             steamZone->SetCenter({0, p.h * 0.5f + 0.5f, 0});
             steamZone->SetSize({p.w, 1.0f, 1});
             steamZone->SetIsTrigger(true);
             return go;
         }},
        {"fan",
         [](const Piece& p) {
             // Built without Solid: the fan has no solid collider, just the trigger, so it does
             // not block the bottle.
             GameObject* go = Child(p.room, "DeskFan", p.Centre());
             Mesh(go, p.Size(), kMetal);
             auto* zone = go->AddComponent<engine::BoxCollider>();
             // Covers x from 0 to 2 ahead of the fan's centre, matching DeskFanBlow's default
             // maxDistance of 2. PowerAt falls from 1 at the centre through 0.75 at 0.5 to 0 at
             // the zone's far edge. Change the two together.
             zone->SetCenter({1.0f, 0.5f, 0});
             zone->SetSize({2.0f, 1.6f, 1});
             zone->SetIsTrigger(true);
             auto* fan = go->AddComponent<DeskFanBlow>();
             fan->windBlowParticles = Particles(go, "Wind", Color(0.9f, 0.95f, 1, 0.5f), {0.3f, 0, 0});
             return go;
         }},
        {"toaster",
         [](const Piece& p) {
             GameObject* go = Solid(p, "Toaster", kMetal);
             auto* zone = go->AddComponent<engine::BoxCollider>();
             // The trigger starts at the toaster's top face and ends 0.8 above it.
             zone->SetCenter({0, p.h * 0.5f + 0.4f, 0});
             zone->SetSize({p.w, 0.8f, 1});
             zone->SetIsTrigger(true);
             auto* toaster = go->AddComponent<RoomToaster>();
             const int ignore = engine::Layers::NameToLayer("IgnoreCollision");
             // The left toast comes first and finds firstToast still empty, so it goes there; the
             // right one then lands in secondToast.
             for (float dx : {-0.2f, 0.2f}) {
                 GameObject* toast = Child(go, "Toast", {dx, p.h * 0.5f, 0});
                 toast->SetTag("Toaster");
                 // A negative number means that the project has no such layer; the toast then
                 // keeps the layer it was created with.
                 if (ignore >= 0) toast->SetLayer(ignore);
                 Mesh(toast, {0.25f, 0.3f, 0.1f}, Color(0.85f, 0.65f, 0.35f, 1));
                 toast->AddComponent<engine::BoxCollider>()->SetSize({0.25f, 0.3f, 0.1f});
                 auto* body = toast->AddComponent<engine::RigidBody>();
                 // Kinematic from the start, so gravity does not pull the toasts out of the
                 // toaster before they are popped.
                 body->SetIsKinematic(true);
                 (toaster->firstToast ? toaster->secondToast : toaster->firstToast) = body;
             }
             return go;
         }},
        {"lamp",
         [](const Piece& p) {
             GameObject* go = Solid(p, "Lamp", Color(0.95f, 0.9f, 0.6f, 1));
             auto* lamp = go->AddComponent<RoomLamp>();
             GameObject* lightGo = Child(go, "LampLight", {0, -0.3f, -0.5f});
             lamp->lampLight = lightGo->AddComponent<engine::Light>();
             lamp->lampLight->type = engine::LightType::Point;
             // The light object was added after the mesh, so child 0 is still the mesh.
             lamp->lampMesh =
                 go->transform()->children()[0]->gameObject()->GetComponent<engine::MeshRenderer>();
             lamp->lampOffMat = Mat(Color(0.6f, 0.6f, 0.55f, 1));
             lamp->lampOnMat = Mat(Color(1, 0.95f, 0.55f, 1));
             return go;
         }},
        {"microwave",
         [](const Piece& p) {
             GameObject* go = Solid(p, "Microwave", Color(0.8f, 0.8f, 0.82f, 1));
             auto* m = go->AddComponent<RoomMicrowave>();
             m->microwaveMesh =
                 go->transform()->children()[0]->gameObject()->GetComponent<engine::MeshRenderer>();
             // Matches the colour passed to Solid, so the off state looks like the untouched prop.
             m->microwaveOffMat = Mat(Color(0.8f, 0.8f, 0.82f, 1));
             m->microwaveOnMat = Mat(Color(1, 0.85f, 0.5f, 1));
             return go;
         }},
        {"speaker",
         [](const Piece& p) {
             GameObject* go = Solid(p, "Loudspeaker", Color(0.15f, 0.15f, 0.18f, 1));
             go->AddComponent<RoomLoudspeaker>()->thisAnimator = Animated(go, "Bottle/Animators/Loudspeaker");
             return go;
         }},
        {"cooler",
         [](const Piece& p) {
             GameObject* go = Solid(p, "WaterCooler", Color(0.7f, 0.85f, 1, 1));
             go->AddComponent<WaterCooler>()->particles =
                 Particles(go, "Bubbles", Color(0.6f, 0.8f, 1, 0.8f), {0, p.h * 0.5f, 0});
             return go;
         }},
        {"candy",
         [](const Piece& p) {
             GameObject* go = Solid(p, "CandyMachine", Color(0.95f, 0.4f, 0.6f, 1));
             // Placed on the top front edge of the machine, half its height up and level with the
             // front face.
             go->AddComponent<CandyMachine>()->emitter =
                 Particles(go, "Candies", Color(1, 0.8f, 0.2f, 1), {0, p.h * 0.5f, -0.5f});
             return go;
         }},
        {"animbox",
         [](const Piece& p) {
             GameObject* go = Solid(p, "SurprizeBox", Color(0.6f, 0.4f, 0.85f, 1));
             go->AddComponent<ColliderAnimator>()->animator = Animated(go, "Bottle/Animators/Prop");
             GameObject* cover = Child(go, "Cover", {0, p.h * 0.5f, 0});
             Mesh(cover, {p.w, 0.05f, 1}, Color(0.8f, 0.6f, 0.95f, 1));
             // SurprizeBox has no hooks of its own and just holds the cover; the answer to a touch
             // comes from the ColliderAnimator above.
             go->AddComponent<SurprizeBox>()->BoxCover = cover->transform();
             return go;
         }},
    };
    return builders;
}

// Options any piece may carry.
void Decorate(GameObject* go, const engine::Json& j, float h) {
    if (std::string s = Str(j, "sound"); !s.empty()) go->AddComponent<ColliderSound>()->soundOnCollide = s;
    if (std::string s = Str(j, "groundSound"); !s.empty())
        go->AddComponent<GroundCollisionSound>()->soundName = s;
    if (std::string s = Str(j, "triggerSound"); !s.empty()) {
        // This zone is always 1 wide whatever the piece's width, and stands on its top: h = 0.5
        // gives a centre at 0.75 and a span from 0.25 to 1.25 above the middle of the piece. The
        // option also brings an animator, so a piece with a trigger sound gets the trigger
        // animation too.
        auto* zone = go->AddComponent<engine::BoxCollider>();
        zone->SetCenter({0, h * 0.5f + 0.5f, 0});
        zone->SetSize({1, 1, 1});
        zone->SetIsTrigger(true);
        go->AddComponent<TriggerSound>()->soundOnTrigger = s;
        go->AddComponent<TriggerAnimator>()->animator = Animated(go, "Bottle/Animators/Prop");
    }
    // Needs exactly two points, the from and to corners, such as [[-0.5, 0], [0.5, 0]]; with any
    // other count the option is ignored.
    if (auto it = j.find("randomOffset"); it != j.end() && it->is_array() && it->size() == 2) {
        auto* r = go->AddComponent<PositionOffsetRandomizer>();
        r->offsetFrom = Point(it->at(0));
        r->offsetTo = Point(it->at(1));
    }
}

// Fills an empty root. Coordinates in the JSON are relative to it, with the room running from x =
// 0 to its length.
void BuildRoom(GameObject& root, const engine::Json& room) {
    auto* def = root.AddComponent<RoomDef>();
    const float length = Num(room, "length", 6.0f);
    def->startPoint = Child(&root, "StartPoint")->transform();
    def->endPoint = Child(&root, "EndPoint", {length, 0, 0})->transform();
    GameObject* spawn = Child(&root, "SpawnPoint", Point(room.value("spawn", engine::Json())));
    Mesh(spawn, {0.5f, 0.02f, 0.5f}, Color(1, 1, 1, 0.6f));
    def->spawnPoint = spawn->transform();
    def->canBeSpawnRoom = room.value("canBeSpawnRoom", false);
    // Without a "finish" entry finishPos stays empty, so code that reads it must expect that.
    if (auto it = room.find("finish"); it != room.end())
        def->finishPos = Child(&root, "FinishPos", Point(*it))->transform();
    // Save points keep the order they have in the JSON.
    if (auto it = room.find("saves"); it != room.end() && it->is_array())
        for (size_t i = 0; i < it->size(); ++i)
            def->savePoints.emplace_back(Child(&root, "SavePoint", Point(it->at(i)))->transform());

    // The deadly floor and the back wall, coloured by level.
    GameObject* floor = Child(&root, "Floor", {length * 0.5f, -0.25f, 0});
    const int ground = engine::Layers::NameToLayer("Ground");
    // If there is no "Ground" layer, the floor is still built but stays on its default layer.
    if (ground >= 0) floor->SetLayer(ground);
    // The floor's centre is at y = -0.25 and it is 0.5 thick, so its top is at 0: a piece with y =
    // 0 stands right on it. Centred at half the length, it covers the room from start point to end
    // point.
    floor->AddComponent<engine::BoxCollider>()->SetSize({length, 0.5f, 2});
    GameObject* floorMesh = Mesh(floor, {length, 0.5f, 2}, Color::White());
    GameObject* wall =
        Mesh(&root, {length, 7, 0.2f}, Color(0.5f, 0.6f, 0.9f, 1), {length * 0.5f, 3.5f, 1.2f});
    // Mesh names its objects "Mesh", so the wall is renamed to be told apart.
    wall->SetName("Wall");
    auto* block = root.AddComponent<RoomBlock>();
    block->floorRender = floorMesh->GetComponent<engine::MeshRenderer>();
    block->wallRender = wall->GetComponent<engine::MeshRenderer>();
    root.AddComponent<CheckpointCreator>()->room = def;

    if (auto it = room.find("pieces"); it != room.end() && it->is_array()) {
        for (size_t i = 0; i < it->size(); ++i) {
            const engine::Json& j = it->at(i);
            const std::string kind = Str(j, "kind");
            auto b = Builders().find(kind);
            // An unknown or missing kind is logged and skipped, and the rest of the room is still
            // built.
            if (b == Builders().end()) {
                engine::Log::Error("Room " + Str(room, "name") + ": no piece of kind '" + kind + "'");
                continue;
            }
            // A piece without numbers becomes a 1 by 1 block standing at the room's start.
            Piece p{&root, j, Num(j, "x", 0), Num(j, "y", 0), Num(j, "w", 1), Num(j, "h", 1)};
            // The height is passed along because the returned object may be a bare anchor that
            // cannot tell it.
            Decorate(b->second(p), j, p.h);
        }
    }
}

}  // namespace

std::string RegisterRoom(const engine::Json& room) {
    const std::string path = "Bottle/Rooms/" + Str(room, "name");
    // The room is captured by value: the builder is kept after Register's parsed JSON has gone, so
    // a reference would dangle. The path depends on the name alone, so names must differ between
    // rooms.
    engine::Prefabs::Register(path, [room](GameObject& root) { BuildRoom(root, room); });
    return path;
}

// The work is done on the first call; later ones return the same list. This holds for a failure as
// well: unreadable rooms give an empty list that is not loaded again.
const RoomList& Register() {
    static const RoomList list = [] {
        RoomList out;
        auto asset = engine::Resources::LoadText(kResource);
        engine::Json j;
        std::string error;
        // The order matters: the asset is tested before its text is used, and the text is parsed
        // before j is checked for being an object.
        if (!asset || !engine::Json::Parse(asset->text, j, &error) || !j.is_object()) {
            engine::Log::Error("The bottle rooms are unreadable: " +
                               (asset ? error : std::string("no resource")));
            return out;
        }
        // These two rooms are registered but their paths go into neither list, so they can be
        // reached by path and are not drawn from handMade or pool.
        if (j.contains("empty")) RegisterRoom(j["empty"]);
        if (j.contains("finishRoom")) RegisterRoom(j["finishRoom"]);
        for (const char* key : {"handMade", "pool"}) {
            if (!j.contains(key) || !j[key].is_array()) continue;
            auto& target = std::string(key) == "handMade" ? out.handMade : out.pool;
            // Paths are added in file order, so a list index equals the room's index in its JSON
            // array.
            for (size_t i = 0; i < j[key].size(); ++i) target.push_back(RegisterRoom(j[key].at(i)));
        }
        return out;
    }();
    return list;
}

}  // namespace Bootle::rooms
