/*
 * Resolves the descriptions, box type and linked rows of shop products, finding those rows in
 * MasterTable by the ID that the product stores.
 */
#include "data/master/rows/shop.h"

#include "data/master/master_table.h"
#include "data/master/rows/columns.h"

namespace MasterData {

std::string MasterShop_Base::LocalDesc() const
{
    return Localize(Description);
}

Shared<MasterShopProduct_Android> MasterShopStoreProduct_Base::MasterProduct() const
{
    return MasterTable::Instance()->GetMasterShopProduct(ProductID_TShopProduct_ID);
}

std::string MasterShop_Gem::LocalDesc() const
{
    return Localize(Description, Gem);
}

DefsBox::BoxType MasterShop_Box::BoxType() const
{
    // The match is exact: any other Category, even an empty or misspelt one, counts as a PvP box.
    return Category == "StoryBox" ? DefsBox::BoxType::StoryBox : DefsBox::BoxType::PvpBox;
}

std::string MasterShop_Gold::LocalDesc() const
{
    return Localize(Description, Gold);
}

Shared<MasterCharacterCostumeInfo> MasterShop_Costume::MasterData() const
{
    return MasterTable::Instance()->GetMasterCostumeInfo(ID_TCostume_ID);
}

} // namespace MasterData
