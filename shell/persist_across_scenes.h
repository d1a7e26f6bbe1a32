// Start-up scene pieces: the keep-across-loads marker and the crash-reporting start-up.
#pragma once

#include "engine/core/core.h"

namespace shell {

// Keeps its object (a root, or the root it is moved to) across every scene load.
class PersistAcrossScenes : public engine::Component {
    ENGINE_COMPONENT(PersistAcrossScenes, "PersistAcrossScenes")
  public:
    void Awake() override;
};

// Starts the crash-reporting service: asks its SDK to check and fix its dependencies.
class CrashReportingInit : public engine::Component {
    ENGINE_COMPONENT(CrashReportingInit, "CrashReportingInit")
  public:
    void Start() override;
};

}  // namespace shell
