/*
 * Checks that a buy button marks a price the player cannot pay. The balance is read when a price
 * is set and again when CurrencyUpdated is broadcast, so a change of gems has to be followed by
 * one of the two.
 */
#include "core/radio_station.h"
#include "net/web/local_user_data.h"
#include "support/widget_fixture.h"
#include "ui/buy_button.h"

namespace {

using enum DefsShop::CURRENCY_TYPE;

class BuyButton : public WidgetTest {
protected:
    BuyButton()
    {
        Show(R"(<BuyButton name="Buy"/>)");
        player.Step();
        // The template's own colour is the reference, so no test depends on a particular shade.
        _designed = Price()->GetColor();
    }

    Ref<ZantoNewBuyButton> Button() const { return Get<ZantoNewBuyButton>("Buy"); }
    Ref<Label> Price() const { return Get<Label>("priceLabel"); }
    bool ShowsShortage() const { return Price()->GetColor() != _designed; }

private:
    Color _designed;
};

TEST_F(BuyButton, ThePriceTurnsRedWhileThePlayerCannotPayAndBackWhenHeCan)
{
    LocalUserData::Instance()->SetUserGem(10);
    Button()->SetPrice(PRICE_TYPE_GEM, 1'200);
    EXPECT_EQ(Price()->Text(), "1,200");
    EXPECT_TRUE(ShowsShortage());

    LocalUserData::Instance()->SetUserGem(5'000);
    RadioStation::CurrencyUpdated();
    EXPECT_FALSE(ShowsShortage()) << "the colour the template gave comes back";

    Button()->SetIsEnabled(false);
    LocalUserData::Instance()->SetUserGem(0);
    RadioStation::CurrencyUpdated();
    EXPECT_FALSE(ShowsShortage()) << "a disabled button keeps its last colour";

    // Enabled again first, as a disabled button would keep its colour whatever the price.
    Button()->SetIsEnabled(true);
    Button()->SetPrice(PRICE_TYPE_FP, 1'000);
    EXPECT_FALSE(ShowsShortage()) << "family points are never shown short";
}

} // namespace
