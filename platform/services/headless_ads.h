#pragma once
// An advertising service for headless runs: it keeps the state a real one
// would and records every call.
#include <functional>
#include <string_view>

#include "platform/services/ads.h"

namespace rm {

class HeadlessAds : public AdService {
public:
    using Recorder = std::function<void(std::string_view call)>;
    explicit HeadlessAds(Recorder record) : record_(std::move(record)) {}

    bool IsInitialized() const override { return initialized_; }
    void Initialize() override { initialized_ = true; Record("initialize"); }
    void ShowBanner() override { banner_ = true; Record("show_banner"); }
    void HideBanner() override { banner_ = false; Record("hide_banner"); }
    void ShowInterstitial() override { Record("show_interstitial"); }
    bool BannerShown() const override { return banner_; }

private:
    void Record(std::string_view call) { if (record_) record_(call); }
    Recorder record_;
    bool initialized_ = false;
    bool banner_ = false;
};

}  // namespace rm
