/*
 * Builds the list a kit delivers, skipping null entries, and holds the one kit pointer the program
 * shares.
 */
#include "Native/NativeAdKit.h"

namespace NativeAd {

namespace {
NativeAdKit* g_kit = nullptr;
}

NativeAdList* NativeAdList::create(const std::vector<NativeAdObject*>& ads) {
    auto* list = new NativeAdList();
    for (NativeAdObject* ad : ads)
        if (ad) list->_ads.emplace_back(ad);
    list->autorelease();
    return list;
}

NativeAdObject* NativeAdList::next() {
    // The position only moves forward, so a list taken to its end keeps giving null.
    if (_taken >= _ads.size()) return nullptr;
    return _ads[_taken++].get();
}

NativeAdKit* NativeAdKit::getInstance() { return g_kit; }
void NativeAdKit::setInstance(NativeAdKit* kit) { g_kit = kit; }

}  // namespace NativeAd
