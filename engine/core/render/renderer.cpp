/*
 * Keeps the list of sorting layers, the list of enabled renderers and each renderer's material
 * slots. A layer has an id that renderers store and a place in the list that gives its draw order,
 * so layers can be reordered without touching renderers. Material slots run parallel to owned_
 * flags: shared setters clear a flag, while material() and materials() replace an unowned slot
 * with a copy before handing it out. OnEnable and OnDisable maintain the renderer list and each
 * entry's index in it.
 */
#include "engine/core/render/renderer.h"

#include "engine/core/game_object.h"

namespace engine {

// ---- sorting layers --------------------------------------------------------------------------

namespace {
std::vector<SortingLayer::Layer>& LayerList() {
    static std::vector<SortingLayer::Layer> layers{{"Default", 0}};
    return layers;
}
int& NextLayerId() {
    // Id 0 belongs to "Default". The counter only goes up, so the id of a dropped layer is not
    // given to another one.
    static int next = 1;
    return next;
}
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> r;
    return r;
}
}  // namespace

int SortingLayer::NameToID(std::string_view name) {
    for (const Layer& l : LayerList()) {
        if (l.name == name) return l.id;
    }
    return -1;
}

std::string SortingLayer::IDToName(int id) {
    for (const Layer& l : LayerList()) {
        if (l.id == id) return l.name;
    }
    return {};
}

int SortingLayer::GetLayerValueFromID(int id) {
    const auto& list = LayerList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == id) return static_cast<int>(i);
    }
    // An unknown id shares value 0 with whichever layer is first in the list.
    return 0;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    int id = NameToID(name);
    return id < 0 ? 0 : GetLayerValueFromID(id);
}

int SortingLayer::Add(std::string_view name) {
    int id = NameToID(name);
    if (id >= 0) return id;
    id = NextLayerId()++;
    LayerList().push_back({std::string(name), id});
    return id;
}

void SortingLayer::SetLayers(const std::vector<std::string>& names) {
    std::vector<Layer> out;
    bool hasDefault = false;
    for (const auto& n : names) hasDefault = hasDefault || n == "Default";
    if (!hasDefault) out.push_back({"Default", 0});
    for (const auto& n : names) {
        if (n == "Default") {
            out.push_back({"Default", 0});
            continue;
        }
        // Names are looked up in the old list, which is replaced only at the end, so a layer that
        // stays keeps its id. With Default 0, A 1 and B 2, setting {"B", "C"} gives Default 0, B 2
        // and C 3, and id 1 no longer resolves.
        int id = NameToID(n);
        if (id < 0) id = NextLayerId()++;
        out.push_back({n, id});
    }
    LayerList() = std::move(out);
}

const std::vector<SortingLayer::Layer>& SortingLayer::layers() {
    return LayerList();
}

// ---- renderer --------------------------------------------------------------------------------

Renderer::~Renderer() {
    // A renderer destroyed while still listed must leave the list, or All() would hold a dangling
    // pointer. In a destructor this call runs Renderer's own OnDisable, not a subclass override.
    if (registryIndex_ >= 0) OnDisable();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        // Reflect exposes materials_ without owned_, so the two can differ in length; resizing
        // adds unowned slots.
        owned_.resize(materials_.size());
        owned_[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
    materials_ = std::move(ms);
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        owned_.push_back(false);
    }
    owned_.resize(materials_.size());
    // An empty slot gets a default material even if flagged as owned. Copying "Lit" gives "Lit
    // (Instance)", and the shared original stays unchanged.
    if (!owned_[0] || !materials_[0]) {
        std::shared_ptr<Material> copy =
            materials_[0] ? std::make_shared<Material>(*materials_[0]) : std::make_shared<Material>();
        if (materials_[0]) copy->name = materials_[0]->name + " (Instance)";
        materials_[0] = std::move(copy);
        owned_[0] = true;
    }
    return materials_[0];
}

// Makes every slot the renderer's own, skipping those that already are. The returned vector is a
// copy: editing a material in it affects this renderer, replacing an entry doesn't. Without slots
// the result is empty, whereas material() would add one.
std::vector<std::shared_ptr<Material>> Renderer::materials() {
    owned_.resize(materials_.size());
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (owned_[i] && materials_[i]) continue;
        std::shared_ptr<Material> copy =
            materials_[i] ? std::make_shared<Material>(*materials_[i]) : std::make_shared<Material>();
        if (materials_[i]) copy->name = materials_[i]->name + " (Instance)";
        materials_[i] = std::move(copy);
        owned_[i] = true;
    }
    return materials_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    SetSharedMaterial(std::move(m));
    // SetSharedMaterial has just cleared the flag, so it is set afterwards. A null material stays
    // unowned.
    owned_[0] = materials_[0] != nullptr;
}

bool Renderer::HasOwnMaterial(int slot) const {
    return slot >= 0 && static_cast<size_t>(slot) < owned_.size() && owned_[static_cast<size_t>(slot)];
}

Bounds Renderer::bounds() const {
    return Bounds(transform()->position(), Vec3());
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

void Renderer::OnEnable() {
    // The index doubles as the "listed" flag, so a repeated call doesn't add the renderer twice.
    if (registryIndex_ >= 0) return;
    registryIndex_ = static_cast<int>(Registry().size());
    Registry().push_back(this);
}

void Renderer::OnDisable() {
    if (registryIndex_ < 0) return;
    auto& reg = Registry();
    auto i = static_cast<size_t>(registryIndex_);
    if (i < reg.size() && reg[i] == this) {
        // Erasing keeps enable order, at the cost of renumbering everything behind. Removing A
        // from A, B, C leaves B at 0 and C at 1. It also invalidates iterators over All().
        reg.erase(reg.begin() + static_cast<std::ptrdiff_t>(i));
        for (size_t k = i; k < reg.size(); ++k) reg[k]->registryIndex_ = static_cast<int>(k);
    }
    registryIndex_ = -1;
}

void Renderer::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("materials", materials_);
    r("sortingLayerID", sortingLayerID);
    r("sortingOrder", sortingOrder);
    r("shadowCastingMode", shadowCastingMode);
    r("receiveShadows", receiveShadows);
}

}  // namespace engine
