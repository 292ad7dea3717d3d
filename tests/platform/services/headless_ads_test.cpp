/*
 * Checks an ad service that shows nothing but records each call by name and tracks whether it is
 * initialized and whether a banner is up. The calls and the state are checked separately, because
 * a call can be recorded without changing the state.
 */
#include "platform/services/headless_ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using rm::AdService;
using rm::HeadlessAds;

struct AdsFixture : ::testing::Test {
    std::vector<std::string> calls;
    // The lambda writes to calls, which is declared first and so is built before the service and
    // destroyed after it.
    std::unique_ptr<AdService> ads =
        std::make_unique<HeadlessAds>([this](std::string_view call) { calls.emplace_back(call); });
};

TEST_F(AdsFixture, RecordsEveryCallAndKeepsState) {
    EXPECT_FALSE(ads->IsInitialized());
    EXPECT_FALSE(ads->BannerShown());

    ads->Initialize();
    EXPECT_TRUE(ads->IsInitialized());
    ads->ShowBanner();
    EXPECT_TRUE(ads->BannerShown());
    ads->ShowInterstitial();
    EXPECT_TRUE(ads->BannerShown()) << "an interstitial does not take the banner away";
    ads->HideBanner();
    EXPECT_FALSE(ads->BannerShown());
    // Hiding twice leaves the state alone, yet the second call is still recorded.
    ads->HideBanner();
    EXPECT_FALSE(ads->BannerShown());

    const std::vector<std::string> expected = {"initialize", "show_banner", "show_interstitial", "hide_banner",
                                               "hide_banner"};
    EXPECT_EQ(calls, expected);
}

TEST_F(AdsFixture, NoBannerBeforeInitializeButTheCallIsSeen) {
    ads->ShowBanner();
    // A banner needs initialization first; an early request is recorded but not queued.
    EXPECT_FALSE(ads->BannerShown());
    ads->ShowInterstitial();
    ads->Initialize();
    EXPECT_FALSE(ads->BannerShown()) << "initializing does not show a banner asked for earlier";
    ads->ShowBanner();
    EXPECT_TRUE(ads->BannerShown());
    const std::vector<std::string> expected = {"show_banner", "show_interstitial", "initialize", "show_banner"};
    EXPECT_EQ(calls, expected);
}

TEST(HeadlessAds, RunsWithoutARecorder) {
    // With no recorder the state must still be tracked.
    HeadlessAds ads(nullptr);
    ads.Initialize();
    ads.ShowBanner();
    ads.ShowInterstitial();
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_TRUE(ads.BannerShown());
}

}  // namespace
