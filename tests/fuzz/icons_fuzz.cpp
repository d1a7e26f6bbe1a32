// Icon bytes as an icon host would send them, decoded under the shell's limits.
#include "engine/web/image.h"
#include "tests/fuzz/fuzz_support.h"

// Decodes arbitrary bytes as an image and, when that succeeds, checks that the size limits and the
// pixel buffer agree.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::web::ImageLimits limits;
    limits.maxBytes = 1024 * 1024;
    limits.maxDimension = 1024;
    auto image = engine::web::DecodeImage({data, size}, limits);
    if (image) {
        FUZZ_CHECK(image->width > 0 && image->width <= limits.maxDimension);
        FUZZ_CHECK(image->height > 0 && image->height <= limits.maxDimension);
        // Four bytes per pixel: a 1024 by 1024 image holds 4,194,304. The casts make the product a
        // size_t.
        FUZZ_CHECK(image->rgba.size() ==
                   static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4);
    }
    return 0;
}
