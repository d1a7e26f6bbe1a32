// The base of everything drawn in the world: materials (shared, or the renderer's own copy),
// sorting layer and order, shadows, a property block and world bounds. Enabled renderers on
// active objects are listed for the backend in enable order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/core/render/material.h"

namespace engine {

// Named sorting layers. "Default" is id 0 and value 0; a name set on a renderer that is not yet
// known is added after the others.
class SortingLayer {
  public:
    struct Layer {
        std::string name;
        int id = 0;
    };
    static int NameToID(std::string_view name);  // -1 when unknown
    static std::string IDToName(int id);         // "" when unknown
    // Draw order of the layer (its place in the list); 0 when unknown.
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name);
    // Adds a layer at the end when the name is new; returns its id.
    static int Add(std::string_view name);
    // Replaces the list (project set-up); "Default" is kept first when missing.
    static void SetLayers(const std::vector<std::string>& names);
    static const std::vector<Layer>& layers();
};

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Component {
  public:
    ~Renderer() override;

    // The first material slot. After material() it is the renderer's own copy.
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms);
    // The renderer's own copy of the first material, made on first access ("Name (Instance)");
    // later calls return the same copy. A renderer without material gets a new default one.
    std::shared_ptr<Material> material();
    std::vector<std::shared_ptr<Material>> materials();
    // Takes m as this renderer's own material: no copy is made on the next material().
    void SetMaterial(std::shared_ptr<Material> m);
    bool HasOwnMaterial(int slot = 0) const;

    int sortingLayerID = 0;
    int sortingOrder = 0;
    std::string sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }
    void SetSortingLayerName(std::string_view name) { sortingLayerID = SortingLayer::Add(name); }

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    int rendererPriority = 0;

    void SetPropertyBlock(const MaterialPropertyBlock& block) {
        block_ = block;
        hasBlock_ = !block.isEmpty();
    }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool hasPropertyBlock() const { return hasBlock_; }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    // World-space bounds of what the renderer draws.
    virtual Bounds bounds() const;
    // Enabled and on an active object (headless there is no culling).
    bool isVisible() const { return isActiveAndEnabled(); }

    // Enabled renderers on active objects, in the order they became so.
    static const std::vector<Renderer*>& All();

    void Reflect(Reflector& r) override;

  protected:
    Renderer() = default;
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
    MaterialPropertyBlock block_;
    bool hasBlock_ = false;
    int registryIndex_ = -1;
};

}  // namespace engine
