/*
 * Draws whichever sheet is at the front of the queue and passes the pressed button's index back to
 * it. It looks at the queue every frame, so neither Show nor Choose has to know of the view.
 */
#include "engine/device/desktop/stand_in.h"
#include "engine/device/web_view.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace engine {

/// Shows the stand-in services' sheets, one after the other.
class SheetView : public Component {
    void OnFrame() override
    {
        const Shared<Sheet> sheet = Sheets::Current();
        // Sheets are compared by pointer, so the page is loaded once per sheet and not every
        // frame.
        if (sheet == _shown)
            return;
        _shown = sheet;
        frame->SetActive(static_cast<bool>(sheet));
        if (sheet)
            _Show(*sheet);
    }

    void _Show(const Sheet& sheet)
    {
        title->SetText(sheet.title);
        text->SetText(sheet.text);
        text->SetActive(!sheet.text.empty());
        page->SetActive(!sheet.page.empty());
        if (!sheet.page.empty())
            page->Load(sheet.page);
        // Buttons are reused from sheet to sheet: with three buttons and two choices, the third is
        // hidden.
        for (size_t index = 0; index < buttons.size(); ++index) {
            buttons[index]->SetActive(index < sheet.choices.size());
            if (index < sheet.choices.size())
                buttons[index]->GetLabel()->SetKey(sheet.choices[index]);
        }
    }

    void Choose(int index) { Sheets::Choose(index); }

    Ref<SceneObject> frame;
    Ref<Label> title;
    Ref<Label> text;
    Ref<WebView> page;
    std::vector<Ref<Button>> buttons;
    Shared<Sheet> _shown;

    ENGINE_COMPONENT(SheetView, Component, frame, title, text, page, buttons)
};
ENGINE_REGISTER(SheetView, Choose)

} // namespace engine
