/*
 * Turns the state held by the ads module into draw commands and press answers. LayoutAds fixes the
 * scale and the hit rectangles, AppendAdOverlay draws from the same geometry, and PressAds tests a
 * press against it, so what is seen and what reacts stay aligned as long as both get the same
 * pixel size. Nothing is cached: layout and ad state are read again on each call.
 */
#include "engine/backend/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/ads.h"

namespace engine::backend {

namespace {

// Left and top edges count as inside, right and bottom do not, so two rectangles sharing an edge
// never both claim a press.
bool Inside(const Rect& r, Vec2 p) {
    return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
}

void AddRect(DrawCommand& cmd, const Rect& r, Color c) {
    // Indices start at the vertices already present, which lets several rectangles share one
    // command; a second one starts at 4 and adds 4, 5, 6, 6, 7, 4.
    int base = static_cast<int>(cmd.vertices.size());
    Color32 k(c);
    cmd.vertices.push_back({Vec2(r.xMin(), r.yMin()), k, Vec2(0, 0)});
    cmd.vertices.push_back({Vec2(r.xMax(), r.yMin()), k, Vec2(1, 0)});
    cmd.vertices.push_back({Vec2(r.xMax(), r.yMax()), k, Vec2(1, 1)});
    cmd.vertices.push_back({Vec2(r.xMin(), r.yMax()), k, Vec2(0, 1)});
    for (int i : {0, 1, 2, 2, 3, 0}) cmd.indices.push_back(base + i);
}

// A bar from a to b, `width` thick.
void AddBar(DrawCommand& cmd, Vec2 a, Vec2 b, float width, Color c) {
    Vec2 d = (b - a).Normalized();
    // The direction turned a quarter and scaled to half the width; adding and subtracting it gives
    // the bar's two long sides.
    Vec2 n(-d.y * width * 0.5f, d.x * width * 0.5f);
    int base = static_cast<int>(cmd.vertices.size());
    Color32 k(c);
    for (Vec2 p : {a + n, b + n, b - n, a - n}) cmd.vertices.push_back({p, k, Vec2()});
    for (int i : {0, 1, 2, 2, 3, 0}) cmd.indices.push_back(base + i);
}

DrawCommand Label(const std::string& text, Rect box, float size, Color c,
                  FontStyle style = FontStyle::Normal) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.color = c;
    cmd.text.text = text;
    cmd.text.pixelSize = size;
    cmd.text.style = style;
    cmd.text.anchor = TextAnchor::MiddleCenter;
    cmd.text.lineAlignment = TextAlignment::Center;
    cmd.text.box = box;
    cmd.text.wrap = true;
    return cmd;
}

Rect BannerRect(bool top, float w, float h, float u) {
    float bannerH = 50.0f * u;
    return Rect(0, top ? 0.0f : h - bannerH, w, bannerH);
}

const char* KindName(ads::AdKind k) {
    switch (k) {
        case ads::AdKind::Rewarded:
            return "Rewarded video";
        case ads::AdKind::Banner:
            return "Banner";
        default:
            return "Interstitial";
    }
}

}  // namespace

AdLayout LayoutAds(int pixelWidth, int pixelHeight) {
    AdLayout l;
    auto w = static_cast<float>(pixelWidth), h = static_cast<float>(pixelHeight);
    // The tighter axis sets the scale: 1080 x 1920 gives min(2, 2) = 2, while 1920 x 1080 gives
    // min(3.56, 1.125) = 1.125. The floor of 0.25 keeps the controls from vanishing in a tiny
    // window.
    l.unit = std::max(0.25f, std::min(w / 540.0f, h / 960.0f));
    float u = l.unit;
    l.close = Rect(w - 64.0f * u, 16.0f * u, 48.0f * u, 48.0f * u);
    for (const ads::BannerInfo& b : ads::Banners()) {
        if (b.visible && b.loaded) l.banners.push_back(BannerRect(b.top, w, h, u));
    }
    return l;
}

void AppendAdOverlay(int pixelWidth, int pixelHeight, std::vector<DrawCommand>& out) {
    AdLayout l = LayoutAds(pixelWidth, pixelHeight);
    auto w = static_cast<float>(pixelWidth), h = static_cast<float>(pixelHeight);
    float u = l.unit;
    for (const ads::BannerInfo& b : ads::Banners()) {
        if (!b.visible || !b.loaded) continue;
        const Rect r = BannerRect(b.top, w, h, u);
        DrawCommand strip;
        AddRect(strip, r, Color(0.93f, 0.93f, 0.95f, 1));
        // The thin line lies on the side facing the game: the lower edge of a top banner, the
        // upper edge of a bottom one.
        AddRect(strip, Rect(r.x, b.top ? r.yMax() - 2 * u : r.y, r.width, 2 * u),
                Color(0.6f, 0.6f, 0.65f, 1));
        AddRect(strip, Rect(r.x + 8 * u, r.y + 14 * u, 22 * u, 22 * u), Color(0.95f, 0.7f, 0.15f, 1));
        // The strip goes in before its label because later commands draw over earlier ones.
        out.push_back(std::move(strip));
        out.push_back(Label("Ad  " + b.unitId, Rect(r.x + 36 * u, r.y, r.width - 44 * u, r.height), 16 * u,
                            Color(0.2f, 0.2f, 0.25f, 1)));
    }

    std::optional<ads::ShowingAd> ad = ads::Showing();
    if (!ad) return;
    bool rewarded = ad->kind == ads::AdKind::Rewarded;
    DrawCommand panel;
    AddRect(panel, Rect(0, 0, w, h), Color(0.06f, 0.06f, 0.09f, 1));
    Rect card(w * 0.08f, h * 0.3f, w * 0.84f, h * 0.32f);
    AddRect(panel, card, rewarded ? Color(0.36f, 0.22f, 0.55f, 1) : Color(0.16f, 0.32f, 0.58f, 1));
    // How much of its length the ad has run.
    double now = Engine::Get().time().realtimeSinceStartup;
    // Opened at 10 s with a length of 30 s, the ad is at 0.5 when the clock reads 25. Clamping
    // stops the bar at its track's end, and a length of zero or less counts as finished rather
    // than dividing by zero.
    float done =
        ad->length > 0 ? static_cast<float>(std::clamp((now - ad->openedAt) / ad->length, 0.0, 1.0)) : 1.0f;
    Rect track(w * 0.08f, h - 40 * u, w * 0.84f, 8 * u);
    AddRect(panel, track, Color(0.25f, 0.25f, 0.3f, 1));
    AddRect(panel, Rect(track.x, track.y, track.width * done, track.height), Color(0.95f, 0.7f, 0.15f, 1));
    // The close control: a dark disc's square with a cross.
    AddRect(panel, l.close, Color(0.2f, 0.2f, 0.24f, 1));
    Vec2 c = l.close.center();
    float k = l.close.width * 0.28f;
    AddBar(panel, c + Vec2(-k, -k), c + Vec2(k, k), 4 * u, Color::White());
    AddBar(panel, c + Vec2(-k, k), c + Vec2(k, -k), 4 * u, Color::White());
    out.push_back(std::move(panel));

    Color white = Color::White(), dim(0.8f, 0.8f, 0.85f, 1);
    out.push_back(Label("ADVERTISEMENT", Rect(card.x, card.y + 16 * u, card.width, 30 * u), 20 * u, dim));
    out.push_back(Label(KindName(ad->kind), Rect(card.x, card.y + 60 * u, card.width, 60 * u), 40 * u, white,
                        FontStyle::Bold));
    out.push_back(Label(std::string(ads::NetworkName(ad->network)) + " network  ·  " + ad->unitId,
                        Rect(card.x + 12 * u, card.y + 130 * u, card.width - 24 * u, 40 * u), 18 * u, dim));
    if (rewarded) {
        const char* note =
            ad->watchedToEnd ? "Reward earned: close the ad" : "Watch to the end for the reward";
        out.push_back(Label(note, Rect(card.x + 12 * u, card.yMax() - 60 * u, card.width - 24 * u, 40 * u),
                            20 * u, white));
    }
}

AdPress PressAds(Vec2 pixel, int pixelWidth, int pixelHeight) {
    AdLayout l = LayoutAds(pixelWidth, pixelHeight);
    if (ads::Showing()) {
        // The close control is tested before the rest of the ad, since a press there would
        // otherwise count as a click on the ad.
        if (Inside(l.close, pixel)) {
            ads::CloseShowingAd();
            return AdPress::Close;
        }
        ads::ClickShowingAd();
        return AdPress::Ad;
    }
    for (const Rect& r : l.banners) {
        if (Inside(r, pixel)) return AdPress::Banner;
    }
    return AdPress::None;
}

}  // namespace engine::backend
