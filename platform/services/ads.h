#pragma once
// The advertising service: a banner along the screen edge and full-screen
// interstitials between runs. The engine may hold none at all; the game then
// simply shows no advertising.
namespace rm {

class AdService {
public:
    virtual ~AdService() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool BannerShown() const = 0;
};

}  // namespace rm
