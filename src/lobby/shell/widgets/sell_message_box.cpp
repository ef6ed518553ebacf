/*
 * Fills a sale's confirmation with its text and price, and ties the OK button to a function of the
 * given target, called by name.
 */
#include "lobby/shell/widgets/sell_message_box.h"

#include "core/plugin_util.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

ENGINE_REGISTER(SellMessageBox)

void SellMessageBox::SetMessageBox(const std::string& message, int cash, int gold, const Ref<SceneObject>& okTarget,
                                   const std::string& okFunc)
{
    messageLabel->SetText(message);
    // With both amounts at 0 the icons hide and the price label is left as it was.
    cashIcon->SetActive(cash > 0);
    goldIcon->SetActive(gold > 0);
    if (cash > 0) {
        priceLabel->SetColor(PluginUtil::GetCashColor());
        priceLabel->SetText(FormatValue(cash, "N0"));
    }
    if (gold > 0) {
        priceLabel->SetColor(PluginUtil::GetGoldColor());
        priceLabel->SetText(FormatValue(gold, "N0"));
    }
    for (const Ref<engine::Button>& button : GetObject().GetComponentsInChildren<engine::Button>(true)) {
        // The button is found by its object's name, so the template has to keep "OK".
        if (button->GetObject().name != "OK")
            continue;
        button->SetIsEnabled(static_cast<bool>(okTarget));
        // The handler keeps its own copies of the target and the name, since it runs after this
        // call has returned.
        if (okTarget)
            button->SetOnClick({okTarget, [target = okTarget, okFunc] { target->Send(okFunc); }});
    }
}
