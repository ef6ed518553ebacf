#pragma once

#include "core/prelude.h"

namespace MasterData {
struct MasterShopProduct_Base;
}

/// One product cell of the cash shop.
struct CashShopProductGridCellData {
    Shared<MasterData::MasterShopProduct_Base> masterShopProduct;
};
