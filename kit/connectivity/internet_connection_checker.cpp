/*
 * One endless routine fetches the URL, stores the outcome in hasInternet and pauses. A request
 * given up on moves from probe_ to abandoned_, where Update disposes of it once it is done.
 */
#include "kit/connectivity/internet_connection_checker.h"

#include <algorithm>

namespace kit {

const KitSettings& KitSettings::Get() {
    static const KitSettings defaults;
    auto loaded = engine::DataAssets::Load<KitSettings>(kResourcePath);
    return loaded ? *loaded : defaults;
}

void InternetConnectionChecker::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("URL", URL);
}

void InternetConnectionChecker::Start() {
    if (URL.empty()) URL = KitSettings::Get().connectivityProbeUrl;
    StartRoutine(Run());
}

void InternetConnectionChecker::Update() {
    if (abandoned_.empty()) return;
    std::erase_if(abandoned_, [](const std::shared_ptr<engine::web::WebRequest>& r) {
        if (!r->isDone()) return false;
        r->Dispose();
        return true;
    });
}

engine::Routine InternetConnectionChecker::Run() {
    for (;;) {
        co_await Probe();
        co_await engine::WaitForSeconds{kPauseSeconds};
    }
}

engine::Routine InternetConnectionChecker::Probe() {
    probe_ = engine::web::WebRequest::Get(URL);
    probe_->Send();
    float elapsed = 0.0f;
    while (!probe_->isDone()) {
        elapsed += engine::Time::deltaTime();
        // Both conditions must hold: after 10 s a probe at 0.4 is dropped, while one at 0.6 goes
        // on and is tested again each frame.
        if (elapsed >= kGiveUpSeconds && probe_->progress() <= kGiveUpProgress) break;
        co_await engine::NextFrame{};
    }
    // A given-up probe is not done, so it counts as no internet; its later result is not read.
    hasInternet = probe_->isDone() && !probe_->hasError();
    engine::Log::Info(std::string(kLogPrefix) + (hasInternet ? "True" : "False"), this);
    // A given-up probe runs on by itself; it is released once it ends.
    if (probe_->isDone())
        probe_->Dispose();
    else
        abandoned_.push_back(probe_);
    probe_.reset();
}

}  // namespace kit
