#pragma once
// An advertising service for headless runs: it keeps the state a real one
// would and records every call, so testers can see when the game asked for ads.
#include <functional>
#include <string_view>

#include "platform/services/ads.h"

namespace rm {

class HeadlessAds : public AdService {
public:
    // Told of each call by name: "initialize", "show_banner", "hide_banner",
    // "show_interstitial". May be empty.
    using Recorder = std::function<void(std::string_view call)>;
    explicit HeadlessAds(Recorder record);

    bool IsInitialized() const override { return initialized_; }
    void Initialize() override;
    // Like a real ad network, nothing appears before Initialize; the call is
    // still recorded so a game that forgets to initialize shows up in the trace.
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    bool BannerShown() const override { return banner_; }

private:
    void Record(std::string_view call) const;

    Recorder record_;
    bool initialized_ = false;
    bool banner_ = false;
};

}  // namespace rm
