// The top banner: at most one is requested per run, by the first banner component that
// reaches its first frame in whatever scene it lives; a second component made while one
// is live removes itself before its first frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/per_run.h"
#include "shop/banner_view.h"

namespace echopet {

class BannerAD : public ep::Component {
 public:
  ep::Ref<BannerView> bannerAd;
  static inline ep::PerRun<bool> bannerAdRequested{false};
  static inline ep::PerRun<ep::Ref<BannerAD>> instance;

  void OnCreate() override;
  void OnStart() override;

 private:
  void RequestBanner();
  bool removing_ = false;
};

}  // namespace echopet
