#pragma once

#include "core/prelude.h"

namespace engine {
enum class PurchaseFailure;
enum class StoreFailure;
struct StorePurchase;
} // namespace engine

/// Walks the device store's purchase of one consumable test product, logging each answer. The purchase is taken
/// as complete without asking the game's server, so it belongs on a developer's test account only.
class TestPurchaser : public Component {
public:
    bool IsInitialized() const { return *initialized; }
    void InitializePurchasing();
    void BuyProductID();
    void RestorePurchase();

    void OnInitialized();
    void OnInitializeFailed(engine::StoreFailure reason);
    void ProcessPurchase(const engine::StorePurchase& purchase);
    void OnPurchaseFailed(engine::PurchaseFailure reason);

    /// A product that the developer's store account sells for tests.
    std::string testProductId = "test_consumable";
    bool _init = false;

private:
    /// The store is the device's, whichever component asked for it.
    static inline Global<bool> initialized;
    static inline Global<std::string> lastProduct;

    ENGINE_COMPONENT(TestPurchaser, Component, testProductId)
};
