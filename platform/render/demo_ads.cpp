#include "platform/render/demo_ads.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/hud/hud_space.h"
#include "platform/render/renderer.h"

namespace rm {

DemoAds::DemoAds(HeadlessAds::Recorder record) : state_(std::move(record)) {}

void DemoAds::ShowInterstitial() {
    state_.ShowInterstitial();
    if (state_.IsInitialized()) interstitialLeft_ = kInterstitialSeconds;
}

void DemoAds::Update(float realDt) {
    if (interstitialLeft_ > 0) interstitialLeft_ = std::max(0.0f, interstitialLeft_ - realDt);
}

bool DemoAds::HandleTap(Vec2) {
    if (!interstitialShowing()) return false;
    interstitialLeft_ = 0;
    return true;
}

bool DemoAds::HandleKey(std::string_view name) {
    if (!interstitialShowing()) return false;
    if (name == "confirm" || name == "back") interstitialLeft_ = 0;
    return true;
}

void DemoAds::Draw(Renderer& r, glm::ivec2 size, RenderStats& stats) const {
    if (!BannerShown() && !interstitialShowing()) return;
    r.BeginOverlay(size);
    const float bottom = -kHudHeight * 0.5f;
    if (BannerShown() && !interstitialShowing()) {
        r.OverlayRect({0, bottom + 0.55f}, {7.6f, 1.0f}, {0.12f, 0.12f, 0.14f, 0.92f}, "rounded");
        r.OverlayRect({-3.3f, bottom + 0.55f}, {0.7f, 0.45f}, {1.0f, 0.78f, 0.1f, 1}, "rounded");
        r.OverlayText({-3.3f, bottom + 0.55f}, "AD", 0.3f, {0.1f, 0.1f, 0.1f, 1}, true);
        r.OverlayText({0.35f, bottom + 0.55f}, "Demo banner - placeholder, not a real ad", 0.32f,
                      {0.92f, 0.92f, 0.92f, 1});
    }
    if (interstitialShowing()) {
        const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
        r.OverlayRect({0, 0}, {kHudHeight * aspect + 1, kHudHeight + 1}, {0, 0, 0, 0.82f});
        r.OverlayRect({0, 0}, {11.5f, 6.4f}, {0.97f, 0.97f, 0.95f, 1}, "rounded");
        r.OverlayRect({0, 2.25f}, {11.5f, 1.2f}, {1.0f, 0.78f, 0.1f, 1}, "rounded");
        r.OverlayText({0, 2.25f}, "ADVERTISEMENT", 0.6f, {0.1f, 0.1f, 0.1f, 1}, true);
        r.OverlayText({0, 0.6f}, "Demo interstitial", 0.7f, {0.15f, 0.15f, 0.18f, 1}, true);
        r.OverlayText({0, -0.4f}, "A placeholder where a real ad would show.", 0.4f, {0.3f, 0.3f, 0.33f, 1});
        const int left = static_cast<int>(std::ceil(interstitialLeft_));
        r.OverlayText({0, -1.9f}, "Tap anywhere or press Enter to close  (" + std::to_string(left) + " s)", 0.42f,
                      {0.2f, 0.4f, 0.75f, 1}, true);
    }
    r.EndOverlay(stats);
}

}  // namespace rm
