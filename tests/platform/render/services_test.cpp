/*
 * Checks two services through the callbacks they are given: one hands web addresses to an opener,
 * the other stands in for an advert service with a timed interstitial and a banner. The callbacks
 * only record what they receive, so no browser opens, and DemoAds must be initialised before it
 * shows anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/demo_ads.h"
#include "platform/render/sdl_browser.h"

namespace rm {
namespace {

TEST(SdlBrowser, RefusesAnythingButWebAddresses) {
    std::vector<std::string> opened;
    SdlBrowser b([&](std::string_view a) { opened.emplace_back(a); });
    // Besides foreign schemes, the list holds web addresses with no host or with a space in the
    // host.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "",
                            "https://", "http://ex ample.com", "intent://scan/#Intent;end"}) {
        EXPECT_FALSE(b.Open(bad)) << bad;
    }
    EXPECT_TRUE(opened.empty()) << "nothing refused reaches the system";
}

TEST(DemoAds, InterstitialNeedsInitialisingAndClosesByTapKeyOrTime) {
    std::vector<std::string> calls;
    DemoAds ads([&](std::string_view c) { calls.emplace_back(c); });
    ads.ShowInterstitial();
    EXPECT_FALSE(ads.interstitialShowing()) << "nothing shows before the service is set up";
    ads.Initialize();
    ads.ShowInterstitial();
    EXPECT_TRUE(ads.interstitialShowing());
    EXPECT_TRUE(ads.HandleTap({0, 0}));
    EXPECT_FALSE(ads.interstitialShowing());
    EXPECT_FALSE(ads.HandleTap({0, 0})) << "with nothing up, taps go to the game";

    // Keys: every one is kept from the game while it is up; Enter or Esc closes it.
    ads.ShowInterstitial();
    EXPECT_TRUE(ads.HandleKey("up"));
    EXPECT_TRUE(ads.interstitialShowing());
    EXPECT_TRUE(ads.HandleKey("back"));
    EXPECT_FALSE(ads.interstitialShowing());
    EXPECT_FALSE(ads.HandleKey("confirm")) << "with nothing up, keys go to the game";

    ads.ShowInterstitial();
    // 240 steps make 4 seconds and the advert is still up; 61 more bring it to about 5.02, just
    // past the point where it must have closed by itself.
    for (int i = 0; i < 4 * 60; ++i) ads.Update(1.0f / 60);
    EXPECT_TRUE(ads.interstitialShowing());
    for (int i = 0; i < 61; ++i) ads.Update(1.0f / 60);
    EXPECT_FALSE(ads.interstitialShowing());
    // The first entry is the call made before Initialize: it is reported although nothing was
    // shown.
    EXPECT_EQ(calls, (std::vector<std::string>{"show_interstitial", "initialize", "show_interstitial",
                                               "show_interstitial", "show_interstitial"}));
}

TEST(DemoAds, BannerFollowsShowAndHide) {
    // A null callback is allowed, so the calls below must work with nobody listening.
    DemoAds ads(nullptr);
    ads.ShowBanner();
    EXPECT_FALSE(ads.BannerShown());
    ads.Initialize();
    ads.ShowBanner();
    EXPECT_TRUE(ads.BannerShown());
    ads.HideBanner();
    EXPECT_FALSE(ads.BannerShown());
}

}  // namespace
}  // namespace rm
