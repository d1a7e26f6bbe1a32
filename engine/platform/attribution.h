// Attribution stand-in: one track-event call and the conversion data of the install.
//
// The service starts when first touched. `conversionDelay` seconds (real time) later the
// conversion data is ready and goes to the listener, on the service's own thread, once per run
// (a listener set later gets it at the next frame end). Settings "attribution":
// {"conversionDelay": 0.5, "conversionData": {"af_status": "Organic"}, "conversionError": ""};
// "conversionData": null means it never arrives; a non-empty "conversionError" makes it fail.
// Every call is recorded (service "attribution").
#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine::attribution {

using ConversionData = std::map<std::string, std::string>;

struct ConversionListener {
    std::function<void(const ConversionData&)> onConversionData;
    std::function<void(const std::string&)> onConversionDataFailed;
};

class Attribution {
  public:
    static void TrackEvent(const std::string& eventToken);
    // Replaces the listener.
    static void SetConversionListener(ConversionListener listener);
    static bool conversionDelivered();
};

}  // namespace engine::attribution
