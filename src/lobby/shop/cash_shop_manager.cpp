#include "lobby/shop/cash_shop_manager.h"

#include "data/master/master_table.h"

ENGINE_REGISTER(CashShopManager)

std::vector<ProductData> CashShopManager::GetProductList() const
{
    std::vector<ProductData> products;
    for (const auto& row : MasterTable::Instance()->master_shop_product_android)
        products.push_back({row->ProductName, row->ProductID});
    return products;
}
