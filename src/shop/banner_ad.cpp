/*
 * Settles in OnCreate which banner component stays, then lets OnStart request the banner once and
 * set the run-wide flag.
 */
#include "shop/banner_ad.h"

#include "platform/core/config.h"
#include "platform/core/objects.h"

namespace echopet {

void BannerAD::OnCreate() {
  if (BannerAD* live = instance.get(); live && live != this) {
    // OnStart tests this, so a duplicate requests nothing even if it still gets that call.
    removing_ = true;
    ep::Destroy(gameObject());
    return;
  }
  instance = this;
}

void BannerAD::OnStart() {
  if (removing_ || bannerAdRequested) return;
  RequestBanner();
  bannerAdRequested = true;
}

void BannerAD::RequestBanner() {
  BannerView& view = CreateBannerView(ep::Config::Get().bannerAdUnitId);
  bannerAd = view;
  view.LoadAd();
}

}  // namespace echopet
