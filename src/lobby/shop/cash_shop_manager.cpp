#include "lobby/shop/cash_shop_manager.h"

ENGINE_REGISTER(CashShopManager)
