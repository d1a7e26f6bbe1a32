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
    auto request = engine::web::WebRequest::Get(URL);
    request->Send();
    float elapsed = 0.0f;
    while (!request->isDone()) {
        elapsed += engine::Time::deltaTime();
        if (elapsed >= kGiveUpSeconds && request->progress() <= kGiveUpProgress) break;
        co_await engine::NextFrame{};
    }
    hasInternet = request->isDone() && !request->hasError();
    engine::Log::Info(std::string(kLogPrefix) + (hasInternet ? "True" : "False"), this);
    if (request->isDone())
        request->Dispose();
    else
        abandoned_.push_back(std::move(request));
}

}  // namespace kit
