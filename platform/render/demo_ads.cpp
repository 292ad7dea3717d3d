/*
 * Shows placeholder ads on top of the state kept by a headless service. Calls that change the ad
 * state go to state_, while the interstitial's visibility rests on one countdown here:
 * ShowInterstitial sets it, Update runs it down, and a tap or a closing key zeroes it. Draw reads
 * both and paints the interstitial in place of the banner when both are up.
 */
#include "platform/render/demo_ads.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/hud/hud_space.h"
#include "platform/render/renderer.h"

namespace rm {

namespace {
constexpr Vec2 kBannerSize{7.6f, 1.0f};
constexpr float kBannerGap = 0.05f;   // between its foot and the screen's edge, and at each side
}  // namespace

BannerPlace DemoBannerPlace(float aspect) {
    const float width = kHudHeight * std::max(aspect, 0.01f) - 2 * kBannerGap;
    const float s = std::min(1.0f, width / kBannerSize.x);
    const Vec2 size = kBannerSize * s;
    return {{0, -kHudHeight * 0.5f + kBannerGap + size.y * 0.5f}, size, s};
}

DemoAds::DemoAds(HeadlessAds::Recorder record) : state_(std::move(record)) {}

void DemoAds::ShowInterstitial() {
    state_.ShowInterstitial();
    // Before initialization the request still reaches state_, but no placeholder appears. A repeat
    // call while one is up restarts the countdown.
    if (state_.IsInitialized()) interstitialLeft_ = kInterstitialSeconds;
}

void DemoAds::Update(float realDt) {
    // Clamped so the countdown ends at exactly zero, where interstitialShowing() turns false.
    if (interstitialLeft_ > 0) interstitialLeft_ = std::max(0.0f, interstitialLeft_ - realDt);
}

bool DemoAds::HandleTap(Vec2) {
    if (!interstitialShowing()) return false;
    interstitialLeft_ = 0;
    return true;
}

bool DemoAds::HandleKey(std::string_view name) {
    if (!interstitialShowing()) return false;
    // Other keys leave the countdown alone but are still reported as handled.
    if (name == "confirm" || name == "back") interstitialLeft_ = 0;
    return true;
}

void DemoAds::Draw(Renderer& r, glm::ivec2 size, RenderStats& stats) const {
    if (!BannerShown() && !interstitialShowing()) return;
    r.BeginOverlay(size);
    const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
    if (BannerShown() && !interstitialShowing()) {
        const BannerPlace b = DemoBannerPlace(aspect);
        const float k = b.scale;
        const float y = b.centre.y;
        r.OverlayRect(b.centre, b.size, {0.12f, 0.12f, 0.14f, 0.92f}, "rounded");
        // Offsets and sizes all carry the factor k, so the tag stays inside the strip: its left
        // edge is at -3.65 against the strip's -3.8 at full scale, and at -1.825 against -1.9 at
        // half.
        r.OverlayRect({-3.3f * k, y}, Vec2{0.7f, 0.45f} * k, {1.0f, 0.78f, 0.1f, 1}, "rounded");
        r.OverlayText({-3.3f * k, y}, "AD", 0.3f * k, {0.1f, 0.1f, 0.1f, 1}, true);
        r.OverlayText({0.35f * k, y}, "Demo banner - placeholder, not a real ad", 0.32f * k, {0.92f, 0.92f, 0.92f, 1});
    }
    if (interstitialShowing()) {
        r.OverlayRect({0, 0}, {kHudHeight * aspect + 1, kHudHeight + 1}, {0, 0, 0, 0.82f});
        r.OverlayRect({0, 0}, {11.5f, 6.4f}, {0.97f, 0.97f, 0.95f, 1}, "rounded");
        r.OverlayRect({0, 2.25f}, {11.5f, 1.2f}, {1.0f, 0.78f, 0.1f, 1}, "rounded");
        r.OverlayText({0, 2.25f}, "ADVERTISEMENT", 0.6f, {0.1f, 0.1f, 0.1f, 1}, true);
        r.OverlayText({0, 0.6f}, "Demo interstitial", 0.7f, {0.15f, 0.15f, 0.18f, 1}, true);
        r.OverlayText({0, -0.4f}, "A placeholder where a real ad would show.", 0.4f, {0.3f, 0.3f, 0.33f, 1});
        // Rounded up, so 4.2 seconds left reads 5 and the text never shows 0 while the panel is
        // up.
        const int left = static_cast<int>(std::ceil(interstitialLeft_));
        r.OverlayText({0, -1.9f}, "Tap anywhere or press Enter to close  (" + std::to_string(left) + " s)", 0.42f,
                      {0.2f, 0.4f, 0.75f, 1}, true);
    }
    r.EndOverlay(stats);
}

}  // namespace rm
