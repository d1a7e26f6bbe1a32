/*
 * Applies resolution, render queue and draw order settings to the engine. Resolution is set on
 * waking, while render queues and sprite depths are checked or rewritten at each Update. Sprite
 * depth is computed afresh from the transforms up the parent chain, so the order in which sorters
 * update does not matter.
 */
#include "framework/misc/kiv_application.h"

#include "engine/core/render/renderer.h"
#include "engine/core/single_instance.h"
#include "framework/time/kiv_time.h"

namespace KivApplication {

void SetScreenResolution::Awake() {
    if (!engine::TakeSingleInstance(ms_oInstance, this, "A singleton can only be instantiated once!")) return;
    if (!ms_oOriginalScreenSize)
        ms_oOriginalScreenSize = engine::Vec2Int{engine::Screen::width(), engine::Screen::height()};
    // Scales from the stored size, not the current one: 1920x1080 at 0.75 gives 1440x810 on each
    // load, where scaling 1440 again would give 1080.
    const engine::Vec2Int original = *ms_oOriginalScreenSize;
    oldScreenHeight = static_cast<float>(original.y);
    screenResolutionChanged = true;
    engine::Screen::SetResolution(static_cast<int>(static_cast<float>(original.x) * percent),
                                  static_cast<int>(static_cast<float>(original.y) * percent),
                                  engine::Screen::fullScreen());
}

void SetScreenResolution::OnDestroy() {
    engine::ReleaseSingleInstance(ms_oInstance, this);
}

void RenderQueueOverride::Update() {
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    std::shared_ptr<engine::Material> m =
        useSharedMaterial ? renderer->sharedMaterial() : renderer->material();
    if (m && m->renderQueue() != renderQueue) m->SetRenderQueue(renderQueue);
}

void SortingLayer::UpdateSortingLayer() {
    if (KivTime::KivTime::Paused()) return;
    if (engine::Renderer* renderer = GetComponent<engine::Renderer>()) {
        renderer->SetSortingLayerName(sortingLayerName);
        renderer->sortingOrder = orderInLayer;
    }
}

// With no offsets, a root at z -0.5 gets 50, and its child at local z 0.02 gets 50 - 2 = 48.
// Parent offsets carry down to children. The parent chain must not loop, since the recursion ends
// only at a sorter without a parent.
int SpriteDepthSorting::ComputeSortingDepth() const {
    int depth;
    if (const SpriteDepthSorting* parent = spriteDepthSortingParent.Get()) {
        depth = parent->ComputeSortingDepth();
        if (useLocalZPosition)
            depth += engine::mathf::RoundToInt(-transform()->localPosition().z * depthPrecision);
    } else {
        depth = engine::mathf::RoundToInt(-transform()->position().z * depthPrecision);
    }
    return depth + sortingDepthOffset;
}

void SpriteDepthSorting::NotifyUpdateParent() {
    spriteDepthSortingParent.Reset();
    // Starts one level up so that the search cannot return this component as its own parent. Call
    // again after reparenting, as only Awake does it here.
    if (engine::Transform* p = transform()->parent()) {
        spriteDepthSortingParent = p->gameObject()->GetComponentInParent<SpriteDepthSorting>(true);
    }
}

void SpriteDepthSorting::Update() {
    if (engine::Renderer* renderer = GetComponent<engine::Renderer>())
        renderer->sortingOrder = ComputeSortingDepth();
}

}  // namespace KivApplication
