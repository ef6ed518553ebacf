/*
 * Draws two buttons each late frame and, on a press, places a copy of the matching template on the
 * next free place of a grid.
 */
#include "tools/battle_test/program_test_game_controller.h"

#include "engine/scene/templates.h"
#include "engine/ui/immediate_gui.h"

ENGINE_REGISTER(ProgramTestGameController)

namespace {

constexpr Vec2 kButtonSize{100, 100};

} // namespace

void ProgramTestGameController::OnLateFrame()
{
    if (engine::ImmediateGui::Button({0, 0}, kButtonSize, "차 생성"))
        Create(kCarTemplate);
    if (engine::ImmediateGui::Button({100, 0}, kButtonSize, "캐릭터 생성"))
        Create(kCharacterTemplate);
}

Ref<SceneObject> ProgramTestGameController::Create(const std::string& templateName)
{
    // The column advances before it is used, so it runs from 1 to 11, and 11 > SIZE starts the
    // next row at 1.
    if (newPosX > SIZE) {
        newPosX = 1;
        ++newPosZ;
    } else {
        ++newPosX;
    }
    const Ref<SceneObject> original = engine::Templates::Find(templateName);
    if (!original) {
        Debug::LogError(Format("ProgramTestGameController: there is no template {0}", templateName));
        return {};
    }
    const Ref<SceneObject> made = engine::Instantiate(original, carParent);
    // The first copy stands at x -4, z -5, and the twelfth at x -4, z -4.
    made->SetPosition({static_cast<float>(newPosX - 5), 0, static_cast<float>(newPosZ - 5)});
    return made;
}
