// Keeps a flag that says whether the device can reach the internet, by fetching one public page
// over and over for the whole run: probe, wait 5 s, probe again. A probe gives up after 10 s while
// its progress is at most one half; past that it waits for the fetch to finish. An abandoned probe
// is left to finish by itself and released when it ends.
//
// The page is the setting "connectivityProbeUrl" of the resource Config/kit, unless the scene sets
// URL.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/web/web.h"
#include "kit/singletons/scene_singleton.h"

namespace kit {

struct KitSettings {
    static constexpr const char* kResourcePath = "Config/kit";
    std::string connectivityProbeUrl = "https://www.wikipedia.org/";
    void Reflect(engine::Reflector& r) { r("connectivityProbeUrl", connectivityProbeUrl); }
    // The resource's values, or the defaults when it is missing.
    static const KitSettings& Get();
};

class InternetConnectionChecker : public SceneSingleton<InternetConnectionChecker> {
    ENGINE_COMPONENT(InternetConnectionChecker, "Kit.InternetConnectionChecker")
  public:
    static constexpr float kGiveUpSeconds = 10.0f;
    static constexpr float kGiveUpProgress = 0.5f;
    static constexpr float kPauseSeconds = 5.0f;
    static constexpr const char* kLogPrefix = "Has internet connection = ";

    // Empty: the kit's setting.
    std::string URL;

    bool HasInternet() const { return hasInternet; }
    bool OrderDontDestroyOnLoad() const override { return true; }
    // The probe being waited for, if any.
    const std::shared_ptr<engine::web::WebRequest>& currentProbe() const { return probe_; }
    // Given-up probes still running.
    size_t abandonedProbes() const { return abandoned_.size(); }

    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Routine Run();
    engine::Routine Probe();

    bool hasInternet = true;
    std::shared_ptr<engine::web::WebRequest> probe_;
    std::vector<std::shared_ptr<engine::web::WebRequest>> abandoned_;
};

}  // namespace kit
