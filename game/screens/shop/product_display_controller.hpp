#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"

namespace Test_Version {

// One product card of the shop: a coin pack or a bundle. The buy button grants the product at
// once, counts the purchase under the product's name and raises onPurchaseComplete(true). A card
// with a limit hides, or swaps to its bought layout, once the saved count reaches the limit.
class _ProductDisplayController final : public engine::Component {
 public:
  enum class ProductType {
    Null = 0,
    BeginnersBundle = 1,
    SpecialBundle = 2,
    SuperBundle = 3,
    MagicalBundle = 4,
    MegaBundle = 5,
    GiantBundle = 6,
    LegendaryBundle = 7,
    _1000Coins = 9,
    _2000Coins = 10,
    _5000Coins = 11,
    _10000Coins = 12,
    _20000Coins = 13,
    _40000Coins = 14,
    _80000Coins = 15,
  };

  // What one product holds. -1 seconds or 0 counts: the product has none of that.
  struct Grant {
    int coins = 0;
    long long lifeSeconds = -1;
    long long prepPropSeconds = -1;
    int gamingPropCnt = 0;
  };

  // Coins, a per-icon callback with each icon's share, and a completion.
  using FlyCoinsAnim = std::function<void(int, std::function<void(int)>, std::function<void()>)>;

  ProductType _productType = ProductType::Null;
  std::string _productName;
  engine::Ref<engine::Button> purchaseBtn;
  engine::Ref<engine::Text> productPricesTex;
  bool isPurchaseLimited = false;
  int maxPurchaseCnt = -1;
  bool isDifferentPurchased = false;
  engine::Ref<engine::GameObject> beforePurchase;
  engine::Ref<engine::GameObject> afterPurchase;
  bool isBtnPressed = false;
  bool isInit = false;
  FlyCoinsAnim flyCoinsAnim;
  engine::Event<bool> onPurchaseComplete;

  // Every type of the shop with its name; Null has none.
  static const std::vector<std::pair<ProductType, std::string>>& productNames();
  static std::string NameOf(ProductType type);
  // Coins only; every other type is a bundle.
  static bool IsCoinPack(ProductType type);
  static Grant GrantOf(ProductType type);
  // The price text shown after "$ ", by product name; empty for an unknown name.
  static std::string PriceOf(const std::string& productName);

  ProductType productType() const { return _productType; }
  const std::string& productName() const { return _productName; }
  int currPurchasedCnt() const;
  bool IsPurchaseLimited() const { return isPurchaseLimited; }
  bool IsAllPurchased() const { return isPurchaseLimited && currPurchasedCnt() >= maxPurchaseCnt; }
  bool IsDifferentPurchased() const { return isDifferentPurchased; }

  void InitProductInfo();
  // Owners call this on every show: the layout follows the saved count, the button is re-armed.
  void UpdateProductInfo();
  engine::Connection OnPurchasedAddListerner(std::function<void(bool)> listener);
  void OnPurchaseRemoveListerner(const engine::Connection& listener);
  void SetFlyCoinsAnim(FlyCoinsAnim callback) { flyCoinsAnim = std::move(callback); }

  void onPurchaseBtnClicked();

 private:
  void initProductInfo();
  void checkShowProduct(bool success);
  void showProduct(bool all);
  void GrantProduct();

  engine::ScopedConnection buttonConnection_;
  engine::ScopedConnection selfConnection_;
};

} // namespace Test_Version
