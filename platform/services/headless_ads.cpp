/*
 * Keeps two flags in place of real advertising, and names each call to the recorder, if there is
 * one, after the flags have been updated.
 */
#include "platform/services/headless_ads.h"

#include <utility>

namespace rm {

HeadlessAds::HeadlessAds(Recorder record) : record_(std::move(record)) {}

void HeadlessAds::Record(std::string_view call) const {
    if (record_) record_(call);
}

void HeadlessAds::Initialize() {
    initialized_ = true;
    Record("initialize");
}

void HeadlessAds::ShowBanner() {
    if (initialized_) banner_ = true;
    Record("show_banner");
}

void HeadlessAds::HideBanner() {
    banner_ = false;
    Record("hide_banner");
}

void HeadlessAds::ShowInterstitial() { Record("show_interstitial"); }

}  // namespace rm
