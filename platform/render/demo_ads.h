#pragma once
// An advertising service for the windowed demo: the same state and trace as
// the headless one, plus placeholders a player can see. The banner is a
// strip along the bottom edge; an interstitial covers the screen until it is
// tapped or a few seconds have passed. Both say plainly that they are demos.
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/core/math.h"
#include "platform/render/draw_counter.h"
#include "platform/services/headless_ads.h"

namespace rm {

class Renderer;

// Where the demo banner lies in HUD units on a screen of that aspect: a strip
// at the foot of the screen, shrunk to the screen's width on a narrow one.
// Menus keep their controls above its top.
struct BannerPlace {
    Vec2 centre;
    Vec2 size;
    float scale;   // of its picture and words, 1 on a wide screen
};
BannerPlace DemoBannerPlace(float aspect);

class DemoAds : public AdService {
public:
    static constexpr float kInterstitialSeconds = 5.0f;

    explicit DemoAds(HeadlessAds::Recorder record);

    bool IsInitialized() const override { return state_.IsInitialized(); }
    void Initialize() override { state_.Initialize(); }
    void ShowBanner() override { state_.ShowBanner(); }
    void HideBanner() override { state_.HideBanner(); }
    void ShowInterstitial() override;
    bool BannerShown() const override { return state_.BannerShown(); }

    bool interstitialShowing() const { return interstitialLeft_ > 0; }
    // Counts the interstitial down on real time, not game time: a frozen
    // game must not keep it up for ever.
    void Update(float realDt);
    // A tap while the interstitial is up closes it and goes no further (true).
    bool HandleTap(Vec2 hudPoint);
    // Likewise every key while it is up: Enter or Esc ("confirm", "back")
    // closes it, and no key reaches the dialog hidden behind it.
    bool HandleKey(std::string_view bindingName);
    void Draw(Renderer& renderer, glm::ivec2 size, RenderStats& stats) const;

private:
    HeadlessAds state_;
    float interstitialLeft_ = 0;
};

}  // namespace rm
