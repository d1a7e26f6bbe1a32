// Application-wide settings and render order: quality level, frame rate, a lowered screen
// resolution, render queues, sorting layers (skipped while the named pause stack holds the game)
// and the depth sorting of sprites.
#pragma once

#include <optional>
#include <string>

#include "engine/core/core.h"
#include "engine/core/render/material.h"

namespace KivApplication {

class Quality {
  public:
    static inline bool lowEndOverride = false;
    static bool LowEnd() { return lowEndOverride; }
    static void SetLowEnd(bool v) { lowEndOverride = v; }
    static bool HighEnd() { return !lowEndOverride; }
    static void SetHighEnd(bool v) { lowEndOverride = !v; }
};

class DestroyOnLowEnd : public engine::Component {
    ENGINE_COMPONENT(DestroyOnLowEnd, "KivApplication.DestroyOnLowEnd")
  protected:
    void Awake() override {
        if (Quality::LowEnd()) engine::Destroy(gameObject());
    }
};

class SetApplicationTargetFramerate : public engine::Component {
    ENGINE_COMPONENT(SetApplicationTargetFramerate, "KivApplication.SetApplicationTargetFramerate")
  public:
    int highEndTargetFramerate = 60;
    int lowEndTargetFramerate = 60;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("highEndTargetFramerate", highEndTargetFramerate);
        r("lowEndTargetFramerate", lowEndTargetFramerate);
    }

  protected:
    void Awake() override {
        engine::Application::SetTargetFrameRate(Quality::LowEnd() ? lowEndTargetFramerate
                                                                  : highEndTargetFramerate);
    }
};

// Lowers the resolution to `percent` of the screen size found at its first wake in the run, so a
// scene that holds it can be loaded again without shrinking the screen further.
class SetScreenResolution : public engine::Component {
    ENGINE_COMPONENT(SetScreenResolution, "KivApplication.SetScreenResolution")
  public:
    static inline engine::Ref<SetScreenResolution> ms_oInstance;
    // The screen size of the first application in the run.
    static inline std::optional<engine::Vec2Int> ms_oOriginalScreenSize;

    float percent = 0.75f;
    float appleTvPercent = 1;
    float oldScreenHeight = 0;
    bool screenResolutionChanged = false;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("percent", percent);
        r("appleTvPercent", appleTvPercent);
    }

    float EffectiveScreenScaleDown() const {
        return screenResolutionChanged && oldScreenHeight > 0
                   ? static_cast<float>(engine::Screen::height()) / oldScreenHeight
                   : 1.0f;
    }
    float Percent() const { return percent; }

  protected:
    void Awake() override;
    void OnDestroy() override;
};

class RenderQueueOverride : public engine::Component {
    ENGINE_COMPONENT(RenderQueueOverride, "KivApplication.RenderQueueOverride")
  public:
    int renderQueue = 3000;
    bool useSharedMaterial = true;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("renderQueue", renderQueue);
        r("useSharedMaterial", useSharedMaterial);
    }

  protected:
    void Update() override;
};

class RenderQueueOverride_Material : public engine::Component {
    ENGINE_COMPONENT(RenderQueueOverride_Material, "KivApplication.RenderQueueOverride_Material")
  public:
    int renderQueue = 3000;
    std::shared_ptr<engine::Material> material;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("renderQueue", renderQueue);
        r("material", material);
    }

  protected:
    void Update() override {
        if (material && material->renderQueue() != renderQueue) material->SetRenderQueue(renderQueue);
    }
};

class SortingLayer : public engine::Component {
    ENGINE_COMPONENT(SortingLayer, "KivApplication.SortingLayer")
  public:
    std::string sortingLayerName = "Default";
    int orderInLayer = 0;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("sortingLayerName", sortingLayerName);
        r("orderInLayer", orderInLayer);
    }
    // Not while the pause stack holds the game (reading it builds the pause object).
    void UpdateSortingLayer();

  protected:
    void Awake() override { UpdateSortingLayer(); }
};

// Depth into 2D draw order: nearer objects (smaller z) draw on top, children within their
// parent's band. Depths are rounded to the nearest integer, halves to even (the engine's rule).
class SpriteDepthSorting : public engine::Component {
    ENGINE_COMPONENT(SpriteDepthSorting, "KivApplication.SpriteDepthSorting")
  public:
    static constexpr float depthPrecision = 100;

    int sortingDepthOffset = 0;
    bool useLocalZPosition = true;
    engine::Ref<SpriteDepthSorting> spriteDepthSortingParent;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("sortingDepthOffset", sortingDepthOffset);
        r("useLocalZPosition", useLocalZPosition);
    }

    int ComputeSortingDepth() const;
    void NotifyUpdateParent();
    void ForceSetParent(SpriteDepthSorting* parent) { spriteDepthSortingParent = parent; }

  protected:
    void Awake() override { NotifyUpdateParent(); }
    void Update() override;
};

}  // namespace KivApplication
